/*
 * Passes the process's arguments to runHeaderMaker and returns its status.
 */
#include "ArgumentWords.h"
#include "HeaderRun.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return runHeaderMaker(QTx::applicationArguments());
}
