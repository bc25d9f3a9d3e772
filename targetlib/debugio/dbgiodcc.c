/* Debug I/O over the debug communication channel (A and R profile cores): the request and the
   parameter-block address go to the host, then the target serves the host's memory requests
   until the host ends the request. Each request is a command word, the command in bits 0-3 and
   the byte count in bits 4-27, followed by its operands; bytes travel four to a word, the first
   in the low byte:
     0 address, data    write the bytes; the target answers 1
     1 address          read; the target sends the bytes, then answers 1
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

/* Byte by byte, so the bytes keep their order in either byte order and at any alignment. */
static void receiveBytes(volatile unsigned char *to, unsigned count)
{
    unsigned word = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (i % 4 == 0)
            word = receive();
        to[i] = (unsigned char)(word >> 8 * (i % 4));
    }
}

static void sendBytes(const volatile unsigned char *from, unsigned count)
{
    unsigned word = 0;
    for (unsigned i = 0; i < count; ++i) {
        word |= (unsigned)from[i] << 8 * (i % 4);
        if (i % 4 == 3 || i + 1 == count) {
            send(word);
            word = 0;
        }
    }
}

void __dbgio_operation_dcc(int operation, void *block)
{
    send((unsigned)operation);
    send((unsigned)block);
    for (;;) {
        const unsigned command = receive();
        const unsigned count = command >> 4 & 0xFFFFFF;
        switch (command & 15) {
        case 0:
            receiveBytes((volatile unsigned char *)receive(), count);
            send(1);
            break;
        case 1:
            sendBytes((const volatile unsigned char *)receive(), count);
            send(1);
            break;
        case 5:
            send(1);
            return;
        case 10:
            __asm volatile(DBGIO_TRAP);
            return;
        }
    }
}

#endif
