/*
 * Creates the Qt application, then exits with runXmlCopy's status.
 */
#include "ArgumentWords.h"
#include "XmlCopy.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return runXmlCopy(QTx::applicationArguments());
}
