/*
 * Hands the command line to installerMain and returns its result.
 */
#include <installer/InstallerRun.h>

int main(int argc, char *argv[])
{
    return installerMain(argc, argv);
}
