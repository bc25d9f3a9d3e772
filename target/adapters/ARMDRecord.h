#pragma once
// The ARMD record: the one table of adapter operations through which every JTAG scan, SWD
// transfer, debug-register and memory access of the hardware targets reaches a probe. A probe
// family fills it in layers (defaults, byte-stream layers, its own operations); the debug
// interfaces call the slots and never know which probe is connected.
//
// The 125 slots come first, in table order, then the common state, then the adapter's own data.
// Every operation takes the record first. Levels are zero = low, anything else = high.
#include <cstddef>
#include <cstdint>

#include "ARMDBits.h"

class HDataLink;

// The configuration handed to ARMD_open and ARMD_configure, copied into the same-named state.
struct ARMDConfig {
    uint32_t configFlags = 0;
    uint32_t irPre = 0;
    uint32_t irPost = 0;
    uint32_t drPre = 0;
    uint32_t drPost = 0;
};

// Bits of configFlags. The second byte (bits 8 to 15) is the clock setting sent with the
// configuration (a delay count or a clock divider); the low bits left over are adapter options.
enum ARMDConfigFlag : uint32_t {
    ARMDConfigARM9 = 0x2,                 // 67-bit scan chain 1, 5-bit scan-chain select
    ARMDConfigFastMemory = 0x8,           // no DBGACK polling; batched and fast transfers
    ARMDConfigThumb = 0x10,               // the core has a Thumb state
    ARMDConfigAdaptiveClock = 0x40,       // RTCK requested: no clock frequency is set
    ARMDConfigLongIR7 = 0x80,             // ARMD_setIRLong loads 7 bits (XScale), else 5
    ARMDConfigSWD = 0x80000,              // the port runs SWD instead of JTAG
    ARMDConfigARM9RestartNops = 0x100000, // ARM9 restart needs three extra NOPs
    // Set for an ADIv6 debug interface. On JTAG the MPSSE layer's JTAG-DP acknowledge coding; on
    // SWD the debug layer wakes the SW-DP from dormant state at connect. The two readings never
    // meet: each applies on one wire only.
    ARMDConfigJTAGDPAckCoding = 0x200000,
    ARMDConfigBigEndian = 0x80000000,     // big-endian byte lanes for MEM-AP byte/halfword access
};
constexpr uint32_t ARMDConfigClockShift = 8;
constexpr uint32_t ARMDConfigClockMask = 0xFF00;

// Bits of portState, the run-time state of the port.
enum ARMDPortState : uint32_t {
    ARMDPortAPSelected = 0x1,  // DP/AP transactions go to the AP (JTAG: IR holds APACC)
    ARMDPortReplay = 0x2,      // byte-stream replay pass: parse recorded replies, send nothing
    ARMDPortRecord = 0x4,      // byte-stream record pass: send, read no replies
    ARMDPortFast = 0x8,        // fast transfers without acknowledge checks
    registerCacheValid = 0x10,    // CMSIS-DAP: the core-register cache holds the halted core's registers
};

// cachedCSW holds this until the CSW has been read again.
constexpr uint32_t ARMDCSWUnknown = 0x7FF000;

// The register context of an ARM7/ARM9 core at debug entry: r0-r15 (r15 = PC of the stopped
// instruction), CPSR, FIQ r8-r14 and SPSR, then r13, r14 and SPSR of SVC, ABT, IRQ and UND.
struct ARMDCoreContext {
    enum Index {
        R0 = 0, PC = 15, CPSR = 16, FIQ_R8 = 17, SPSR_FIQ = 24, SVC_R13 = 25, SPSR_SVC = 27,
        ABT_R13 = 28, SPSR_ABT = 30, IRQ_R13 = 31, SPSR_IRQ = 33, UND_R13 = 34, SPSR_UND = 36,
        Count = 37
    };
    uint32_t words[Count] = {};
};

struct ARMDRecord {
    using R = ARMDRecord;

