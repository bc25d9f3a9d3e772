#include "ARMDMemoryDefaults.h"

#include "ARMDAdapterDefaults.h"
#include "ARMDDebugPortDefaults.h"

#include <vector>

namespace ARMDMemoryDefaults {
namespace {

using R = ARMDRecord;
using namespace ARMDDebugPortDefaults;

constexpr unsigned MEMAP_TAR = 4, MEMAP_DRW = 12;
enum : unsigned { CSW_BYTE = 16, CSW_HALFWORD = 17, CSW_WORD = 18, CSW_WORD_FIXED = 2 };
constexpr uint32_t STICKYCMP = 0x10;

// The DRW bit position of an element at an address: little-endian lanes, or big-endian ones
// with the configuration's flag.
template <typename T>
unsigned laneShift(const R *r, uint32_t address)
{
    const bool big = r->configFlags & ARMDConfigBigEndian;
    if (sizeof(T) == 1)
        return big ? 8 * (3 - (address & 3)) : 8 * (address & 3);
    if (sizeof(T) == 2)
        return ((address & 2) != 0) != big ? 16 : 0;
    return 0;
}

template <typename T>
constexpr unsigned cswCode()
{
    return sizeof(T) == 1 ? CSW_BYTE : sizeof(T) == 2 ? CSW_HALFWORD : CSW_WORD;
}

// Elements from address up to the next TAR page, at most left.
template <typename T>
unsigned runLength(uint32_t address, unsigned left)
{
    const unsigned toPage = (tarPage - (address & (tarPage - 1))) / sizeof(T);
    return left < toPage ? left : toPage;
}

int finish(R *r, unsigned done) { return r->ARMD_checkStickyError(r) ? -1 : int(done); }

// A size set-up that failed may have left a sticky error behind: clear it with the failure.
int setSize(R *r, unsigned code)
{
    if (r->ARMD_setCSWSize(r, code))
        return 1;
    r->ARMD_checkStickyError(r);
    return 0;
}

template <typename T>
int apWrite(R *r, uint32_t addr, unsigned count, const T *data)
{
    if (!setSize(r, cswCode<T>()))
        return -1;
    uint32_t address = addr & ~uint32_t(sizeof(T) - 1);
    unsigned done = 0;
    while (done < count) {
        const unsigned run = runLength<T>(address, count - done);
        if (!r->ARMD_writeDPAP(r, MEMAP_TAR, address))
            break;
        unsigned i = 0;
        for (; i < run; ++i, address += sizeof(T)) {
            if (!r->ARMD_writeDPAP(r, MEMAP_DRW, uint32_t(data[done]) << laneShift<T>(r, address)))
                break;
            ++done;
        }
        if (i < run)
            break;
    }
    return finish(r, done);
}

template <typename T>
int apRead(R *r, uint32_t addr, unsigned count, T *data)
{
    if (!setSize(r, cswCode<T>()))
        return -1;
    uint32_t address = addr & ~uint32_t(sizeof(T) - 1);
    unsigned done = 0;
    bool failed = false;
    while (done < count && !failed) {
        const unsigned run = runLength<T>(address, count - done);
        if (!r->ARMD_writeDPAP(r, MEMAP_TAR, address) || !r->ARMD_readDPAP(r, MEMAP_DRW, ReadPosted, nullptr))
            break;
        // Each read answers the previous one; the run's last element comes from RDBUFF.
        for (unsigned i = 0; i < run && !failed; ++i, address += sizeof(T)) {
            uint32_t v = 0;
            const bool last = i + 1 == run;
            if (last)
                r->ARMD_selectAPAccess(r, 0);
            failed = !r->ARMD_readDPAP(r, last ? DP_RDBUFF : MEMAP_DRW, ReadPipelined, &v);
            if (last)
                r->ARMD_selectAPAccess(r, 1);
            if (!failed)
                data[done++] = T(v >> laneShift<T>(r, address));
        }
    }
    return finish(r, done);
}

// --- Cortex-M --------------------------------------------------------------------------------

int writeWord(R *r, uint32_t address, uint32_t value) { return r->ARMD_apWriteWords(r, address, 1, &value) == 1; }
int readWord(R *r, uint32_t address, uint32_t *value) { return r->ARMD_apReadWords(r, address, 1, value) == 1; }

int waitRegisterReady(R *r)
{
    for (int i = 0; i < 11; ++i) {
        uint32_t dhcsr = 0;
        if (readWord(r, DHCSR, &dhcsr) && (dhcsr & S_REGRDY))
            return 1;
    }
    return 0;
}

// --- Cores driven by instructions ------------------------------------------------------------

// The instruction words of one instruction set for the register and memory sequences.
struct InstructionWords {
    uint32_t toDTRTX, fromDTRRX, registerShift;  // MCR to DTRTX / MRC from DTRRX + (n << shift)
    uint32_t readPC, readCPSR, readSPSR, bankedMRS;  // each into r0; bankedMRS 0 = none
    uint32_t storeByte, loadByte, storeHalf, loadHalf;
};
const InstructionWords armWords{0xEE000E15, 0xEE100E15, 12, 0xE1A0000F, 0xE10F0000, 0xE14F0000,
                                0xE10E0300, 0xE4C01001, 0xE4D01001, 0xE0C010B2, 0xE0D010B2};
const InstructionWords arm11Words{0xEE000E15, 0xEE100E15, 12, 0xE1A0000F, 0xE10F0000, 0xE14F0000,
                                  0, 0xE4C01001, 0xE4D01001, 0xE0C010B2, 0xE0D010B2};
const InstructionWords thumbWords{0x0E15EE00, 0x0E15EE10, 28, 0x0F35EE74, 0x0F15EE74, 0x8000F3FF,
                                  0x8030F3EE, 0x1B01F800, 0x1B01F810, 0x1B02F820, 0x1B02F830};

// How one debug unit runs an instruction and moves a core register.
struct CoreAccess {
    const InstructionWords &words;
    int (*execute)(R *, uint32_t instruction);
    int (*readRegister)(R *, unsigned reg, uint32_t *value);
    int (*writeRegister)(R *, unsigned reg, uint32_t value);
};

int readCoreRegisters(R *r, const CoreAccess &core, unsigned mask, uint32_t *values)
{
    for (unsigned n = 0; n < 15; ++n)
        if ((mask & (1u << n)) && !core.readRegister(r, n, &values[n]))
            return -1;
    struct Special {
        unsigned bit;
        uint32_t instruction;
        unsigned into;
    } specials[] = {{15, core.words.readPC, 15}, {16, core.words.readCPSR, 16},
                    {17, core.words.readSPSR, 17}, {18, core.words.bankedMRS, 0}};
    for (const Special &s : specials) {
        if (!(mask & (1u << s.bit)) || !s.instruction)
            continue;
        if (!core.execute(r, s.instruction) || !core.readRegister(r, 0, &values[s.into]))
            return -1;
    }
    return 1;
}

template <typename T>
int writeSmall(R *r, const CoreAccess &core, uint32_t addr, unsigned count, const T *data)
{
    const uint32_t store = sizeof(T) == 1 ? core.words.storeByte : core.words.storeHalf;
    if (!core.writeRegister(r, 0, addr))
        return -1;
    for (unsigned i = 0; i < count; ++i)
        if (!core.writeRegister(r, 1, data[i]) || !core.execute(r, store))
            return -1;
    return int(count);
}

template <typename T>
int readSmall(R *r, const CoreAccess &core, uint32_t addr, unsigned count, T *data)
{
    const uint32_t load = sizeof(T) == 1 ? core.words.loadByte : core.words.loadHalf;
    if (!core.writeRegister(r, 0, addr))
        return -1;
    for (unsigned i = 0; i < count; ++i) {
        uint32_t v = 0;
        if (!core.execute(r, load) || !core.readRegister(r, 1, &v))
            return -1;
        data[i] = T(v);
    }
    return int(count);
}

// ARMv7-A/R and ARMv8-A through the banked window of the debug unit's AP: DTRRX 0, ITR 4,
// DSCR 8, DTRTX 12.
enum : unsigned { DTRRX = 0, ITR = 4, DSCR = 8, DTRTX = 12 };
constexpr uint32_t DSCR_MODES = 0x300000, DSCR_STALL = 0x100000, DSCR_FAST = 0x200000;
constexpr uint32_t DSCR_MEMORY_ACCESS = 0x100000;

int itr(R *r, uint32_t instruction) { return r->ARMD_writeDPAP(r, ITR, instruction); }
int readDTRTX(R *r, uint32_t *value) { return r->ARMD_readAPRepeated(r, DTRTX, 1, value) == 1; }
int setDSCR(R *r, uint32_t clear, uint32_t set)
{
    uint32_t dscr = 0;
    return r->ARMD_readAPRepeated(r, DSCR, 1, &dscr) == 1 && r->ARMD_writeDPAP(r, DSCR, (dscr & ~clear) | set);
}

template <const InstructionWords &W>
int bankedRead(R *r, unsigned reg, uint32_t *value)
{
    return itr(r, W.toDTRTX + (reg << W.registerShift)) && readDTRTX(r, value);
}
template <const InstructionWords &W>
int bankedWrite(R *r, unsigned reg, uint32_t value)
{
    return r->ARMD_writeDPAP(r, DTRRX, value) && itr(r, W.fromDTRRX + (reg << W.registerShift));
}

const CoreAccess v7Core{armWords, itr, bankedRead<armWords>, bankedWrite<armWords>};
const CoreAccess v8Core{thumbWords, itr, bankedRead<thumbWords>, bankedWrite<thumbWords>};

enum : uint32_t {
    STC_INC = 0xECA05E01, STC = 0xECA05E00, LDC_INC = 0xECB05E01, LDC = 0xECB05E00,
    T2_STR = 0x1B04F840, T2_LDR = 0x1B04F850
};

int v7ReadCoreRegister(R *r, unsigned reg, uint32_t *value) { return v7Core.readRegister(r, reg, value); }
int v7WriteCoreRegister(R *r, unsigned reg, uint32_t value) { return v7Core.writeRegister(r, reg, value); }
int v7WriteBytes(R *r, uint32_t a, unsigned n, const uint8_t *d) { return writeSmall(r, v7Core, a, n, d); }
int v7ReadBytes(R *r, uint32_t a, unsigned n, uint8_t *d) { return readSmall(r, v7Core, a, n, d); }
int v7WriteHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d) { return writeSmall(r, v7Core, a, n, d); }
int v7ReadHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d) { return readSmall(r, v7Core, a, n, d); }

