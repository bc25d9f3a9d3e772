#include "ArgumentWords.h"
#include "TembrelRun.h"

#include <QCoreApplication>
#include <clocale>

int main(int argc, char *argv[])
{
    // As the application object sets it, and before any text is converted: the arguments' texts
    // depend on it.
    std::setlocale(LC_ALL, "");
    const QStringList arguments = QTx::argumentWords(argc, argv);
    // Help and a request with nothing to do need no application object, settings or project system.
    if (answeredBeforeStartUp(arguments))
        return 0;
    QCoreApplication application(argc, argv);
    return runTembrel(argc, argv, QTx::applicationArguments());
}
