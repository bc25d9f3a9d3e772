/*
 * Creates the Qt core application and returns the result of DocGenProgram::run.
 */
#include "ArgumentWords.h"
#include "DocGenProgram.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return DocGenProgram::run(QTx::applicationArguments());
}