    // Adapter.
    int (*ARMD_open)(R *, const void *device, const ARMDConfig *config, void *identOut);
    int (*ARMD_close)(R *);
    int (*ARMD_configure)(R *, const ARMDConfig *config, int changeClock);
    int (*ARMD_poll)(R *);
    int (*ARMD_setClockFrequency)(R *, unsigned hz);
    unsigned (*ARMD_getClockFrequency)(R *, unsigned *auxOut);
    unsigned (*ARMD_readAdapterWords)(R *, unsigned index, unsigned count, uint32_t *values);
    const char *(*ARMD_getFirmwareVersion)(R *, int *major, int *minor);
    unsigned (*ARMD_getCapabilities)(R *);
    int (*ARMD_selectDebugInterface)(R *, unsigned code);
    void (*ARMD_beginBulk)(R *);
    void (*ARMD_endBulk)(R *);
    // Pins.
    void (*ARMD_setTDI)(R *, int level);
    void (*ARMD_setRunningLED)(R *, int running);
    void (*ARMD_setTMS)(R *, int level);
    void (*ARMD_setTCK)(R *, int level);
    void (*ARMD_clockTCK)(R *);
    void (*ARMD_cycleTCK)(R *, unsigned n);
    int (*ARMD_getTDO)(R *);
    int (*ARMD_getRTCK)(R *);
    void (*ARMD_setSRST)(R *, int level);
    int (*ARMD_readStatusByteA)(R *);
    void (*ARMD_driveTRST)(R *, int level);
    int (*ARMD_readStatusByteB)(R *);
    int (*ARMD_getTargetVoltage)(R *);
    void (*ARMD_flush)(R *);
    // TAP.
    void (*ARMD_resetTAP)(R *);
    void (*ARMD_idleClock)(R *);
    void (*ARMD_runTestIdle)(R *, unsigned n);
    void (*ARMD_setIR)(R *, unsigned instruction);
    void (*ARMD_selectScanChain)(R *, unsigned chain);
    uint32_t (*ARMD_readDR32)(R *);
    unsigned (*ARMD_maxScanBits)(R *);
    void (*ARMD_shiftInOut)(R *, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out,
                            int ir);
    void (*ARMD_shiftInOut2)(R *, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out,
                             unsigned flags);
    void (*ARMD_scanDR)(R *, unsigned nbits, unsigned count, const uint8_t *in, uint8_t *out);
    // ARM7/ARM9.
    void (*ARMD_scanInstruction)(R *, uint32_t instruction, int breakpoint);
    void (*ARMD_writeDataARM)(R *, uint32_t data);
    void (*ARMD_writeDataThumb)(R *, uint32_t data);
    uint32_t (*ARMD_readDataARM)(R *);
    uint32_t (*ARMD_readDataThumb)(R *);
    void (*ARMD_scanChain1Data)(R *, uint32_t data, uint32_t instruction);
    void (*ARMD_scanChain1Word)(R *, uint32_t value);
    void (*ARMD_executeSystemSpeed)(R *, uint32_t instruction, int thumb);
    void (*ARMD_writeICERegister)(R *, unsigned reg, uint32_t value);
    uint32_t (*ARMD_readICERegister)(R *, unsigned reg);
    void (*ARMD_writeScanChain)(R *, unsigned addr, unsigned addrBits, unsigned chain,
                                const uint32_t *values, unsigned n);
    void (*ARMD_readScanChain)(R *, unsigned addr, unsigned addrBits, unsigned chain,
                               uint32_t *values, unsigned n);
    void (*ARMD_writeCoreRegister)(R *, unsigned reg, uint32_t value);
    uint32_t (*ARMD_readCoreRegister)(R *, unsigned reg);
    void (*ARMD_writeCoreRegisters)(R *, unsigned base, unsigned mask, unsigned count,
                                    const uint32_t *values);
    void (*ARMD_readCoreRegisters)(R *, unsigned base, unsigned mask, unsigned count,
                                   uint32_t *values);
    int (*ARMD_saveContext)(R *, ARMDCoreContext *context, int mode);
    int (*ARMD_restoreContext)(R *, ARMDCoreContext *context, int mode);
    void (*ARMD_writeBytes)(R *, uint32_t addr, unsigned count, const uint8_t *data);
    void (*ARMD_readBytes)(R *, uint32_t addr, unsigned count, uint8_t *data);
    void (*ARMD_writeHalfWords)(R *, uint32_t addr, unsigned count, const uint16_t *data);
    void (*ARMD_readHalfWords)(R *, uint32_t addr, unsigned count, uint16_t *data);
    void (*ARMD_writeWords)(R *, uint32_t addr, unsigned count, const uint32_t *data);
    void (*ARMD_readWords)(R *, uint32_t addr, unsigned count, uint32_t *data);
    void (*ARMD_writeBlock)(R *, uint32_t addr, unsigned bytes, const uint8_t *data, int bigEndian);
    void (*ARMD_readBlock)(R *, uint32_t addr, unsigned bytes, uint8_t *data, int bigEndian);
    int (*ARMD_verifyBlock)(R *, uint32_t addr, unsigned bytes, const uint8_t *data, int bigEndian);
    unsigned (*ARMD_writeDCC)(R *, unsigned count, const uint32_t *values);
    unsigned (*ARMD_writeDCCNoWait)(R *, unsigned count, const uint32_t *values);
    unsigned (*ARMD_readDCC)(R *, unsigned count, uint32_t *values);
    unsigned (*ARMD_getDCCStatus)(R *);
    // XScale.
    void (*ARMD_setIRLong)(R *, unsigned instruction);
    void (*ARMD_xscaleWriteDCSR)(R *, int holdReset, int externalBreak, uint32_t dcsr);
    void (*ARMD_xscaleLoadICache)(R *, uint32_t addr, const uint32_t *lines, unsigned count);
    void (*ARMD_xscaleInvalidateICacheLines)(R *, uint32_t addr, unsigned count);
    unsigned (*ARMD_xscaleReadTX)(R *, unsigned count, uint32_t *values);
    unsigned (*ARMD_xscaleWriteRX)(R *, unsigned count, const uint32_t *values);
    void (*ARMD_xscaleWriteRXStream)(R *, unsigned count, const uint32_t *values);
    // ADIv5 debug port.
    int (*ARMD_switchJTAGSWD)(R *, int toSWD);
    void (*ARMD_resetDebugPort)(R *);
    int (*ARMD_wakeFromDormant)(R *, uint32_t code, unsigned codeBits);
    void (*ARMD_selectAPAccess)(R *, int ap);
    int (*ARMD_writeSELECT)(R *, uint32_t select);
    int (*ARMD_selectAP)(R *, unsigned ap, unsigned bank);
    int (*ARMD_writeDPAP)(R *, unsigned reg, uint32_t value);
    int (*ARMD_writeDPNoAck)(R *, unsigned reg, uint32_t value);
    int (*ARMD_readDPAP)(R *, unsigned reg, unsigned mode, uint32_t *value);
    int (*ARMD_setCSWSize)(R *, unsigned sizeIncrement);
    int (*ARMD_modifyCSW)(R *, uint32_t clear, uint32_t set);
    int (*ARMD_checkStickyError)(R *);
    // MEM-AP memory and Cortex-M.
    int (*ARMD_apWriteBytes)(R *, uint32_t addr, unsigned count, const uint8_t *data);
    int (*ARMD_apReadBytes)(R *, uint32_t addr, unsigned count, uint8_t *data);
    int (*ARMD_apWriteHalfWords)(R *, uint32_t addr, unsigned count, const uint16_t *data);
    int (*ARMD_apReadHalfWords)(R *, uint32_t addr, unsigned count, uint16_t *data);
    int (*ARMD_apWriteWords)(R *, uint32_t addr, unsigned count, const uint32_t *data);
    int (*ARMD_apReadWords)(R *, uint32_t addr, unsigned count, uint32_t *data);
    int (*ARMD_apReadWordsFixed)(R *, uint32_t addr, unsigned count, uint32_t *data);
    int (*ARMD_apVerifyWords)(R *, uint32_t addr, unsigned count, const uint32_t *expected);
    int (*ARMD_cmReadRegisters)(R *, uint32_t *values);
    int (*ARMD_cmRestoreRegisters)(R *, const uint32_t *values, int step);
    int (*ARMD_cmReadRegister)(R *, unsigned reg, uint32_t *value);
    int (*ARMD_cmWriteRegister)(R *, unsigned reg, uint32_t value);
    int (*ARMD_readAPRepeated)(R *, unsigned reg, unsigned count, uint32_t *values);
    int (*ARMD_writeAPRepeated)(R *, unsigned reg, unsigned count, const uint32_t *values);
    // ARMv7-A/R.
    int (*ARMD_v7ReadCoreRegister)(R *, unsigned reg, uint32_t *value);
    int (*ARMD_v7WriteCoreRegister)(R *, unsigned reg, uint32_t value);
    int (*ARMD_v7ReadCoreRegisters)(R *, unsigned mask, uint32_t *values);
    int (*ARMD_v7WriteBytes)(R *, uint32_t addr, unsigned count, const uint8_t *data);
    int (*ARMD_v7ReadBytes)(R *, uint32_t addr, unsigned count, uint8_t *data);
    int (*ARMD_v7WriteHalfWords)(R *, uint32_t addr, unsigned count, const uint16_t *data);
    int (*ARMD_v7ReadHalfWords)(R *, uint32_t addr, unsigned count, uint16_t *data);
    int (*ARMD_v7WriteWords)(R *, uint32_t addr, unsigned count, const uint32_t *data);
    int (*ARMD_v7ReadWords)(R *, uint32_t addr, unsigned count, uint32_t *data);
    // ARM11.
    int (*ARMD_arm11ExecuteInstruction)(R *, uint32_t instruction);
    int (*ARMD_arm11ReadCoreRegister)(R *, unsigned reg, uint32_t *value);
    int (*ARMD_arm11WriteCoreRegister)(R *, unsigned reg, uint32_t value);
    int (*ARMD_arm11ReadCoreRegisters)(R *, unsigned mask, uint32_t *values);
    int (*ARMD_arm11WriteBytes)(R *, uint32_t addr, unsigned count, const uint8_t *data);
    int (*ARMD_arm11ReadBytes)(R *, uint32_t addr, unsigned count, uint8_t *data);
    int (*ARMD_arm11WriteHalfWords)(R *, uint32_t addr, unsigned count, const uint16_t *data);
    int (*ARMD_arm11ReadHalfWords)(R *, uint32_t addr, unsigned count, uint16_t *data);
    int (*ARMD_arm11WriteWords)(R *, uint32_t addr, unsigned count, const uint32_t *data);
    int (*ARMD_arm11ReadWords)(R *, uint32_t addr, unsigned count, uint32_t *data);
    // SWO capture (no defaults).
    int (*ARMD_swoConfigure)(R *, unsigned *baud, unsigned *prescaler);
    int (*ARMD_swoStop)(R *);
    int (*ARMD_swoStart)(R *);
    int (*ARMD_swoFlush)(R *);
    unsigned (*ARMD_swoQuery)(R *, unsigned what);
    uint8_t *(*ARMD_swoRead)(R *, unsigned *size);

