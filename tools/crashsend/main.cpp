/*
 * Passes the command line on; the exit status is 0 even when a test report fails.
 */
#include "CrashSendProgram.h"

int main(int argc, char *argv[])
{
    return CrashSendProgram::run(argc, argv);
}
