#include "AvailableBytes.h"

#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>

int availableByteCount(int descriptor)
{
    int count = 0;
    if (ioctl(descriptor, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return count;
}

long readAvailableBytes(int descriptor, unsigned char **buffer)
{
    *buffer = nullptr;
    const int count = availableByteCount(descriptor);
    if (count == 0)
        return 0;
    auto *bytes = static_cast<unsigned char *>(malloc(size_t(count)));
    if (!bytes)
        return 0;
    const long result = read(descriptor, bytes, size_t(count));
    if (result <= 0) {
        free(bytes);
        return result;
    }
    *buffer = bytes;
    return result;
}
