#include "ArgumentWords.h"
#include "MmuTableRun.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return runMmuTableMaker(QTx::applicationArguments());
}
