#include "ESNativeStack.h"

#include <pthread.h>

namespace {

const char *stackLowEnd()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return nullptr;
    void *address = nullptr;
    size_t size = 0;
    const int result = pthread_attr_getstack(&attributes, &address, &size);
    pthread_attr_destroy(&attributes);
    return result == 0 ? static_cast<const char *>(address) : nullptr;
}

// Room left for what runs after the check: raising the error, built-ins, host code.
const long reserve = 512 * 1024;

} // namespace

bool esNativeStackExhausted()
{
    thread_local const char *const low = stackLowEnd();
    const char here = 0;
    return low && &here < low + reserve;
}
