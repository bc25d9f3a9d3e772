/* Requests to the debugger through the chosen debug-I/O mechanism, asked again while the terminal
   has no input yet, and dropped while no debugger serves them. */
#include "debugio.h"

volatile int __dbgEnabled;


static int request(int operation, int first)
{
    for (;;) {
        if (!__dbgEnabled)
            return DBGIO_NOT_SERVICED;
        volatile int block[1] = {first};
        __dbgio_operation(operation | DBGIO_ALIGNED, (void *)block);
        if (block[0] != DBGIO_NO_INPUT_YET)
            return block[0];
    }
}

int __dbgio_request_scalar(int operation, int argument)
{
    return request(operation, argument);
}

int __dbgio_request_list(int operation, const void *arguments)
{
    return request(operation, (int)arguments);
}

int __dbgio_arguments(char ***argv)
{
    /* The debugger writes the vector and its texts here, off the stack, which is small on these
       targets. */
    static char *area[64];
    const int arguments[2] = {(int)area, (int)sizeof area};
    const int count = __dbgio_request_list(DBGIO_ARGUMENTS, arguments);
    if (count <= 0)
        return 0;
    *argv = area;
    return count;
}
