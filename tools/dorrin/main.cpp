#include "ArgumentWords.h"
#include "DorrinRun.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return runDorrin(QTx::applicationArguments());
}
