#pragma once
// A hardware target connected over a debug interface with one flat byte image, flash below
// 0x10000 and RAM at 0x20000000, for the tests of software breakpoints.
#include "HardwareTargetTestDoubles.h"

#include "base/loadfile/MemorySegmentList.h"
#include "target/trace/ARMSoftwareBreakpoint.h"

#include <map>

using TargetImage = std::map<uint32_t, uint8_t>;

// Words go through the same little-endian byte image as every other width; byte writes are
// logged, and the image is kept where the test asks when the session ends.
class ImageDebugInterface : public FakeDebugInterface
{
public:
    using FakeDebugInterface::FakeDebugInterface;
    ~ImageDebugInterface() override
    {
        if (keep)
            *keep = bytes;
    }

    bool writeBytes(uint32_t address, uint32_t length, const uint8_t *data) override
    {
        byteWrites << QString("write 0x%1 %2").arg(address, 0, 16).arg(length);
        return FakeDebugInterface::writeBytes(address, length, data);
    }

    TargetImage *keep = nullptr;
    QStringList byteWrites;
};

using ImageLayer = RecordingLayer<ImageDebugInterface>;

class BreakpointFixture : public HardwareTargetFixture
{
protected:
    static constexpr uint32_t Flash = 0x1000, Ram = 0x20000100;

    // Connects to a core of the given type with the given read-only breakpoint mode; the flash
    // holds BX LR; NOP at `Flash` and the RAM MOV R0, #1 at `Ram`.
    ImageLayer &connectTo(const char *core, const char *flashMode = "Dynamic")
    {
        set("arm_core_type", core);
        set("arm_target_read_only_software_breakpoints", flashMode);
        bind();
        ImageLayer &layer = connectWith<ImageDebugInterface>();
        layer.keep = &image;
        layer.putLittleEndian(Flash, 0x46C04770, 4);
        layer.putLittleEndian(Ram, 0xE3A00001, 4);
        current = &layer;
        MemorySegmentList &segments = target.memorySegments();
        segments.clear();
        segments.add(0x0, 0xFFFF, MemorySegment::ReadOnly, false, "FLASH");
        segments.add(0x20000000, 0x2000FFFF, MemorySegment::ReadWrite, false, "RAM");
        return layer;
    }
    ARMSoftwareBreakpoint *software(uint32_t address, uint32_t flags = 0)
    {
        return dynamic_cast<ARMSoftwareBreakpoint *>(
            target.setBreakpoint(address, 0, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute | flags, false));
    }
    // The word in the connected device, or as the last session left it.
    uint32_t word(uint32_t address)
    {
        if (target.session())
            return current->getLittleEndian(address, 4);
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(image[address + i]) << (8 * i);
        return value;
    }
    FlashBreakpointList &pending() { return target.session()->pendingFlashWrites; }

    ImageLayer *current = nullptr;
    TargetImage image;
};
