#pragma once
// A flash loader whose write and erase are the target scripts' LoaderWrite and LoaderErase
// functions; reads, fills and verifies go straight to target memory.
#include "ARMChannelMemoryInterface.h"

class TargetScriptMemoryInterface : public ARMChannelMemoryInterface
{
public:
    TargetScriptMemoryInterface(const QString &unused, ARMTargetInterface *target, uint32_t loaderTimeout,
                                uint32_t eraseAllTimeout);

    void startLoader(uint32_t entry, bool parameterGiven, uint32_t parameter, bool option,
                     uint32_t loaderRamTop) override;
    void stopLoader() override;
    ARM_CHANNEL_LOADER_OVERRIDES
    uint32_t maxWriteSize() override;

    static constexpr uint32_t WritePiece = 512;

private:
    void run(const QString &text, const char *name, const char *failure);
};
