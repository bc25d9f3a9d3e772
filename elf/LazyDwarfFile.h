#pragma once
// The DWARF data of a program file, read the first time anything looks at it. A download needs the
// load images alone, so a file opened with its debug information for one never reads what it does
// not use, and a debug session reads it at its first question, as it would have at the open.
#include <functional>
#include <memory>

class DwarfFile;

class LazyDwarfFile
{
public:
    LazyDwarfFile();
    ~LazyDwarfFile();

    DwarfFile *get() const;
    DwarfFile *operator->() const { return get(); }
    DwarfFile &operator*() const { return *get(); }
    // Whether there is a DWARF model at all; asking does not read it.
    explicit operator bool() const { return file != nullptr; }

    // Takes the model; a read still waiting is dropped with the model it was for.
    void reset(DwarfFile *model = nullptr);
    // The read to run at the first access, in place of any read still waiting.
    void readOnFirstUse(std::function<void(DwarfFile &)> read);
    bool readPending() const { return bool(pendingRead); }

private:
    std::unique_ptr<DwarfFile> file;
    // Program files live on one thread; the read runs once, and is cleared before it runs so that
    // the reader's own use of the model does not start it again.
    mutable std::function<void(DwarfFile &)> pendingRead;
};
