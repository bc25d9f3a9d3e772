// The plug-in's two entry points, under plain names for the host's symbol lookup.
#include "StandardSimMemoryImpl.h"

extern "C" __attribute__((visibility("default"))) SimMemoryInterface *AllocateSimMemoryInterface()
{
    return new StandardSimMemoryImpl;
}

extern "C" __attribute__((visibility("default"))) void ReleaseSimMemoryInterface(SimMemoryInterface *memory)
{
    delete static_cast<StandardSimMemoryImpl *>(memory);
}
