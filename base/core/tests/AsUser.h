#pragma once
// Runs a check in a forked child that has given up root, for tests about permissions (CI runs as root).
#include <sys/wait.h>
#include <unistd.h>

template <class Check>
bool checkAsUnprivilegedUser(Check check)
{
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