    // Common state.
    const char *lastError;  // reason of the last adapter failure; static or adapter-owned
    uint32_t configFlags;
    uint32_t irPre, irPost, drPre, drPost;  // padding: *Pre shifted first (devices nearer TDO)
    uint32_t portState;
    uint32_t cachedCSW;     // MEM-AP CSW as last written, or ARMDCSWUnknown
    uint32_t cachedSELECT;  // DP SELECT as last written
    HDataLink *link;        // the adapter's data link, owned by the adapter

    // The adapter area: an object that belongs to the adapter which filled the record.
    void *adapter;
    // The byte-stream layer's bytes of ARM7/ARM9 data per batch and idle clocks after a fast
    // access; each record keeps its own, so two probes in one process never share them.
    uint32_t streamBatchLimit;
    uint32_t streamFastDelay;

    static constexpr unsigned slotCount = 125;
};

// Slots are plain function pointers without padding, so the debug logic may index them.
static_assert(offsetof(ARMDRecord, ARMD_swoRead) == (ARMDRecord::slotCount - 1) * sizeof(void *),
              "the ARMD record holds 125 slots in table order");
static_assert(offsetof(ARMDRecord, ARMD_shiftInOut) == 33 * sizeof(void *), "slot 33");
static_assert(offsetof(ARMDRecord, ARMD_setIRLong) == 67 * sizeof(void *), "slot 67");
static_assert(offsetof(ARMDRecord, ARMD_writeDPAP) == 80 * sizeof(void *), "slot 80");
static_assert(offsetof(ARMDRecord, ARMD_apReadBytes) == 87 * sizeof(void *), "slot 87");
static_assert(offsetof(ARMDRecord, ARMD_arm11ExecuteInstruction) == 109 * sizeof(void *), "slot 109");
static_assert(offsetof(ARMDRecord, lastError) == ARMDRecord::slotCount * sizeof(void *),
              "the common state follows the slots");

// Clears lastError and installs the default operations (the record's state is left alone).
void ARMD_init(ARMDRecord *record);
// Installs the default of every slot that has one; slot 24 and the SWO slots stay as they are.
void ARMD_initDefaults(ARMDRecord *record);
