#include <startup/CorvelStartup.h>

int main(int argc, char *argv[])
{
    return halvaneMain(argc, argv);
}
