/*
 * Hands the program's arguments to the stack-size merger and returns its exit status.
 */
#include "StackSizeMerger.h"

int main(int argc, char *argv[])
{
    return runStackSizeMerger(argc, argv);
}
