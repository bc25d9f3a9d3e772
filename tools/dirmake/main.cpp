#include "FileUtilities.h"

int main(int argc, char *argv[])
{
    return runDirMake(argc, argv);
}
