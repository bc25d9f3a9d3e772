#include "SharedLibraries.h"

#include <dlfcn.h>

namespace QTx {

void *loadLibrary(const char *fileName)
{
    return dlopen(fileName, RTLD_LAZY);
}

const char *libraryError()
{
    return dlerror();
}

void *resolveSymbol(void *handle, const char *symbol)
{
    return dlsym(handle, symbol);
}

int unloadLibrary(void *handle)
{
    return dlclose(handle);
}

} // namespace QTx
