/* Memory-polled debug I/O: the communication word is the request's one-word parameter block.
   The debugger polls the control word, reads the argument from the communication word, leaves
   the answer in its place and then clears the control word. */
#include "debugio.h"

volatile unsigned dbgioControlWord_mempoll;
volatile unsigned dbgioCommWord;

void __dbgio_operation_mempoll(int operation, void *block)
{
    volatile int *parameters = block;
    dbgioCommWord = (unsigned)parameters[0];
    __sync_synchronize();
    dbgioControlWord_mempoll = (unsigned)operation;
    while (dbgioControlWord_mempoll != 0)
        ;
    __sync_synchronize();
    parameters[0] = (int)dbgioCommWord;
}
