/*
 * Hands the command line to PtyBridge::run, whose result becomes the exit status.
 */
#include "PtyBridge.h"

int main(int argc, char *argv[])
{
    return PtyBridge::run(argc, argv);
}
