#pragma once
// Whether the calling thread's own stack is nearly used up: the engine's recursions (calls, parser,
// code generator) stop with a script error there instead of overflowing the host.
bool esNativeStackExhausted();
