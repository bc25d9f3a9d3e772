#pragma once
// Copies what is left to read of one stream to another, a block at a time.
#include <cstdio>

void copyStream(FILE *from, FILE *to);
