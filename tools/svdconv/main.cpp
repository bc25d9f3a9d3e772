/*
 * Passes the arguments after the program name, decoded locally, to runSvdconv.
 */
#include "SvdconvRun.h"

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return runSvdconv(arguments);
}
