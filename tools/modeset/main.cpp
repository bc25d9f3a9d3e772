#include "FileUtilities.h"

int main(int argc, char *argv[])
{
    return runModeSet(argc, argv);
}
