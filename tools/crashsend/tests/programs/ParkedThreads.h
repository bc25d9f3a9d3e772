#pragma once
// The threads of the crash test program that wait in known places before a thread crashes, so that
// the dump always finds them there: one in the C library's system-call function, one in code that
// has no unwind information, and the program's main thread in its join.
extern "C" {

// Starts the two waiting threads; false when one cannot be started.
bool startParkedThreads();
// Returns once both waiting threads and the main thread sleep in their waits.
void waitUntilTheOthersAreParked();
}