int v7WriteWords(R *r, uint32_t addr, unsigned count, const uint32_t *data)
{
    if (!count)
        return 0;
    if (!v7WriteCoreRegister(r, 0, addr))
        return -1;
    if (count == 1)
        return r->ARMD_writeDPAP(r, DTRRX, data[0]) && itr(r, STC) ? 1 : -1;
    // In fast mode every DTRRX write runs the STC again.
    if (!setDSCR(r, DSCR_MODES, DSCR_FAST) || !itr(r, STC_INC))
        return -1;
    const int written = r->ARMD_writeAPRepeated(r, DTRRX, count, data);
    if (!setDSCR(r, DSCR_MODES, DSCR_STALL) || written != int(count))
        return -1;
    return int(count);
}

int v7ReadWords(R *r, uint32_t addr, unsigned count, uint32_t *data)
{
    if (!count)
        return 0;
    if (!v7WriteCoreRegister(r, 0, addr))
        return -1;
    if (count == 1)
        return itr(r, LDC) && readDTRTX(r, data) ? 1 : -1;
    if (!itr(r, LDC_INC) || !setDSCR(r, DSCR_MODES, DSCR_FAST))
        return -1;
    const int read = r->ARMD_readAPRepeated(r, DTRTX, count - 1, data);
    if (!setDSCR(r, DSCR_MODES, DSCR_STALL) || read != int(count - 1) || !readDTRTX(r, data + count - 1))
        return -1;
    return int(count);
}

