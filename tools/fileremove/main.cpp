/*
 * Runs one fileremove command and returns its result as exit status.
 */
#include "FileUtilities.h"

int main(int argc, char *argv[])
{
    return runFileRemove(argc, argv);
}
