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
    void loaderErase(uint32_t address, uint32_t length, uint32_t *erasedStart, uint32_t *erasedLength) override;
    void loaderWrite(uint32_t address, uint32_t length, const unsigned char *data) override;
    void loaderRead(uint32_t address, uint32_t length, unsigned char *data) override;
    void loaderFill(uint32_t address, uint32_t length, uint8_t value) override;
    bool loaderVerify(uint32_t address, uint32_t length, const unsigned char *expected) override;
    uint32_t maxWriteSize() override;

    static constexpr uint32_t WritePiece = 512;

private:
    void run(const QString &text, const char *name, const char *failure);
};
