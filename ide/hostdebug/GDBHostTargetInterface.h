#pragma once
// The target interface of host programs, identifier 1060 and name "GDB": GDB runs the program, so
// the target itself connects, reads and runs nothing. Host mode debugs without one.
#include <target/core/TargetInterface.h>

class GDBHostTargetInterface : public TargetInterface
{
public:
    explicit GDBHostTargetInterface(TargetInterfaceHelperFunctions *helperFunctions)
        : TargetInterface(1060, QStringLiteral("GDB"), helperFunctions)
    {
    }

    void connect(const QString &, bool) override {}
    void disconnect() override {}
    bool connected() override { return false; }
    bool isStopped() override { return true; }
    TargetMemoryInterface *memoryInterface() override { return nullptr; }
    TargetMemoryInterface *targetMemoryInterface() override { return nullptr; }
    void resetTarget(bool) override {}
    void go() override {}
    void runFrom(bool, uint64_t, bool) override {}
    void stepInstruction() override {}
    void stop() override {}
    void invalidateCaches(bool) override {}
};
