#pragma once
// The base of the debug layers for cores behind an ARM debug port v5/v6: the ROM-table walk that
// finds the CoreSight components, their base addresses and register access, and the ETMv4
// programming operations.
#include "ARMDebugInterface.h"
#include "ARMETMv4Interface.h"

#include <QStringList>

#include <map>
#include <vector>

#include <cstdint>

class CoreSightDebugInterface : public ARMDebugInterface, public ARMETMv4Interface
{
public:
    // Part numbers of the recognised components, the pages of component register designators.
    enum PartNumber : uint32_t {
        STMPart = 0x120, CTIPart = 0x906, ETBPart = 0x907, FunnelPart = 0x908, ETMPart = 0x910,
        TPIUPart = 0x912, ITMPart = 0x913, SWOPart = 0x914, MTBPart = 0x932, PMUPart = 0x9A0,
    };

    explicit CoreSightDebugInterface(ARMHardwareTargetInterface *owner);
    ~CoreSightDebugInterface() override;

    virtual bool readCoreDebugRegister(uint32_t index, uint32_t &value);
    virtual bool writeCoreDebugRegister(uint32_t index, uint32_t value);
    virtual uint32_t readETBRegister(uint32_t index);
    virtual void readETBRAM(uint32_t count, uint32_t *words);
    virtual void writeETBRegister(uint32_t index, uint32_t value);
    virtual bool etbIsCoreSightETB() const;
    virtual bool etbIsTMC() const;
    virtual uint32_t readROMTableBase() = 0;
    virtual bool readDebugWords(uint32_t address, uint32_t count, uint32_t *words);
    virtual bool writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words);
    virtual bool readDebugWordsRepeated(uint32_t address, uint32_t count, uint32_t *words);

    // The ETM's own registers, at the ETM's base.
    uint32_t readETMRegister(int index) override;
    void writeETMRegister(int index, uint32_t value) override;
    bool etmTraceEnabled() override;
    bool usesETB() override;
    bool itmTraceEnabled() override;
    bool usesCoreSightITM() override;
    bool usesMTB() override;
    bool hasMTBDWT() override;
    void registerScriptFunctions(ESContext *context, ESObjectRecord *object) override;
    void callScriptFunction(ESContext *context, const TargetScriptCall &call, int id, ESValue *result) override;
    bool usesSoftwareITMDecoding() const override;

    // The trace buffer part.
    uint32_t readRegister(int index) override;
    void writeRegister(int index, uint32_t value) override;
    void readData(int count, uint32_t *words) override;
    // Both the CoreSight ETB and the trace memory controller have a formatter.
    bool isCoreSight() const override;
    bool isTraceMemoryController() const override;
    // The trace buffer's capture, read out for the decoders; a trace port's comes from the probe.
    const uint8_t *getFormattedTraceData(uint32_t &length, bool &formatted) override;
    void releaseFormattedTraceData(const uint8_t *data) override;

    void logDPIDR(uint32_t dpidr);
    void logAccessPort(unsigned number, uint32_t idr, uint32_t &firstMemoryAP, uint32_t &firstDebugAP);
    void walkROMTable(uint32_t tableAddress, int nestCount);
    void identifyComponent(uint32_t base, int nestCount);

    uint32_t readITMRegister(uint32_t index);
    void writeITMRegister(uint32_t index, uint32_t value);
    uint32_t readFunnelRegister(uint32_t index);
    void writeFunnelRegister(uint32_t index, uint32_t value);
    uint32_t readTPIURegister(uint32_t index);
    void writeTPIURegister(uint32_t index, uint32_t value);
    uint32_t readSTMRegister(uint32_t index);
    void writeSTMRegister(uint32_t index, uint32_t value);
    uint32_t readCTIRegister(uint32_t index);
    void writeCTIRegister(uint32_t index, uint32_t value);
    uint32_t readPMURegister(uint32_t index);
    void writePMURegister(uint32_t index, uint32_t value);
    uint32_t readSWORegister(uint32_t index);
    void writeSWORegister(uint32_t index, uint32_t value);
    bool hasFunnel() const { return funnelBase != 0; }
    bool hasTPIU() const { return tpiuBase != 0; }
    bool hasSTM() const { return stmBase != 0; }
    bool hasCTI() const { return ctiBase != 0; }
    bool hasPMU() const { return pmuBase != 0; }
    bool hasSWO() const { return swoBase != 0; }

    void setETMRegisterBit(int index, int bit);
    void clearETMRegisterBit(int index, int bit);
    void powerUpETMv4();
    void stopETMv4();
    void programETMv4(unsigned traceID, bool timestamps);
    bool etmIsV4() const { return etmV4; }
    // The ETMv4 part: the word at the ETM's base + 4 x index.
    uint32_t readETMv4Register(int index) override;
    // "Debug", then the component views the trace settings and the walk make available.
    QStringList componentViewNames() override;
    const DebuggerRegisterList *registerViewByName(const QString &name) override;
    // The M-profile layers' TPIU has the asynchronous prescaler and the pin protocol instead of
    // the trigger and test-pattern registers.
    virtual bool isMProfile() const { return false; }

    // The base address the walk recorded for a part number; 0 when none was found.
    uint32_t componentBase(uint32_t partNumber) const;
    // A register of a component kind by designator (part number in bits 16-27, word index in bits
    // 0-15); the ETM's through its register cache. False when the part names no component kind.
    bool readComponentRegister(uint32_t designator, uint32_t &value);
    bool writeComponentRegister(uint32_t designator, uint32_t value);

    // Reset and halt, and the access-port registers by APSEL << 24 | register address, as the
    // layers that have them answer; nothing and false here.
    virtual void stopAndReset(uint32_t delay);
    virtual void haltAfterReset(uint32_t delay);
    virtual bool readADIv5Register(uint32_t address, uint32_t &value);
    virtual bool writeADIv5Register(uint32_t address, uint32_t value);
    // The component bases the script property "component_base" listed, walked instead of the ROM table.
    const std::vector<uint32_t> &componentBases() const { return componentBaseList; }

