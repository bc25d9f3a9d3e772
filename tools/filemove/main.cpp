/*
 * Runs one filemove command and returns its result as exit status.
 */
#include "FileUtilities.h"

int main(int argc, char *argv[])
{
    return runFileMove(argc, argv);
}
