#pragma once
// The loaded Kestrix host library, its functions looked up by name once and kept.
#include "HException.h"

#include <map>
#include <string>

class KestrixLibrary
{
public:
    ~KestrixLibrary() { unload(); }

    // Lazy symbol binding; false with the loader's reason.
    bool load(const std::string &path);
    void unload();
    bool loaded() const { return handle != nullptr; }
    // Null when the library lacks the function.
    void *find(const char *name);

    // Throws "Cannot find <name>" when the library lacks it.
    template <class Function>
    Function function(const char *name)
    {
        void *address = find(name);
        if (!address)
            throw HException(std::string("Cannot find ") + name);
        return reinterpret_cast<Function>(address);
    }

private:
    void *handle = nullptr;
    std::map<std::string, void *> bound;
};

// A library function by its name, bound on first use.
#define KESTRIX_CALL(library, name) (library).function<name##_t>(#name)
