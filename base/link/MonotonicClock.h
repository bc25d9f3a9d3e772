#pragma once
// The clock that link time-outs are measured with: monotonic, so that a change of the
// wall clock never cuts a wait short or stretches it.

// Milliseconds since an arbitrary start; differences are taken in unsigned 32-bit arithmetic.
unsigned monotonicMilliseconds();
