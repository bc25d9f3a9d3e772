#pragma once
// Real-time transfer for one target: each poll copies the new output of the target's first
// up-buffer to the debug terminal and writes what the user typed into its first down-buffer.
#include <QByteArray>
#include <cstdint>

class TargetInterface;

class TargetRTTImplementation
{
public:
    explicit TargetRTTImplementation(TargetInterface *target) : target(target) {}
    virtual ~TargetRTTImplementation() = default;

    virtual void enableRTT(bool enable, uint32_t controlBlockAddress);
    // `channel` is not used: up-buffer 0 and down-buffer 0 are served.
    virtual void pollRTT(int channel, bool is64);

    // Leaves the outputs as they were when the descriptor cannot be read.
    void readBufferDescriptor(bool is64, uint32_t address, uint32_t &buffer, uint32_t &size, uint32_t &writeOffset,
                              uint32_t &readOffset);
    void transferBuffers(bool is64, uint32_t upDescriptor, uint32_t downDescriptor);

    static constexpr uint32_t Disabled = 0xFFFFFFFF;
    static constexpr uint32_t MaximumSize = 0x7FFF;

private:
    void writeInput(bool is64, uint32_t downDescriptor);

    uint32_t controlBlockAddress = Disabled;
    TargetInterface *target;
    // Typed characters the down-buffer had no room for yet; they go with the next poll.
    QByteArray pendingInput;
};
