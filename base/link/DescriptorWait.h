#pragma once
// Waiting for one descriptor with poll, which has no descriptor-number limit.

// Waits up to timeoutMs (negative: without limit) until the descriptor reports one of
// the poll events (or an error or hang-up). A signal does not end the wait early: it
// goes on with the time that remains. Returns 1 when ready, 0 on time-out, -1 on failure.
int waitForDescriptor(int fd, short events, int timeoutMs);

// Whole seconds as a poll time-out, kept within 0 and the largest int.
int secondsAsMilliseconds(int seconds);
