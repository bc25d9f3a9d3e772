#pragma once
// The base of plug-ins that reach target memory but no debug port: they answer the host's
// debug-architecture questions with fixed values, so the host finds the Cortex-M ROM table and
// treats the chip as a Cortex-M target for loading.
#include "ProbePluginError.h"
#include "target/probeplugin/ARMGenericDebugInterface.h"

class MemoryOnlyProbeInterface : public ARMGenericDebugInterface
{
public:
    enum : unsigned { romTableBase = 0xE00FF000, identificationCode = 0x0BA00000, baseRegister = 0xF8 };

    explicit MemoryOnlyProbeInterface(char *errorBuffer) : error(errorBuffer) {}

    const char *getLastError() override { return error.text(); }
    bool readDebugRegister(unsigned reg, unsigned, unsigned *values, unsigned, unsigned &) override
    {
        if (reg != baseRegister)
            return false;
        values[0] = romTableBase;
        return true;
    }
    bool writeDebugRegister(unsigned, unsigned, const unsigned *, unsigned, unsigned &) override { return false; }
    unsigned selectDevice(const char *, CoreType, bool, unsigned, unsigned, unsigned, unsigned) override
    {
        return identificationCode;
    }
    bool startTraceCapture(TraceInterfaceType, unsigned, unsigned) override
    {
        return error.fail("TraceInterfaceType not supported");
    }
    // Only the test-logic-reset sequence of the host's debug-interface reset succeeds; nothing is clocked.
    bool cycleJTAG(unsigned char *, unsigned char *tms, unsigned char *, unsigned count) override
    {
        return count > 4 && tms[0] > 0x1E;
    }

protected:
    ~MemoryOnlyProbeInterface() = default;

    ProbePluginError error;
};
