#pragma once
// The CPU emulator library, opened from the path the emulator program is given: the few entry
// points the program calls.
#include <unicorn/unicorn.h>

#include <string>

struct UnicornLibrary
{
    // Empty `error` when every entry point was found.
    explicit UnicornLibrary(const char *path);
    ~UnicornLibrary();
    UnicornLibrary(const UnicornLibrary &) = delete;
    UnicornLibrary &operator=(const UnicornLibrary &) = delete;

    std::string error;
    void *handle = nullptr;
    uc_err (*open)(uc_arch, uc_mode, uc_engine **) = nullptr;
    uc_err (*close)(uc_engine *) = nullptr;
    uc_err (*memMap)(uc_engine *, uint64_t, size_t, uint32_t) = nullptr;
    uc_err (*memWrite)(uc_engine *, uint64_t, const void *, size_t) = nullptr;
    uc_err (*memRead)(uc_engine *, uint64_t, void *, size_t) = nullptr;
    uc_err (*regWrite)(uc_engine *, int, const void *) = nullptr;
    uc_err (*regRead)(uc_engine *, int, void *) = nullptr;
    uc_err (*emuStart)(uc_engine *, uint64_t, uint64_t, uint64_t, size_t) = nullptr;
    uc_err (*emuStop)(uc_engine *) = nullptr;
    uc_err (*hookAdd)(uc_engine *, uc_hook *, int, void *, void *, uint64_t, uint64_t, ...) = nullptr;
};
