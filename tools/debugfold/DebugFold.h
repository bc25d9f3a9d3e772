#pragma once
// The debug-information companion of an object compiled for link-time optimisation: the object's
// early debug information, which the optimised link drops, kept in a file of its own for the debugger.

// "debugfold object output": 0 on success, 1 with a message on standard error otherwise.
int runDebugFold(int argc, char **argv);
