#pragma once
// Starting a child program through posix_spawn, the one way the process classes and the build's
// spawned commands set up its signals and process group.
#include <initializer_list>
#include <spawn.h>
#include <sys/types.h>

// Starts argv[0] (searched on PATH) with the caller's file actions, an empty signal mask and the
// listed signals at their default action, leading a process group of its own when asked. The
// child's id, or -1 when the program could not be started. The child gets envp as its environment,
// the parent's own without one.
pid_t spawnProgram(char *const argv[], const posix_spawn_file_actions_t *actions, bool ownGroup,
                   std::initializer_list<int> defaultSignals, char *const envp[] = nullptr);

// A descriptor that polls readable once the child has ended (a child closes its output a moment
// before it can be collected, and a grandchild may hold it open long after); -1 where the kernel
// gives none. The caller closes it.
int processEndDescriptor(pid_t pid);
