#include "ArgumentWords.h"
#include "DorrinRun.h"
#include "tools/loader/LoaderEntryPoint.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    prepareLoaderProcess(argc, argv);
    QCoreApplication application(argc, argv);
    return runDorrin(QTx::applicationArguments());
}
