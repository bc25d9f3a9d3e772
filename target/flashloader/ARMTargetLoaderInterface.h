#pragma once
// The memory interface of a flash loader that runs on the target: target memory as the load flows
// see it, plus the loader's life cycle (keeping the RAM it occupies, starting and stopping it).
#include "target/memory/TargetMemoryInterface.h"

#include <QString>

class ARMTargetInterface;
class ElfFile;

class ARMTargetLoaderInterface : public TargetMemoryInterface
{
public:
    using TargetMemoryInterface::TargetMemoryInterface;

    // [start, end] with the end inclusive.
    virtual void preserveLoaderRam(uint32_t start, uint32_t end);
    virtual void restoreLoaderRam();
    virtual void startLoader(uint32_t entry, bool parameterGiven, uint32_t parameter, bool option,
                             uint32_t loaderRamTop) = 0;
    virtual void stopLoader() = 0;
    // The download ends with the last chunk: what a loader still holds must reach the flash then.
    void programBytes(uint64_t address, uint32_t count, const unsigned char *data, bool last) override;

protected:
    // The target's own memory, never the interface a download goes through (which may be a loader).
    static TargetMemoryInterface &ownMemory(ARMTargetInterface *target);
    static QString hexAddress(uint64_t address);
    // The address of a function symbol of a loader file, bit 0 set for Thumb code; 0 when absent.
    static uint32_t functionAddress(const ElfFile &file, const char *name);
    [[noreturn]] static void fail(const QString &text);
};
