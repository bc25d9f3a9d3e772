/*
 * Starts a child with a signal state and process group chosen here instead of inherited, and
 * offers a descriptor for waiting on its end.
 */
#include "ProgramSpawn.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

pid_t spawnProgram(char *const argv[], const posix_spawn_file_actions_t *actions, bool ownGroup,
                   std::initializer_list<int> defaultSignals, char *const envp[])
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    sigset_t none;
    sigemptyset(&none);
    // A signal mask survives exec, so without this the child would keep signals blocked that the
    // caller had blocked.
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : defaultSignals)
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    if (ownGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        // Group 0 means a new group whose id is the child's own.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawnattr_setflags(&attributes, flags);
    pid_t pid = -1;
    // The error comes back as the return value, not as -1.
    const int failed = posix_spawnp(&pid, argv[0], actions, &attributes, argv, envp ? envp : environ);
    posix_spawnattr_destroy(&attributes);
    return failed ? -1 : pid;
}

int processEndDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}
