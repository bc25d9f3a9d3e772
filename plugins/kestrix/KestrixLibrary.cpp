#include "KestrixLibrary.h"

#include <dlfcn.h>

bool KestrixLibrary::load(const std::string &path)
{
    unload();
    handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    return handle != nullptr;
}

void KestrixLibrary::unload()
{
    if (handle)
        dlclose(handle);
    handle = nullptr;
    bound.clear();
}

void *KestrixLibrary::find(const char *name)
{
    if (!handle)
        throw HException("The Kestrix library is not loaded");
    auto known = bound.find(name);
    if (known != bound.end())
        return known->second;
    void *address = dlsym(handle, name);
    bound[name] = address;
    return address;
}
