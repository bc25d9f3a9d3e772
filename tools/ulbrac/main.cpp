#include "ArgumentWords.h"
#include "UlbracRun.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return runUlbrac(QTx::applicationArguments());
}
