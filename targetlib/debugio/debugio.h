#ifndef DEBUGIO_H
#define DEBUGIO_H
/* The target side of debug I/O: requests to the debugger's target I/O server, each an operation
   code and a parameter block whose first word carries the scalar argument or the address of the
   argument list, and receives the answer. */

enum {
    DBGIO_OPEN = 6,
    DBGIO_CLOSE = 8,
    DBGIO_READ_LINE = 18,
    DBGIO_READ_ITEMS = 33,
    DBGIO_WRITE_ITEMS = 34,
    DBGIO_SEEK = 35,
    DBGIO_TELL = 36,
    DBGIO_EXIT = 46,
    DBGIO_TIME = 47,
    DBGIO_REMOVE = 78,
    DBGIO_RENAME = 79,
    DBGIO_ARGUMENTS = 84,
    DBGIO_CLOCK = 123
};

/* Bit 7 of the operation word: 64-bit arguments of the list are aligned to 8 bytes. */
#define DBGIO_ALIGNED 0x80

/* No request answers this; "no terminal input yet" answers -2 and is asked again. */
#define DBGIO_NOT_SERVICED (-1)
#define DBGIO_NO_INPUT_YET (-2)

/* Non-zero while a debugger serves the requests; the debugger sets it. */
extern volatile int __dbgEnabled;

/* The instruction the debugger recognises as a debug-I/O stop, in the current instruction set
   (v4T has no breakpoint instruction): breakpoint 9 in both states, 0xBE09 in Thumb and 0xE1200079
   in ARM, whose encoding splits the number around the fixed 0x7 nibble. */
#if defined(__thumb__) && (__ARM_ARCH >= 5 || defined(__ARM_ARCH_PROFILE))
#define DBGIO_TRAP "bkpt 0x09"
#elif defined(__thumb__)
#define DBGIO_TRAP ".short 0xdffe"
#elif __ARM_ARCH >= 5
#define DBGIO_TRAP "bkpt 0x0009"
#else
#define DBGIO_TRAP ".word 0xdffedffe"
#endif

/* The mechanism the link chose ("__dbgio_operation=__dbgio_operation_bkpt" and the like). */
void __dbgio_operation(int operation, void *block);

/* One request with a scalar argument, or with an argument list (words, 8-aligned 64-bit values);
   the debugger's answer, or DBGIO_NOT_SERVICED without one. */
int __dbgio_request_scalar(int operation, int argument);
int __dbgio_request_list(int operation, const void *arguments);

/* The program's arguments from the debugger: their count, with *argv set to their vector; 0 when
   the debugger gives none. */
int __dbgio_arguments(char ***argv);

#endif
