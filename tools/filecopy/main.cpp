/*
 * Runs one filecopy command and returns its result as exit status.
 */
#include "ArgumentWords.h"
#include "FileCopy.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return runFileCopy(QTx::applicationArguments());
}
