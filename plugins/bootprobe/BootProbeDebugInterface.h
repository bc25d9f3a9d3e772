#pragma once
// The USB boot-ROM loader plug-in: reads and writes the memory of a microcontroller in USB boot
// mode and erases and programs its external flash through the boot ROM's command protocol. There
// is no debug connection, so the host's debug-architecture questions get the memory-only answers.
#include "MemoryOnlyProbeInterface.h"

#include <memory>
#include <vector>

class USBDataLink;

class BootProbeDebugInterface final : public MemoryOnlyProbeInterface
{
public:
    enum : unsigned {
        defaultVendorId = 0x2E8A, firstFamilyProduct = 0x0003, secondFamilyProduct = 0x000F,
        flashStart = 0x10000000, flashEnd = 0x11000000, pageSize = 256, sectorSize = 4096,
    };

    BootProbeDebugInterface();
    ~BootProbeDebugInterface();

    bool showUSBPixmap() override { return true; }
    const char *implementation() override { return "bootprobe"; }
    void init(ARMGenericDebugInterfaceHelpers *helpers) override;
    bool isPresent() override;
    bool connect(const char *connection, TargetInterfaceType type) override;
    void disconnect() override;
    bool isConnected() override { return link != nullptr; }
    CoreType getCoreType() override;
    bool resetDebugInterface() override { return true; }
    bool canResetTarget() override { return true; }
    bool resetTarget(int) override { return true; }
    bool setNSRST(bool) override { return true; }
    bool enterDebugState(unsigned *, unsigned) override { return true; }
    bool exitDebugState(unsigned *, bool, unsigned) override { return true; }
    bool writeBytes(unsigned address, unsigned count, const unsigned char *data, bool singleBytes) override;
    bool readBytes(unsigned address, unsigned count, unsigned char *data, bool singleBytes) override;
    bool readCPRegister(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned *) override { return false; }
    bool writeCPRegister(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned) override { return false; }
    bool canErase() override { return true; }
    bool eraseBytes(unsigned address, unsigned size, unsigned &erasedStart, unsigned &erasedSize) override;
    bool canLoad() override { return true; }
    bool loadBytes(unsigned address, unsigned size, const unsigned char *data, bool last) override;
    bool poll() override { return true; }
    bool canCycleCount() override { return true; }
    bool canChangeDevice() override { return true; }
    // It programs memory but offers no debugging of its own.
    bool canDebug() override { return false; }

private:
    enum Command : unsigned char {
        ExclusiveAccess = 0x01, RebootFirst = 0x02, FlashErase = 0x03, Read = 0x84, Write = 0x05, ExitXip = 0x06,
        RebootSecond = 0x0A,
    };
    bool sendCmd(unsigned char code, unsigned char argumentSize, unsigned transferLength, unsigned a0, unsigned a1,
                 unsigned a2, unsigned a3, unsigned char *data);
    bool reboot(unsigned delay);
    // The product ids in use: the "pid" property's alone when it holds a number.
    std::vector<int> productIds(unsigned &vendor);
    bool writable(unsigned address, unsigned count) const;
    bool readable(unsigned address) const;
    bool writePage();
    void findFlashSize();

    ARMGenericDebugInterfaceHelpers *callbacks = nullptr;
    PropertyHandle vidProperty = nullptr, pidProperty = nullptr;
    int family = -1;
    std::unique_ptr<USBDataLink> link;
    unsigned token = 1;
    unsigned char packet[32] = {};
    unsigned char page[pageSize];
    unsigned pageAddress = ~0u;
};
