#pragma once
// Stops the other threads of a crashed process under ptrace and reads their registers, from a
// helper process that shares its memory. Only async-signal-safe calls, no allocation.
#include <cstdint>
#include <sys/types.h>
#include <sys/user.h>

struct StoppedThread
{
    uint32_t id;
    user_regs_struct registers;
    user_fpregs_struct floating;
};

// Attaches to every thread of the process but the one skipped; a thread that cannot be attached
// (one just exiting) is left out. Gives how many it holds, at most capacity.
int stopThreads(pid_t process, pid_t skipped, StoppedThread *threads, int capacity);
void resumeThreads(const StoppedThread *threads, int count);
