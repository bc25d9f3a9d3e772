#include "TargetIOFileTable.h"

FILE *TargetIOFileTable::file(int handle) const
{
    return handle >= FirstFile && handle < Slots ? files[handle] : nullptr;
}

int TargetIOFileTable::freeHandle() const
{
    for (int handle = FirstFile; handle < Slots; ++handle)
        if (!files[handle])
            return handle;
    return -1;
}

int TargetIOFileTable::close(int handle)
{
    const int result = std::fclose(files[handle]);
    files[handle] = nullptr;
    return result;
}

void TargetIOFileTable::closeAll()
{
    for (int handle = FirstFile; handle < Slots; ++handle)
        if (files[handle])
            close(handle);
}
