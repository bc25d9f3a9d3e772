#pragma once
// Programs an ETM of architecture v1 to v3: identifies the unit, keeps a cache of its registers,
// turns tracepoints into comparator settings and writes the control register. The debug
// interface supplies the register access.
#include "ARMETMTracepoint.h"
#include "DebuggerRegister.h"

#include <cstdint>
#include <memory>
#include <vector>

class ETMRegisterView;

class ARMETMInterface
{
public:
    enum Register {
        ETMCR = 0, ETMCCR = 1, ETMSR = 4, ETMSCR = 5, ETMTSSCR = 6, ETMTECR2 = 7, ETMTEEVR = 8,
        ETMTECR1 = 9, ETMVDEVR = 12, ETMVDCR1 = 13, ETMVDCR3 = 15, ETMACVR = 16, ETMACTR = 32,
        ETMDCVR = 48, ETMDCMR = 64, ETMSYNCFR = 120, ETMIDR = 121, ETMCCER = 122,
        ETMTESSEICR = 124, ETMTRACEIDR = 128, ETMLAR = 1004,
    };
    static constexpr int RegisterCount = 1024;
    static constexpr int NotIdentified = 12;

    ARMETMInterface();
    virtual ~ARMETMInterface();

    virtual ARMETMTracepoint *setTracepoint(uint32_t address, uint32_t size, uint32_t dataValue,
                                            uint32_t dataMask, int extra, uint32_t flags);
    virtual void clearTracepoint(ARMETMTracepoint *tracepoint);
    virtual void clearTracepoints();
    virtual bool usesWatchpointUnit(const ARMETMTracepoint *tracepoint) const;
    virtual int watchpointUnit(const ARMETMTracepoint *tracepoint) const;
    virtual uint32_t readETMRegister(int index) = 0;
    virtual void writeETMRegister(int index, uint32_t value) = 0;

    // The cache, or the hardware for the registers every ETM (or this one) can read back.
    bool readRegister(int index, uint32_t &value);
    void setRegister(int index, uint32_t value);
    void setRegisterBit(int index, int bit);
    void clearRegisterBit(int index, int bit);
    bool isRegisterCached(int index) const;
    void invalidateRegister(int index);

    void identify();
    void enterProgramming();
    void leaveProgramming();
    void restart();
    void programAndEnable(int portSize, uint32_t traceID, bool timestamps);

    // The units' features as the identification registers give them.
    int version() const { return etmVersion; }
    bool isCoreSightStyle() const { return coreSightStyle; }
    bool isDataTraceSupported() const { return dataTraceSupported; }
    bool hasFixedSyncFrequency() const { return fixedSyncFrequency; }
    uint32_t configurationCode() const { return etmccr; }
    uint32_t configurationCodeExtension() const { return etmccer; }
    uint32_t idRegister() const { return etmidr; }
    uint32_t systemConfiguration() const { return etmscr; }
    int addressComparatorPairCount() const;
    int dataComparatorCount() const;
    int memoryMapDecoderCount() const;
    int counterCount() const;
    bool hasSequencer() const;
    int externalInputCount() const;
    int externalOutputCount() const;
    int fifoFullSupported() const;
    int contextIDComparatorCount() const;
    bool hasStartStopBlock() const;
    bool hasCoprocessorAccess() const;
    int instrumentationResourceCount() const;
    int watchpointUnitCount() const;
    int extendedExternalInputCount() const;
    bool halfRateClockingSupported() const;
    bool hasEmbeddedICEBehaviourControl() const;
    bool hasVirtualization() const;
    bool hasReducedCounter() const;
    bool hasTimestampEncoding() const;
    int maximumPortSize() const;

    const std::vector<std::unique_ptr<ARMETMTracepoint>> &tracepointList() const { return tracepoints; }
    // Built on the first call from what identification found; null before identification.
    const DebuggerRegisterList *registerView();

protected:
    // For layers whose tracepoints are units of their own: the list takes the tracepoint, or hands
    // it back (null when it is not listed).
    ARMETMTracepoint *adoptTracepoint(std::unique_ptr<ARMETMTracepoint> tracepoint);
    std::unique_ptr<ARMETMTracepoint> releaseTracepoint(ARMETMTracepoint *tracepoint);

private:
    struct CachedRegister
    {
        bool valid = false;
        uint32_t value = 0;
    };

    int allocateComparators(bool range, bool dataValue);
    void checkRangeMix(uint32_t flags) const;
    // Sets or clears the bits by which a tracepoint's comparators start, stop or filter trace.
    void applyTracepoint(const ARMETMTracepoint &tracepoint, bool set);
    void pollProgrammingBit(bool set);

    std::vector<CachedRegister> registerCache;
    int etmVersion = NotIdentified;
    bool coreSightStyle = false;
    bool allRegistersReadable = false;
    bool dataTraceSupported = false;
    bool fixedSyncFrequency = false;
    uint32_t etmccr = 0, etmccer = 0, etmidr = 0, etmscr = 0;
    int addressComparatorPairs = 0;
    int dataComparators = 0;
    uint32_t comparatorsInUse = 0;
    std::vector<std::unique_ptr<ARMETMTracepoint>> tracepoints;
    std::unique_ptr<DebuggerRegisterList> view;
};
