#pragma once
// The target interface of host programs, identifier 1060 and name "GDB": GDB runs the program, so
// the target itself connects, reads and runs nothing. Host mode debugs without one.
#include <target/core/InertTargetInterface.h>

class GDBHostTargetInterface : public InertTargetInterface
{
public:
    explicit GDBHostTargetInterface(TargetInterfaceHelperFunctions *helperFunctions)
        : InertTargetInterface(1060, QStringLiteral("GDB"), helperFunctions)
    {
    }

    // Always connected: the connection is GDB's, and connecting or disconnecting is nothing here.
    void connect(const QString &, bool) override {}
    void disconnect() override {}
    bool connected() override { return true; }
    // GDB attaches; the target runs no Attach script of its own.
    bool attach() override { return false; }
    TargetMemoryInterface *memoryInterface() override { return nullptr; }
    TargetMemoryInterface *targetMemoryInterface() override { return nullptr; }
};
