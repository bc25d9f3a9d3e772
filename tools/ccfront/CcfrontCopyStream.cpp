/*
 * Moves bytes through a small buffer until a read yields none, and closes neither stream.
 */
#include "CcfrontCopyStream.h"

void copyStream(FILE *from, FILE *to)
{
    char buffer[1024];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, from)) > 0)
        fwrite(buffer, 1, count, to);
}
