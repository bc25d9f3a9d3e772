#pragma once
// The ICDI probe plug-in: GDB remote-serial-protocol packets over a bulk USB link, with the
// core halted, stepped and run through its debug registers in memory. The probe offers no
// debug-port access, so debug-architecture questions get the memory-only answers.
#include "MemoryOnlyProbeInterface.h"

#include <memory>
#include <string>
#include <vector>

class USBDataLink;

class IcdiProbeDebugInterface final : public MemoryOnlyProbeInterface
{
public:
    enum : unsigned { vendorId = 0x1CBE, productId = 0x00FD, DHCSR = 0xE000EDF0, CPACR = 0xE000ED88 };

    IcdiProbeDebugInterface();
    ~IcdiProbeDebugInterface();

    bool showUSBPixmap() override { return true; }
    const char *implementation() override { return "Stellaris-ICDI"; }
    void init(ARMGenericDebugInterfaceHelpers *helpers) override { callbacks = helpers; }
    bool isPresent() override;
    bool connect(const char *connection, TargetInterfaceType type) override;
    void disconnect() override;
    bool resetDebugInterface() override { return false; }
    bool canResetTarget() override { return false; }
    bool resetTarget(int) override { return false; }
    bool setNSRST(bool) override { return true; }
    bool enterDebugState(unsigned *registers, unsigned flags) override;
    bool exitDebugState(unsigned *registers, bool step, unsigned flags) override;
    bool writeBytes(unsigned address, unsigned count, const unsigned char *data, bool singleBytes) override;
    bool readBytes(unsigned address, unsigned count, unsigned char *data, bool singleBytes) override;
    bool readCPRegister(unsigned coprocessor, unsigned crn, unsigned crm, unsigned opc1, unsigned opc2,
                        unsigned *value) override;
    bool writeCPRegister(unsigned coprocessor, unsigned crn, unsigned crm, unsigned opc1, unsigned opc2,
                         unsigned value) override;
    bool poll() override;

private:
    // Sends a framed packet: "$", the payload, "#" and its checksum.
    bool sendPacket(const std::string &payload);
    // Receives into the packet buffer until "#" arrives (at most 12 reads); the count, 0 for none.
    unsigned getReturnData(unsigned expected);
    // Whether the reply to a write is "OK"; an "E" reply is a failure naming its code.
    bool getOK_EResponse(const char *what);
    // An "E" reply: the operation fails with the probe's error code.
    bool errorReply(const char *what, const unsigned char *payload, const unsigned char *end);
    bool readRegister(unsigned number, unsigned &value);
    bool writeRegister(unsigned number, unsigned value);
    // The GDB register of a floating-point coprocessor access, -1 when none serves it.
    int floatingPointRegister(unsigned coprocessor, unsigned crn, unsigned opc1, unsigned opc2);
    bool readWordAt(unsigned address, unsigned &value);
    bool writeWordAt(unsigned address, unsigned value);

    ARMGenericDebugInterfaceHelpers *callbacks = nullptr;
    std::unique_ptr<USBDataLink> link;
    unsigned packetSize = 0;
    std::vector<unsigned char> buffer;
};
