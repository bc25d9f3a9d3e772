/* Memory-polled debug I/O: the request goes into two words the debugger polls; it clears the
   control word once the answer is in the parameter block. */
#include "debugio.h"

volatile unsigned dbgioControlWord_mempoll;
volatile unsigned dbgioCommWord;

void __dbgio_operation_mempoll(int operation, void *block)
{
    dbgioCommWord = (unsigned)block;
    __sync_synchronize();
    dbgioControlWord_mempoll = (unsigned)operation;
    while (dbgioControlWord_mempoll != 0)
        ;
    __sync_synchronize();
}