// --- ARM11 -----------------------------------------------------------------------------------

enum : unsigned { ARM11_EXTEST = 0, ARM11_INTEST = 12, ARM11_ITRSEL = 29 };
constexpr unsigned itrBits = 33, dtrBits = 34;
// The ready polls have no bound of their own on the wire; this many scans without it fail.
constexpr unsigned readyPolls = 1000;

using ARMDAdapterDefaults::ShiftIdleAfterEach;
using ARMDAdapterDefaults::ShiftIR;

void arm11IR(R *r, unsigned instruction)
{
    uint8_t buf[1] = {};
    ARMD_setBits(buf, instruction, 0, 4);
    r->ARMD_shiftInOut2(r, 5, 1, buf, nullptr, ShiftIR);
}

void arm11LoadITR(R *r, uint32_t instruction, bool execute)
{
    arm11IR(r, ARM11_ITRSEL);
    uint8_t buf[5] = {};
    ARMD_setBits(buf, instruction, 0, 31);
    r->ARMD_shiftInOut2(r, itrBits, 1, buf, nullptr, execute ? unsigned(ShiftIdleAfterEach) : 0u);
}

// Scans of bits bits until bit 32 (ready) is set; value gets bits 0 to 31 of that scan.
int arm11PollReady(R *r, unsigned bits, uint32_t *value)
{
    uint8_t buf[5];
    for (unsigned i = 0; i < readyPolls; ++i) {
        r->ARMD_shiftInOut2(r, bits, 1, nullptr, buf, 0);
        if (ARMD_bit(buf, 32)) {
            if (value)
                *value = ARMD_getBits(buf, 0, 31);
            return 1;
        }
    }
    return 0;
}

