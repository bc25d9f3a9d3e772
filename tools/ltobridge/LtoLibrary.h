#pragma once
// The C interface of LLVM's link-time-optimisation library, loaded at run time: the functions
// the bridge calls, each looked up by name when the library is bound.
#include <QString>
#include <cstddef>

class LtoLibrary
{
public:
    using Module = void *;
    using CodeGenerator = void *;

    // False with `error` set when the library cannot be loaded or lacks a function (named in it).
    bool bind(const QString &path, QString &error);

    const char *(*getVersion)() = nullptr;
    bool (*moduleIsObjectFileInMemory)(const void *bytes, size_t length) = nullptr;
    Module (*moduleCreateFromMemory)(const void *bytes, size_t length) = nullptr;
    void (*moduleDispose)(Module module) = nullptr;
    unsigned (*moduleGetNumSymbols)(Module module) = nullptr;
    const char *(*moduleGetSymbolName)(Module module, unsigned index) = nullptr;
    unsigned (*moduleGetSymbolAttribute)(Module module, unsigned index) = nullptr;
    CodeGenerator (*codegenCreate)() = nullptr;
    void (*codegenDispose)(CodeGenerator generator) = nullptr;
    bool (*codegenAddModule)(CodeGenerator generator, Module module) = nullptr;
    bool (*codegenSetDebugModel)(CodeGenerator generator, int model) = nullptr;
    void (*codegenSetCpu)(CodeGenerator generator, const char *cpu) = nullptr;
    void (*codegenAddMustPreserveSymbol)(CodeGenerator generator, const char *symbol) = nullptr;
    void (*codegenSetAssemblerArgs)(CodeGenerator generator, const char **arguments, int count) = nullptr;
    const void *(*codegenCompile)(CodeGenerator generator, size_t *length) = nullptr;
    void (*codegenDebugOptions)(CodeGenerator generator, const char *options) = nullptr;
    // Optional: the library's text for its last failure; null when the library has none.
    const char *(*getErrorMessage)() = nullptr;

private:
    // Never unloaded: the library's own static state lives until the program ends.
    void *handle = nullptr;
};

// A module or code generator of the library, disposed of with it when it goes.
template <class Handle> class LtoOwned
{
public:
    LtoOwned(Handle handle, void (*dispose)(Handle)) : handle(handle), dispose(dispose) {}
    ~LtoOwned()
    {
        if (handle)
            dispose(handle);
    }
    LtoOwned(const LtoOwned &) = delete;
    LtoOwned &operator=(const LtoOwned &) = delete;
    Handle get() const { return handle; }

private:
    Handle handle;
    void (*dispose)(Handle);
};
