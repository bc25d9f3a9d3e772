/*
 * Hands the process arguments to the linker-script run and exits with its status.
 */
#include "ArgumentWords.h"
#include "LinkerScriptRun.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return runLinkerScriptMaker(QTx::applicationArguments());
}
