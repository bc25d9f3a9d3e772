#include "DebugFold.h"

int main(int argc, char *argv[])
{
    return runDebugFold(argc, argv);
}
