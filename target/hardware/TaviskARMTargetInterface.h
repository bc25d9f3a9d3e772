#pragma once
// The base of the targets whose probe the suite's own adapter engine drives: one ARMD record for
// the target's whole life, the clock, memory and SWO options, and the JTAG pin and scan operations
// that scripts reach through a scan buffer of the target's own.
#include "ARMHardwareTargetInterface.h"
#include "target/adapters/ARMDRecord.h"

#include <array>
#include <memory>

class TaviskARMTargetInterface : public ARMHardwareTargetInterface
{
public:
    TaviskARMTargetInterface(const QString &name, TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly,
                             bool fastMemoryDefault);
    ~TaviskARMTargetInterface() override;

    void connect(const QString &connection, bool identify) override;
    using ARMHardwareTargetInterface::disconnect;
    void disconnect(bool quick) override;
    void properties(std::vector<PropertyValue *> &list) override;
    QString implementation() override;
    bool fastMemoryAccesses() override;
    std::unique_ptr<ARMDebugInterface> createDebugInterface(int kind, ARMCoreType coreType) override;
    void setMaximumJTAGFrequency(unsigned hz) override;
    void selectJTAGDevice(unsigned irPre, unsigned irPost, unsigned drPre, unsigned drPost) override;
    bool canConnectWithNSRST() override;

    // The JTAG operations of scripts, over the record and `scanBuffer`.
    bool jtagAvailable() override;
    virtual void beginBulk();
    virtual void endBulk();
    // The brackets of a run of scans hold the record's queued transfers together.
    void beginScans() override;
    void endScans() override;
    unsigned maximumScanLength() override;
    void packScanChain(unsigned data, unsigned lsb, unsigned msb) override;
    unsigned unpackScanChain(unsigned lsb, unsigned msb) override;
    void fillScanChain(bool value, unsigned lsb, unsigned msb) override;
    void scanIR(unsigned length, unsigned count) override;
    void scanDR(unsigned length, unsigned count) override;
    void setTMS(bool value) override;
    void setTDI(bool value) override;
    bool getTDO() override;
    void clockTCK() override;
    void cycleTCK(unsigned n) override;
    void setTCK(bool value) override;
    void resetTAP() override;
    virtual bool supportsSWO();

    // The configuration for ARMD_open and ARMD_configure; subclasses add their own bits.
    virtual void adapterConfig(ARMDConfig &config);
    // Whether RTCK follows TCK low and high, each within the time-out.
    bool testRTCK(unsigned timeoutMs);
    // Throws the text, with the record's last error after ": " when it has one (and clears it).
    [[noreturn]] void throwAdapterError(const QString &text);
    // setDebugInterfaceProperty("adiv5_fast_delay_cycles", n) sets the record's fast-delay count;
    // false for any other call, which the caller passes on.
    bool setFastDelayFromScript(TargetInterfaceHelperFunctions *helper, const TargetScriptCall &call);

    int swoSpeedValue() const;
    int traceBufferSizeValue() const;
    void setCurrentSwoSpeed(int n);
    void setCurrentTraceBufferSize(int n);
    int memoryAccessTimeoutValue() const;
    // The "Memory Access Timeout" of the target when it is an engine target, else its default of 1000 ms.
    static uint32_t memoryAccessTimeoutOf(const ARMHardwareTargetInterface *target);
    QString interfaceVersionText() const;
    ARMDRecord *adapterRecord() { return &record; }

    enum PropertyIndex {
        Speed, Divider, FastMemoryAccessesEnabled, MemoryAccessTimeout, InterfaceVersion, SwoSpeed,
        TraceBufferSize, CurrentSwoSpeed, CurrentTraceBufferSize, PropertyCount
    };
    TargetInterfacePropertyValue *propertyValueAt(PropertyIndex index) const { return values[index].get(); }

protected:
    ARMDRecord record{};
    uint8_t scanBuffer[2048] = {};

private:
    int integerValue(PropertyIndex index) const;

    std::array<std::unique_ptr<PropertyClass>, PropertyCount> classes;
    std::array<std::unique_ptr<TargetInterfacePropertyValue>, PropertyCount> values;
};