int arm11ExecuteInstruction(R *r, uint32_t instruction)
{
    arm11LoadITR(r, instruction, true);
    return arm11PollReady(r, itrBits, nullptr);
}

int arm11ReadCoreRegister(R *r, unsigned reg, uint32_t *value)
{
    arm11LoadITR(r, armWords.toDTRTX + (reg << 12), true);
    arm11IR(r, ARM11_INTEST);
    return arm11PollReady(r, dtrBits, value);
}

// The MRC waits in the ITR while the word goes into the DTR; the Run-Test/Idle clock after that
// scan issues it. The ready polls read: a scan in EXTEST would write the DTR again.
int arm11WriteCoreRegister(R *r, unsigned reg, uint32_t value)
{
    arm11LoadITR(r, armWords.fromDTRRX + (reg << 12), false);
    arm11IR(r, ARM11_EXTEST);
    uint8_t buf[5] = {};
    ARMD_setBits(buf, value, 0, 31);
    r->ARMD_shiftInOut2(r, dtrBits, 1, buf, nullptr, ShiftIdleAfterEach);
    arm11IR(r, ARM11_INTEST);
    return arm11PollReady(r, dtrBits, nullptr);
}

const CoreAccess arm11Core{arm11Words, arm11ExecuteInstruction, arm11ReadCoreRegister, arm11WriteCoreRegister};

int arm11ReadCoreRegisters(R *r, unsigned mask, uint32_t *values) { return readCoreRegisters(r, arm11Core, mask, values); }
int arm11WriteBytes(R *r, uint32_t a, unsigned n, const uint8_t *d) { return writeSmall(r, arm11Core, a, n, d); }
int arm11ReadBytes(R *r, uint32_t a, unsigned n, uint8_t *d) { return readSmall(r, arm11Core, a, n, d); }
int arm11WriteHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d) { return writeSmall(r, arm11Core, a, n, d); }
int arm11ReadHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d) { return readSmall(r, arm11Core, a, n, d); }

// Scans of one batch: as many 34-bit scans as one shift may carry (at least one).
unsigned arm11Batch(R *r)
{
    const unsigned batch = r->ARMD_maxScanBits(r) / dtrBits;
    return batch ? batch : 1;
}

int arm11WriteWords(R *r, uint32_t addr, unsigned count, const uint32_t *data)
{
    if (!arm11WriteCoreRegister(r, 0, addr & ~3u))
        return -1;
    arm11LoadITR(r, STC_INC, false);
    arm11IR(r, ARM11_EXTEST);
    const unsigned batch = arm11Batch(r);
    std::vector<uint8_t> buf((batch * dtrBits + 7) / 8);
    for (unsigned done = 0; done < count;) {
        const unsigned n = count - done < batch ? count - done : batch;
        std::fill(buf.begin(), buf.end(), 0);
        for (unsigned i = 0; i < n; ++i)
            ARMD_setBits(buf.data(), data[done + i], int(i * dtrBits), int(i * dtrBits + 31));
        r->ARMD_shiftInOut2(r, dtrBits, n, buf.data(), nullptr, ShiftIdleAfterEach);
        done += n;
    }
    return int(count);
}

