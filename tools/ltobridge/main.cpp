#include "LtoBridge.h"

int main(int argc, char *argv[])
{
    return runLtoBridge(argc, argv);
}
