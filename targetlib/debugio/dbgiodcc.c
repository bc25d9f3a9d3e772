/* Debug I/O over the debug communication channel (A and R profile cores): the request and the
   parameter-block address go to the host, then the target serves the host's memory commands
   until the host ends the request.
   Host commands, one word each and followed by their operands:
     1 address          read a word; the target answers the word
     2 address value    write a word
     3 address value    write a byte
     5                  the request is served; the target answers 1 and returns
     10                 the program is to stop in the debugger; the target breaks, then returns */
#include "debugio.h"

#if !defined(__ARM_ARCH_PROFILE) || __ARM_ARCH_PROFILE != 'M'

#if __ARM_ARCH >= 6
#define DCC_STATUS(v) __asm volatile("mrc p14, 0, %0, c0, c1, 0" : "=r"(v))
#define DCC_SEND(v) __asm volatile("mcr p14, 0, %0, c0, c5, 0" ::"r"(v))
#define DCC_RECEIVE(v) __asm volatile("mrc p14, 0, %0, c0, c5, 0" : "=r"(v))
#define DCC_TX_FULL (1u << 29)
#define DCC_RX_FULL (1u << 30)
#else
#define DCC_STATUS(v) __asm volatile("mrc p14, 0, %0, c0, c0, 0" : "=r"(v))
#define DCC_SEND(v) __asm volatile("mcr p14, 0, %0, c1, c0, 0" ::"r"(v))
#define DCC_RECEIVE(v) __asm volatile("mrc p14, 0, %0, c1, c0, 0" : "=r"(v))
#define DCC_TX_FULL (1u << 1)
#define DCC_RX_FULL (1u << 0)
#endif

__attribute__((target("arm"), noinline)) static void send(unsigned word)
{
    unsigned status;
    do
        DCC_STATUS(status);
    while (status & DCC_TX_FULL);
    DCC_SEND(word);
}

__attribute__((target("arm"), noinline)) static unsigned receive(void)
{
    unsigned status, word;
    do
        DCC_STATUS(status);
    while (!(status & DCC_RX_FULL));
    DCC_RECEIVE(word);
    return word;
}

void __dbgio_operation_dcc(int operation, void *block)
{
    send((unsigned)operation);
    send((unsigned)block);
    for (;;) {
        const unsigned command = receive();
        if (command == 1) {
            send(*(volatile unsigned *)receive());
        } else if (command == 2) {
            volatile unsigned *address = (volatile unsigned *)receive();
            *address = receive();
        } else if (command == 3) {
            volatile unsigned char *address = (volatile unsigned char *)receive();
            *address = (unsigned char)receive();
        } else if (command == 5) {
            send(1);
            return;
        } else if (command == 10) {
            __asm volatile(DBGIO_TRAP);
            return;
        }
    }
}

#endif
