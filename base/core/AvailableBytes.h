#pragma once
// Reads of exactly what a pipe holds at the moment, so that a poll never blocks.

// Bytes readable without blocking; 0 when there are none or the descriptor cannot tell.
int availableByteCount(int descriptor);
// Reads them into a new buffer from malloc (the caller frees it) and returns the read's result;
// *buffer stays null when there is nothing (0) or when the read fails (its negative result).
long readAvailableBytes(int descriptor, unsigned char **buffer);
