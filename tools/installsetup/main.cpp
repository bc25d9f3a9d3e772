/*
 * Passes Qt's argument list to SetupProgram::run and returns its status.
 */
#include "SetupProgram.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return SetupProgram::run(application.arguments());
}