int arm11ReadWords(R *r, uint32_t addr, unsigned count, uint32_t *data)
{
    if (!count)
        return 0;
    if (!arm11WriteCoreRegister(r, 0, addr & ~3u))
        return -1;
    arm11LoadITR(r, LDC_INC, true);
    arm11IR(r, ARM11_INTEST);
    const unsigned batch = arm11Batch(r);
    std::vector<uint8_t> buf((batch * dtrBits + 7) / 8);
    // Every scan but the last passes Run-Test/Idle, which runs the LDC for the next word.
    for (unsigned done = 0; done < count;) {
        const unsigned left = count - done;
        const bool last = left <= batch;
        const unsigned n = last ? left : batch;
        if (last && n > 1)
            r->ARMD_shiftInOut2(r, dtrBits, n - 1, nullptr, buf.data(), ShiftIdleAfterEach);
        else if (!last)
            r->ARMD_shiftInOut2(r, dtrBits, n, nullptr, buf.data(), ShiftIdleAfterEach);
        const unsigned streamed = last ? n - 1 : n;
        for (unsigned i = 0; i < streamed; ++i)
            data[done + i] = ARMD_getBits(buf.data(), int(i * dtrBits), int(i * dtrBits + 31));
        done += streamed;
        if (last) {
            r->ARMD_shiftInOut2(r, dtrBits, 1, nullptr, buf.data(), 0);
            data[done++] = ARMD_getBits(buf.data(), 0, 31);
        }
    }
    return int(count);
}

} // namespace

int apWriteBytes(R *r, uint32_t a, unsigned n, const uint8_t *d) { return apWrite(r, a, n, d); }
int apReadBytes(R *r, uint32_t a, unsigned n, uint8_t *d) { return apRead(r, a, n, d); }
int apWriteHalfWords(R *r, uint32_t a, unsigned n, const uint16_t *d) { return apWrite(r, a, n, d); }
int apReadHalfWords(R *r, uint32_t a, unsigned n, uint16_t *d) { return apRead(r, a, n, d); }
int apWriteWords(R *r, uint32_t a, unsigned n, const uint32_t *d) { return apWrite(r, a, n, d); }
int apReadWords(R *r, uint32_t a, unsigned n, uint32_t *d) { return apRead(r, a, n, d); }

int readAPRepeated(R *r, unsigned reg, unsigned count, uint32_t *values)
{
    unsigned done = 0;
    if (count && r->ARMD_readDPAP(r, reg, ReadPosted, nullptr)) {
        while (count - done > 1 && r->ARMD_readDPAP(r, reg, ReadPipelined, &values[done]))
            ++done;
        if (count - done == 1) {
            r->ARMD_selectAPAccess(r, 0);
            if (r->ARMD_readDPAP(r, DP_RDBUFF, ReadPipelined, &values[done]))
                ++done;
            r->ARMD_selectAPAccess(r, 1);
        }
    }
    return finish(r, done);
}

int writeAPRepeated(R *r, unsigned reg, unsigned count, const uint32_t *values)
{
    for (unsigned i = 0; i < count; ++i)
        if (!r->ARMD_writeDPAP(r, reg, values[i]))
            return int(i);
    return int(count);
}

int apReadWordsFixed(R *r, uint32_t addr, unsigned count, uint32_t *data)
{
    if (!setSize(r, CSW_WORD_FIXED) || !r->ARMD_writeDPAP(r, MEMAP_TAR, addr))
        return 0;
    return r->ARMD_readAPRepeated(r, MEMAP_DRW, count, data);
}

