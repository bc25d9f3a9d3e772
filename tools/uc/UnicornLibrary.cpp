/*
 * Loads the emulator library at run time and fills a table of function pointers from it, leaving a
 * message in `error` that callers must test before using any entry.
 */
#include "UnicornLibrary.h"

#include <dlfcn.h>

namespace {
template <typename Function>
void bind(void *handle, const char *name, Function &entry, std::string &error)
{
    entry = reinterpret_cast<Function>(dlsym(handle, name));
    // Only the first missing name is kept, though the remaining lookups still run.
    if (!entry && error.empty())
        error = std::string("missing ") + name;
}
}

UnicornLibrary::UnicornLibrary(const char *path)
{
    handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        error = why ? why : "cannot open the emulator library";
        // Every entry point stays null here.
        return;
    }
    bind(handle, "uc_open", open, error);
    bind(handle, "uc_close", close, error);
    bind(handle, "uc_mem_map", memMap, error);
    bind(handle, "uc_mem_write", memWrite, error);
    bind(handle, "uc_mem_read", memRead, error);
    bind(handle, "uc_reg_write", regWrite, error);
    bind(handle, "uc_reg_read", regRead, error);
    bind(handle, "uc_emu_start", emuStart, error);
    bind(handle, "uc_emu_stop", emuStop, error);
    bind(handle, "uc_hook_add", hookAdd, error);
}

UnicornLibrary::~UnicornLibrary()
{
    if (handle)
        dlclose(handle);
}
