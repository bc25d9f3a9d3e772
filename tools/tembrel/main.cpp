#include "ArgumentWords.h"
#include "TembrelRun.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return runTembrel(QTx::applicationArguments());
}
