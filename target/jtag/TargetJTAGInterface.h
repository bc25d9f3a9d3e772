#pragma once
// Raw JTAG access of a hardware target for its scripts: select a device in a chain, fill, scan
// and read the adapter's bit buffer, and drive the TAP signals. Probe targets fill the pure operations.
#include "JTAGChainDevice.h"

#include <cstdint>
#include <vector>

class ESContext;
class StandardProjectSystem;
class TargetInterface;
class TargetInterfaceHelperFunctions;
struct ESObjectRecord;
struct ESValue;
struct TargetScriptCall;

class TargetJTAGInterface
{
public:
    explicit TargetJTAGInterface(TargetInterface *hardwareTarget);
    TargetJTAGInterface(const TargetJTAGInterface &) = delete;
    TargetJTAGInterface &operator=(const TargetJTAGInterface &) = delete;
    virtual ~TargetJTAGInterface();

    virtual bool jtagAvailable();
    virtual void resetTAP();
    virtual void selectDevice(unsigned irPre, unsigned irPost, unsigned drPre, unsigned drPost) = 0;
    virtual unsigned maximumScanLength();
    virtual void packScanChain(unsigned data, unsigned lsb, unsigned msb) = 0;
    // Bits lsb to msb of the buffer.
    virtual unsigned unpackScanChain(unsigned lsb, unsigned msb) = 0;
    virtual void fillScanChain(bool value, unsigned lsb, unsigned msb) = 0;
    virtual void scanIR(unsigned length, unsigned count) = 0;
    virtual void scanDR(unsigned length, unsigned count) = 0;
    virtual void setTMS(bool value) = 0;
    virtual void setTDI(bool value) = 0;
    virtual bool getTDO() = 0;
    virtual void clockTCK() = 0;
    virtual void cycleTCK(unsigned n);
    virtual void setTCK(bool value);
    virtual void gotoTestLogicReset();
    virtual void gotoRunTestIdle();
    // Bracket a sequence of scans, for adapters that queue them.
    virtual void beginScans() {}
    virtual void endScans() {}
    // Whether the target can debug a device of that type code (JTAGDeviceType).
    virtual bool isDeviceTypeSupported(int type) = 0;

    // The JTAG functions of the "TargetInterface" script object; targets register them before the base ones.
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object);
    // Executes ids 1000 to 1010; false for any other id.
    bool callScriptFunction(TargetInterfaceHelperFunctions *helper, ESContext *context, const TargetScriptCall &call,
                            ESValue *result);
    // The length of the instruction (ir) or data register chain: zeros then ones are scanned
    // through, and the position of the first one read back is the chain's length.
    unsigned measureChainLength(bool ir);
    // The devices of the whole chain (select no device first), named from the device list, with
    // their positions and instruction registers; the count, 0 for an empty or unmeasurable chain.
    unsigned scanChain(std::vector<JTAGChainDevice> &devices, unsigned &totalIRLength);

    TargetInterface *target() const { return hardwareTarget; }

private:
    TargetInterface *hardwareTarget;
};
