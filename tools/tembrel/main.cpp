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
    // A request with nothing to do needs no application object, settings or project system.
    if (answeredByStoredPlan(arguments))
        return 0;
    QCoreApplication application(argc, argv);
    return runTembrel(argc, argv, QTx::applicationArguments());
}
