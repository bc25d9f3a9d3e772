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

    // No connection list, no JTAG, no trace and no clock of their own.
    bool canListConnections() override { return false; }
    const char *connectionHelpDescription() override { return nullptr; }
    const char *getConnection(int) override { return nullptr; }
    bool canSpecifyTargetInterfaceType(TargetInterfaceType &) override { return false; }
    bool canSetMaximumJTAGFrequency() override { return false; }
    bool setMaximumJTAGFrequency(unsigned) override { return false; }
    bool canJTAG() override { return false; }
    bool scanJTAG(bool, unsigned, unsigned, unsigned, unsigned char *, unsigned char *) override { return false; }
    bool canTrace(TraceInterfaceType) override { return false; }
    void stopTraceCapture() override {}
    void getTraceData(unsigned char **, unsigned *) override {}
    void releaseTraceData(unsigned char *) override {}

    // Halfwords and words are their bytes, in the target's little-endian order.
    bool writeHalfWords(unsigned address, unsigned count, const unsigned short *data) override
    {
        return writeBytes(address, 2 * count, reinterpret_cast<const unsigned char *>(data), false);
    }
    bool readHalfWords(unsigned address, unsigned count, unsigned short *data) override
    {
        return readBytes(address, 2 * count, reinterpret_cast<unsigned char *>(data), false);
    }
    bool writeWords(unsigned address, unsigned count, const unsigned *data) override
    {
        return writeBytes(address, 4 * count, reinterpret_cast<const unsigned char *>(data), false);
    }
    bool readWords(unsigned address, unsigned count, unsigned *data) override
    {
        return readBytes(address, 4 * count, reinterpret_cast<unsigned char *>(data), false);
    }

protected:
    ~MemoryOnlyProbeInterface() = default;

    ProbePluginError error;
};
