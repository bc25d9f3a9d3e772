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
