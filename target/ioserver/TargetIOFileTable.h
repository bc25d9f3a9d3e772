#pragma once
// The host files a target program has open: handles 3 to 19; 0 to 2 stand for the terminal.
#include <cstdio>

class TargetIOFileTable
{
public:
    static constexpr int Slots = 20;
    static constexpr int FirstFile = 3;

    TargetIOFileTable() = default;
    TargetIOFileTable(const TargetIOFileTable &) = delete;
    TargetIOFileTable &operator=(const TargetIOFileTable &) = delete;
    ~TargetIOFileTable() { closeAll(); }

    // The open file of a handle, or null for a handle that names none.
    FILE *file(int handle) const;
    // The lowest free handle, or -1 when every slot is in use.
    int freeHandle() const;
    void set(int handle, FILE *file) { files[handle] = file; }
    int close(int handle);
    void closeAll();

private:
    FILE *files[Slots] = {};
};
