#pragma once
// The ARM target that debugs through a GDB server: its client, its breakpoints as the server
// knows them, and the insertion of all of them before the target runs.
#include "GdbServerTargetInterfaceImpl.h"

#include "target/arm/ARMTargetInterface.h"

#include <vector>

class ARMGdbServerTargetInterface : public ARMTargetInterface
{
public:
    // One breakpoint of the server: Z/z packet type, address and kind.
    struct Breakpoint {
        int type;
        uint64_t address;
        int kind;
    };

    explicit ARMGdbServerTargetInterface(TargetInterfaceHelperFunctions *helperFunctions);
    ~ARMGdbServerTargetInterface() override;

    QString connectionName() override;
    void connect(const QString &connection, bool reconnecting) override;
    void disconnect() override;
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override;
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override;

    // Inserts every breakpoint of the list; when the server refuses one, the earlier ones are
    // removed again and the error names the refused address.
    void setBreakpoints();
    // "Z" (insert) or "z" (remove), type, address in hexadecimal and kind.
    static QByteArray breakpointPacket(bool insert, const Breakpoint &breakpoint);

    std::vector<Breakpoint> breakpoints;
    GdbServerTargetInterfaceImpl impl;
};