int apVerifyWords(R *r, uint32_t addr, unsigned count, const uint32_t *expected)
{
    if (!setSize(r, CSW_WORD))
        return 0;
    uint32_t c = 0, e = 0;
    r->ARMD_selectAPAccess(r, 0);
    r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, &c);
    uint32_t address = addr & ~3u;
    unsigned done = 0;
    bool failed = false;
    while (done < count && !failed) {
        const unsigned run = runLength<uint32_t>(address, count - done);
        r->ARMD_selectAPAccess(r, 1);
        r->ARMD_writeDPAP(r, MEMAP_TAR, address);
        r->ARMD_selectAPAccess(r, 0);
        r->ARMD_writeDPAP(r, DP_CTRLSTAT, (c & ~0xF0Cu) | 0xF04u);  // pushed verify, all lanes
        r->ARMD_selectAPAccess(r, 1);
        for (unsigned i = 0; i < run && !failed; ++i, ++done)
            failed = !r->ARMD_writeDPAP(r, MEMAP_DRW, expected[done]);
        address += run * 4;
        r->ARMD_selectAPAccess(r, 0);
        r->ARMD_writeDPAP(r, DP_CTRLSTAT, c & 0xFC000000u);
    }
    r->ARMD_selectAPAccess(r, 0);
    r->ARMD_readDPAP(r, DP_CTRLSTAT, ReadComplete, &e);
    if ((r->configFlags & ARMDConfigSWD) && (e & STICKYCMP))
        r->ARMD_writeDPAP(r, DP_ABORT, 0x12);
    r->ARMD_writeDPAP(r, DP_CTRLSTAT, (e & 0xFC000000u) | STICKYCMP);
    r->ARMD_selectAPAccess(r, 1);
    if (r->ARMD_checkStickyError(r))
        return 0;
    return (e & STICKYCMP) ? 0 : 1;
}

int cmReadRegister(R *r, unsigned reg, uint32_t *value)
{
    return writeWord(r, DCRSR, reg) && waitRegisterReady(r) && readWord(r, DCRDR, value);
}

int cmWriteRegister(R *r, unsigned reg, uint32_t value)
{
    return writeWord(r, DCRDR, value) && writeWord(r, DCRSR, reg | REGWnR) && waitRegisterReady(r);
}

int cmReadRegisters(R *r, uint32_t *values)
{
    for (unsigned i = 0; i < cortexMRegisterCount; ++i)
        if (!r->ARMD_cmReadRegister(r, cortexMRegisterNumber(i), &values[i]))
            return 0;
    return 1;
}

int cmRestoreRegisters(R *r, const uint32_t *values, int step)
{
    for (unsigned i = 0; i < cortexMRegisterCount; ++i)
        if (!r->ARMD_cmWriteRegister(r, cortexMRegisterNumber(i), values[i]))
            return 0;
    return writeWord(r, DHCSR, step ? DHCSR_STEP : DHCSR_RUN);
}

int v7ReadCoreRegisters(R *r, unsigned mask, uint32_t *values) { return readCoreRegisters(r, v7Core, mask, values); }

void install(R *r)
{
    r->ARMD_apWriteBytes = apWriteBytes;
    r->ARMD_apReadBytes = apReadBytes;
    r->ARMD_apWriteHalfWords = apWriteHalfWords;
    r->ARMD_apReadHalfWords = apReadHalfWords;
    r->ARMD_apWriteWords = apWriteWords;
    r->ARMD_apReadWords = apReadWords;
    r->ARMD_apReadWordsFixed = apReadWordsFixed;
    r->ARMD_apVerifyWords = apVerifyWords;
    r->ARMD_cmReadRegisters = cmReadRegisters;
    r->ARMD_cmRestoreRegisters = cmRestoreRegisters;
    r->ARMD_readAPRepeated = readAPRepeated;
    r->ARMD_writeAPRepeated = writeAPRepeated;
    r->ARMD_v7ReadCoreRegisters = v7ReadCoreRegisters;
    r->ARMD_cmReadRegister = cmReadRegister;
    r->ARMD_cmWriteRegister = cmWriteRegister;
    r->ARMD_v7ReadCoreRegister = v7ReadCoreRegister;
    r->ARMD_v7WriteCoreRegister = v7WriteCoreRegister;
    r->ARMD_v7WriteBytes = v7WriteBytes;
    r->ARMD_v7ReadBytes = v7ReadBytes;
    r->ARMD_v7WriteHalfWords = v7WriteHalfWords;
    r->ARMD_v7ReadHalfWords = v7ReadHalfWords;
    r->ARMD_v7WriteWords = v7WriteWords;
    r->ARMD_v7ReadWords = v7ReadWords;
    r->ARMD_arm11ExecuteInstruction = arm11ExecuteInstruction;
    r->ARMD_arm11ReadCoreRegister = arm11ReadCoreRegister;
    r->ARMD_arm11WriteCoreRegister = arm11WriteCoreRegister;
    r->ARMD_arm11ReadCoreRegisters = arm11ReadCoreRegisters;
    r->ARMD_arm11WriteBytes = arm11WriteBytes;
    r->ARMD_arm11ReadBytes = arm11ReadBytes;
    r->ARMD_arm11WriteHalfWords = arm11WriteHalfWords;
    r->ARMD_arm11ReadHalfWords = arm11ReadHalfWords;
    r->ARMD_arm11WriteWords = arm11WriteWords;
    r->ARMD_arm11ReadWords = arm11ReadWords;
}

} // namespace ARMDMemoryDefaults

