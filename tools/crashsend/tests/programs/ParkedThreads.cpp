#include "ParkedThreads.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A waiting thread's id, once it has one, and the word it waits on, which never changes.
struct Parked
{
    long thread;
    int word;
};
static_assert(offsetof(Parked, word) == 8, "the assembly below finds the word there");

Parked inLibrary, inAssembly;

// Whether the thread sleeps in a futex wait, on the word when one is given, as the kernel says.
bool waitsOnFutex(long thread, const int *word)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%ld/syscall", thread);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[256] = {};
    const ssize_t length = read(fd, text, sizeof text - 1);
    close(fd);
    long number = -1;
    unsigned long argument = 0;
    return length > 0 && std::sscanf(text, "%ld %lx", &number, &argument) == 2 && number == SYS_futex
           && (!word || argument == reinterpret_cast<uintptr_t>(word));
}

} // namespace

extern "C" {

// Stores its thread's id and waits on the word for ever, in code without call-frame information,
// whose frame pointer register points at a zero pair on the stack rather than at a frame.
void *parkInAssembly(void *parked);
asm(R"(
    .text
    .globl parkInAssembly
    .type parkInAssembly, @function
parkInAssembly:
    mov $186, %eax
    syscall
    mov %rax, (%rdi)
    movq $0, -64(%rsp)
    movq $0, -56(%rsp)
    lea -64(%rsp), %rbp
    lea 8(%rdi), %rdi
1:  mov $202, %eax
    xor %esi, %esi
    xor %edx, %edx
    xor %r10d, %r10d
    syscall
    jmp 1b
    .size parkInAssembly, .-parkInAssembly
)");

__attribute__((noinline)) void *parkInLibrary(void *)
{
    __atomic_store_n(&inLibrary.thread, syscall(SYS_gettid), __ATOMIC_SEQ_CST);
    for (;;)
        syscall(SYS_futex, &inLibrary.word, FUTEX_WAIT, 0, nullptr);
}

bool startParkedThreads()
{
    pthread_t library, assembly;
    return pthread_create(&library, nullptr, parkInLibrary, nullptr) == 0
           && pthread_create(&assembly, nullptr, parkInAssembly, &inAssembly) == 0;
}

void waitUntilTheOthersAreParked()
{
    for (;;) {
        const long library = __atomic_load_n(&inLibrary.thread, __ATOMIC_SEQ_CST);
        const long assembly = __atomic_load_n(&inAssembly.thread, __ATOMIC_SEQ_CST);
        if (library && assembly && waitsOnFutex(library, &inLibrary.word) && waitsOnFutex(assembly, &inAssembly.word)
            && waitsOnFutex(getpid(), nullptr))
            return;
        sched_yield();
    }
}
}
