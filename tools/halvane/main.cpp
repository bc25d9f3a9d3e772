/*
 * Registers the Forth console page, then hands control to halvaneMain, whose result becomes the
 * exit status.
 */
#include <forth/console/window/ForthConsolePage.h>
#include <startup/CorvelStartup.h>

int main(int argc, char *argv[])
{
    registerForthConsolePage();
    return halvaneMain(argc, argv);
}
