#include "FileUtilities.h"

int main(int argc, char *argv[])
{
    return runEcho(argc, argv);
}
