#include "ArgumentWords.h"
#include "UlbracRun.h"
#include "tools/loader/LoaderEntryPoint.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    prepareLoaderProcess(argc, argv);
    QCoreApplication application(argc, argv);
    const int status = runUlbrac(QTx::applicationArguments());
    // Everything the run writes goes through C streams; once they are flushed, tearing down
    // the session, the debug information and the script engine only costs time.
    std::fflush(nullptr);
    std::_Exit(status);
}
