// The plug-in's entry points, under plain names for the host's symbol lookup; the host-bytes
// lookup is optional for a model, so the host asks for it by name.
#include "StandardSimMemoryImpl.h"

extern "C" __attribute__((visibility("default"))) SimMemoryInterface *AllocateSimMemoryInterface()
{
    return new StandardSimMemoryImpl;
}

extern "C" __attribute__((visibility("default"))) void ReleaseSimMemoryInterface(SimMemoryInterface *memory)
{
    delete static_cast<StandardSimMemoryImpl *>(memory);
}

extern "C" __attribute__((visibility("default"))) bool FindSimMemoryHostBytes(SimMemoryInterface *memory,
                                                                             uint32_t address,
                                                                             SimMemoryHostBytes *found)
{
    return static_cast<StandardSimMemoryImpl *>(memory)->hostBytes(address, *found);
}
