/*
 * Hands the command line to runResolutionMaker and returns its status.
 */
#include "ResolutionMaker.h"

int main(int argc, char *argv[])
{
    return runResolutionMaker(argc, argv);
}