protected:
    // The script functions of the layers with a reset and access-port registers: 62 stop and reset,
    // 63 reset and stop, 69 and 70 the access-port registers, and the property "component_base".
    // False when the call is none of these.
    bool callResetAndPortScriptFunction(const TargetScriptCall &call, int id, ESValue *result);

    std::vector<uint32_t> componentBaseList;
    // Records the components: those at the listed bases, else the ROM table's.
    void walkComponents();
    // The start of an A/R-profile core's identification: the device's part name, the log group
    // "Identifying" opened and the components recorded. Answers the name part the recorded core
    // kind has in `nameOfKind`; throws, closing the group, when no core debug component was found
    // or its kind has no name there.
    const char *beginCoreIdentification(const char *(*nameOfKind)(uint32_t), QString &partName);
    // A CoreSight ITM's trace: TCR with the trace bus id and time-stamp mode (1 or 2), TER the
    // stimulus ports; stopping clears TCR.
    void startCoreSightITM(unsigned traceBusID, int timestamping, uint32_t enableMask);
    void stopCoreSightITM();
    // Opens the software lock of each recorded trace component (ETM, after reading its power-down
    // status; ETB or TMC; funnel; TPIU; ITM) on the debug bus.
    void unlockTraceComponents();

    uint32_t coreKind = 0;
    uint32_t coreDebugBase = 0;
    uint32_t etmBase = 0, etbBase = 0, itmBase = 0, funnelBase = 0, tpiuBase = 0, stmBase = 0, mtbBase = 0,
             mtbDwtBase = 0, ctiBase = 0, pmuBase = 0, swoBase = 0;
    bool coreSightETB = false;
    bool etmV4 = false;

private:
    std::vector<uint8_t> bufferCapture;
    // The member holding the base of a part number's kind; null for other part numbers.
    static uint32_t CoreSightDebugInterface::*baseOf(uint32_t partNumber);
    uint32_t readComponentWord(uint32_t base, uint32_t index);
    void writeComponentWord(uint32_t base, uint32_t index, uint32_t value);
    // The recognised name of a component, recording what it is; null when only its class is known.
    const char *nameComponent(uint32_t base, uint32_t cidr, uint32_t pid, uint32_t pidr4);
    const char *nameARMCoreSightComponent(uint32_t base, uint32_t pid);
    void record(uint32_t base, uint32_t kindPart);
    void recordCore(uint32_t base, uint32_t kind);

    // The component views, built on first request (funnel, TPIU, ITM, CTI, PMU, SWO, MTB).
    std::map<QString, DebuggerRegisterList> componentViews;
    void buildComponentView(const QString &name, DebuggerRegisterList &view);
};