using namespace ARMDMemoryDefaults;

int ARMD_v8ReadCoreRegister(ARMDRecord *r, unsigned reg, uint32_t *value) { return v8Core.readRegister(r, reg, value); }
int ARMD_v8WriteCoreRegister(ARMDRecord *r, unsigned reg, uint32_t value) { return v8Core.writeRegister(r, reg, value); }
int ARMD_v8ReadCoreRegisters(ARMDRecord *r, unsigned mask, uint32_t *values)
{
    return readCoreRegisters(r, v8Core, mask, values);
}
int ARMD_v8WriteBytes(ARMDRecord *r, uint32_t a, unsigned n, const uint8_t *d) { return writeSmall(r, v8Core, a, n, d); }
int ARMD_v8ReadBytes(ARMDRecord *r, uint32_t a, unsigned n, uint8_t *d) { return readSmall(r, v8Core, a, n, d); }
int ARMD_v8WriteHalfWords(ARMDRecord *r, uint32_t a, unsigned n, const uint16_t *d) { return writeSmall(r, v8Core, a, n, d); }
int ARMD_v8ReadHalfWords(ARMDRecord *r, uint32_t a, unsigned n, uint16_t *d) { return readSmall(r, v8Core, a, n, d); }

int ARMD_v8WriteWords(ARMDRecord *r, uint32_t addr, unsigned count, const uint32_t *data)
{
    if (!count)
        return 0;
    if (!ARMD_v8WriteCoreRegister(r, 0, addr))
        return -1;
    if (count == 1)
        return ARMD_v8WriteCoreRegister(r, 1, data[0]) && itr(r, T2_STR) ? 1 : -1;
    // In memory-access mode every DTRRX write stores a word at r0 and advances it.
    if (!setDSCR(r, 0, DSCR_MEMORY_ACCESS))
        return -1;
    const int written = r->ARMD_writeAPRepeated(r, DTRRX, count, data);
    if (!setDSCR(r, DSCR_MEMORY_ACCESS, 0) || written != int(count))
        return -1;
    return int(count);
}

int ARMD_v8ReadWords(ARMDRecord *r, uint32_t addr, unsigned count, uint32_t *data)
{
    if (!count)
        return 0;
    if (!ARMD_v8WriteCoreRegister(r, 0, addr))
        return -1;
    if (count == 1)
        return itr(r, T2_LDR) && ARMD_v8ReadCoreRegister(r, 1, data) ? 1 : -1;
    // In memory-access mode a DTRTX read loads the next word: the first read only starts the run.
    uint32_t first;
    if (!setDSCR(r, 0, DSCR_MEMORY_ACCESS) || !readDTRTX(r, &first))
        return -1;
    const int read = r->ARMD_readAPRepeated(r, DTRTX, count - 1, data);
    if (!setDSCR(r, DSCR_MEMORY_ACCESS, 0) || read != int(count - 1) || !readDTRTX(r, data + count - 1))
        return -1;
    return int(count);
}
