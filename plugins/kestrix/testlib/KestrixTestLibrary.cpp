// The test build of the Kestrix host library: every function the plug-in binds, answered over the
// emulated board that the test process exports, or else a board server's. Built twice; the
// partial copy lacks a few functions, for the plug-in's missing-function path.
#include "KestrixArmFunctions.h"
#include "KestrixBoardForwarding.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#define KESTRIX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr uint32_t DHCSR = 0xE000EDF0, DEMCR = 0xE000EDFC, AIRCR = 0xE000ED0C, DFSR = 0xE000ED30,
                   CPUID = 0xE000ED00, FP_CTRL = 0xE0002000, FP_COMP0 = 0xE0002008, DWT_CTRL = 0xE0001000,
                   DWT_COMP0 = 0xE0001020;
constexpr uint32_t DebugKey = 0xA05F0000, C_DEBUGEN = 1, C_HALT = 2, C_STEP = 4, S_HALT = 1u << 17;
constexpr unsigned serialNumber = 174300001;

struct State {
    EmulatedKestrixBoard *board = nullptr;
    KestrixLogFunction log = nullptr, error = nullptr;
    bool open = false, connected = false;
    uint32_t dpidr = 0, select = 0;
    unsigned speed = 4000;
    bool codeUsed[16] = {};
    bool dataUsed[8] = {};
} state;

EmulatedKestrixBoard *board()
{
    return state.open && state.connected ? state.board : nullptr;
}

// A program that is not a test reaches the board server the environment names.
EmulatedKestrixBoard *attachedBoard()
{
    auto lookup = reinterpret_cast<EmulatedKestrixBoardFunction>(dlsym(RTLD_DEFAULT, "quenmarkEmulatedKestrixBoard"));
    if (EmulatedKestrixBoard *local = lookup ? lookup() : nullptr)
        return local;
    static RemoteKestrixBoard remote;
    return remote.available() ? &remote : nullptr;
}

bool read32(uint32_t address, uint32_t &value)
{
    uint8_t bytes[4];
    if (!board() || !state.board->readMemory(address, 4, bytes))
        return false;
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

bool write32(uint32_t address, uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    return board() && state.board->writeMemory(address, 4, bytes);
}

bool halted()
{
    uint32_t dhcsr = 0;
    return read32(DHCSR, dhcsr) && (dhcsr & S_HALT);
}

bool waitForHalt()
{
    for (int i = 0; i < 1000; ++i) {
        if (halted())
            return true;
        state.board->idle();
    }
    return false;
}

// The registers the test board keeps: the DCRSR selectors up to CONTROL; others read as 0.
bool coreRegister(unsigned reg)
{
    return reg <= 20 && reg != 19;
}

} // namespace

// The wire the last opening selected, -1 for none.
int selectedInterface = -1;

KESTRIX_EXPORT const char *KESTRIXARM_OpenEx(KestrixLogFunction log, KestrixLogFunction error)
{
    state.board = attachedBoard();
    if (!state.board)
        return "No Kestrix is connected to this host";
    state.log = log;
    state.error = error;
    state.open = true;
    selectedInterface = -1;
    if (log)
        log("Kestrix test library opened");
    return nullptr;
}

KESTRIX_EXPORT void KESTRIXARM_Close() { state.open = state.connected = false; }
KESTRIX_EXPORT char KESTRIXARM_IsOpen() { return state.open; }
KESTRIX_EXPORT void KESTRIXARM_SetLogFile(const char *) {}
KESTRIX_EXPORT int KESTRIXARM_EMU_SelectByUSBSN(unsigned serial) { return serial == serialNumber ? 0 : -1; }
KESTRIX_EXPORT int KESTRIXARM_SelectIP(const char *, int) { return -1; }
KESTRIX_EXPORT int KESTRIXARM_EMU_SelectIPBySN(unsigned) { return -1; }

// The functions that fail while a test names them (blank-separated), as a probe that lost its
// target answers them.
namespace {
std::string failingCalls;

bool failing(const char *function)
{
    return (" " + failingCalls + " ").find(" " + std::string(function) + " ") != std::string::npos;
}
} // namespace

KESTRIX_EXPORT void kestrixTestFailCalls(const char *functions) { failingCalls = functions; }

// The command strings in the order they came, for the tests to read back.
std::string commandLog;

KESTRIX_EXPORT const char *kestrixTestCommands() { return commandLog.c_str(); }

KESTRIX_EXPORT int KESTRIXARM_ExecCommand(const char *command, char *error, int size)
{
    commandLog += std::string(command ? command : "") + "\n";
    if (error && size > 0)
        error[0] = 0;
    return 0;
}

KESTRIX_EXPORT unsigned KESTRIXARM_GetEmuCaps() { return 0x8 | 0x2000 | 0x20000; }

KESTRIX_EXPORT void KESTRIXARM_GetFirmwareString(char *text, int size)
{
    std::snprintf(text, size_t(size), "Kestrix test build V8 compiled Dec 28 2026");
}

KESTRIX_EXPORT int KESTRIXARM_GetDLLVersion() { return 78201; }
KESTRIX_EXPORT int KESTRIXARM_GetHardwareVersion() { return 80000; }

KESTRIX_EXPORT int KESTRIXARM_GetHWStatus(KestrixHardwareStatus *status)
{
    std::memset(status, 0, sizeof *status);
    status->targetVoltage = 3050;
    return 0;
}

KESTRIX_EXPORT int KESTRIXARM_GetSN() { return int(serialNumber); }

KESTRIX_EXPORT int KESTRIXARM_EMU_GetList(int, KestrixProbeRecord *records, int maximum)
{
    if (!attachedBoard() || maximum < 1)
        return 0;
    std::memset(records, 0, sizeof *records);
    records[0].serialNumber = serialNumber;
    records[0].connection = 1;
    return 1;
}

KESTRIX_EXPORT int KESTRIXARM_Connect()
{
    if (!state.open || !state.board->connect(state.dpidr))
        return -1;
    state.connected = true;
    // A core behind its own debug TAP has no debug halting control register on a memory port.
    return write32(DHCSR, DebugKey | C_DEBUGEN) || state.board->jtagWired() ? 0 : -1;
}

KESTRIX_EXPORT void KESTRIXARM_SetSpeed(unsigned kHz) { state.speed = kHz; }
KESTRIX_EXPORT unsigned KESTRIXARM_GetSpeed() { return state.speed; }

KESTRIX_EXPORT int KESTRIXARM_TIF_GetAvailable(unsigned *mask)
{
    *mask = 2;
    return 0;
}

KESTRIX_EXPORT int kestrixTestInterface() { return selectedInterface; }
KESTRIX_EXPORT int KESTRIXARM_TIF_Select(int interface) { return selectedInterface = interface, 0; }
KESTRIX_EXPORT void KESTRIXARM_ConfigJTAG(int, int) {}
KESTRIX_EXPORT int KESTRIXARM_SetEndian(int) { return 0; }

// The library knows the Cortex-M cores by name, with a flash of its own.
KESTRIX_EXPORT int KESTRIXARM_DEVICE_GetIndex(const char *name)
{
    return name && std::strncmp(name, "Cortex-M", 8) == 0 ? 1 : 0;
}

KESTRIX_EXPORT int KESTRIXARM_DEVICE_GetInfo(int index, void *record)
{
    const uint32_t flash = index == 1 ? 0x400000 : 0;
    std::memcpy(static_cast<uint8_t *>(record) + 32, &flash, 4);
    return 0;
}

KESTRIX_EXPORT unsigned KESTRIXARM_GetId() { return state.dpidr; }

KESTRIX_EXPORT int KESTRIXARM_GetDebugInfo(unsigned index, unsigned *value)
{
    if (index != 270)
        return -1;
    *value = 0;
    return 0;
}

KESTRIX_EXPORT int KESTRIXARM_SWO_Control(unsigned, void *) { return 0; }

KESTRIX_EXPORT unsigned KESTRIXARM_CORE_GetFound()
{
    uint32_t cpuid = 0;
    if (!read32(CPUID, cpuid))
        return 0;
    switch (cpuid >> 4 & 0xFFF) {
    case 0xC20: case 0xC60: return 0x060000FF;
    case 0xC23: return 0x030000FF;
    case 0xC24: return 0x0E0000FF;
    case 0xC27: return 0x0E0100FF;
    case 0xD21: return 0x0E0200FF;
    default: return 0;
    }
}

KESTRIX_EXPORT char KESTRIXARM_IsConnected() { return state.connected ? 1 : 0; }
KESTRIX_EXPORT char KESTRIXARM_IsHalted() { return board() ? (halted() ? 1 : 0) : char(-1); }

KESTRIX_EXPORT char KESTRIXARM_Halt()
{
    if (!write32(DHCSR, DebugKey | C_DEBUGEN | C_HALT))
        return 1;
    return waitForHalt() ? 0 : 1;
}

KESTRIX_EXPORT void KESTRIXARM_GoEx(unsigned, unsigned) { write32(DHCSR, DebugKey | C_DEBUGEN); }

KESTRIX_EXPORT char KESTRIXARM_Step()
{
    if (!write32(DHCSR, DebugKey | C_DEBUGEN | C_STEP))
        return 1;
    return waitForHalt() ? 0 : 1;
}

KESTRIX_EXPORT int KESTRIXARM_Reset()
{
    uint32_t demcr = 0;
    if (!read32(DEMCR, demcr) || !write32(DEMCR, demcr | 1) || !write32(AIRCR, 0x05FA0004))
        return -1;
    const bool stopped = waitForHalt();
    write32(DEMCR, demcr);
    return stopped ? 0 : -1;
}

KESTRIX_EXPORT void KESTRIXARM_SetResetDelay(int) {}
KESTRIX_EXPORT void KESTRIXARM_SetResetType(int) {}
KESTRIX_EXPORT void KESTRIXARM_SetRESET() {}
KESTRIX_EXPORT void KESTRIXARM_ClrRESET() {}

// Registers the board does not keep hold what was last written to them, 0 before that.
std::map<unsigned, unsigned> otherRegisters;
std::map<unsigned, uint64_t> wideRegisters;
KESTRIX_EXPORT unsigned kestrixTestRegister(unsigned reg) { return otherRegisters[reg]; }
KESTRIX_EXPORT uint64_t kestrixTestWideRegister(unsigned reg) { return wideRegisters[reg]; }

bool readRegister(unsigned reg, unsigned &value)
{
    value = 0;
    if (!board())
        return false;
    if (!coreRegister(reg))
        return value = otherRegisters[reg], true;
    return state.board->readCoreRegister(reg, value);
}

bool writeRegister(unsigned reg, unsigned value)
{
    if (!board())
        return false;
    if (!coreRegister(reg))
        return otherRegisters[reg] = value, true;
    return state.board->writeCoreRegister(reg, value);
}

KESTRIX_EXPORT unsigned KESTRIXARM_ReadReg(unsigned reg)
{
    uint32_t value = 0;
    readRegister(reg, value);
    return value;
}

KESTRIX_EXPORT char KESTRIXARM_WriteReg(unsigned reg, unsigned value) { return writeRegister(reg, value) ? 0 : 1; }

KESTRIX_EXPORT int KESTRIXARM_ReadRegs(const unsigned *regs, unsigned *data, uint8_t *, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        if (!readRegister(regs[i], data[i]))
            return -1;
    return 0;
}

KESTRIX_EXPORT int KESTRIXARM_WriteRegs(const unsigned *regs, const unsigned *data, uint8_t *, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        if (!writeRegister(regs[i], data[i]))
            return -1;
    return 0;
}

KESTRIX_EXPORT int KESTRIX_ReadRegs_64(const unsigned *regs, uint64_t *data, uint8_t *, unsigned count)
{
    if (failing("KESTRIX_ReadRegs_64"))
        return -1;
    for (unsigned i = 0; i < count; ++i)
        data[i] = wideRegisters[regs[i]];
    return 0;
}

KESTRIX_EXPORT int KESTRIX_WriteRegs_64(const unsigned *regs, const uint64_t *data, uint8_t *, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        wideRegisters[regs[i]] = data[i];
    return 0;
}

KESTRIX_EXPORT int KESTRIXARM_ReadMemEx(unsigned address, unsigned count, void *data, unsigned)
{
    return board() && state.board->readMemory(address, count, static_cast<uint8_t *>(data)) ? int(count) : -1;
}

KESTRIX_EXPORT int KESTRIXARM_ReadMemU16(unsigned address, unsigned count, uint16_t *data, uint8_t *)
{
    return KESTRIXARM_ReadMemEx(address, 2 * count, data, 0) < 0 ? -1 : int(count);
}

KESTRIX_EXPORT int KESTRIXARM_ReadMemU32(unsigned address, unsigned count, uint32_t *data, uint8_t *)
{
    return KESTRIXARM_ReadMemEx(address, 4 * count, data, 0) < 0 ? -1 : int(count);
}

KESTRIX_EXPORT int KESTRIXARM_WriteMemEx(unsigned address, unsigned count, const void *data, unsigned)
{
    return board() && state.board->writeMemory(address, count, static_cast<const uint8_t *>(data)) ? int(count) : -1;
}

// The sizes of the download's writes, as "size,size,...".
std::string downloadWrites;
KESTRIX_EXPORT const char *kestrixTestDownloadWrites() { return downloadWrites.c_str(); }

KESTRIX_EXPORT int KESTRIXARM_WriteMem(unsigned address, unsigned count, const void *data)
{
    downloadWrites += (downloadWrites.empty() ? "" : ",") + std::to_string(count);
    return KESTRIXARM_WriteMemEx(address, count, data, 0);
}

KESTRIX_EXPORT int KESTRIXARM_WriteU16(unsigned address, uint16_t value)
{
    return KESTRIXARM_WriteMemEx(address, 2, &value, 0) < 0 ? -1 : 0;
}

// The values written to DSCSR, which selects the Secure or Non-secure view of the system registers.
std::string securityViews;
KESTRIX_EXPORT const char *kestrixTestTakeSecurityViews()
{
    static std::string taken;
    taken.swap(securityViews);
    securityViews.clear();
    return taken.c_str();
}

KESTRIX_EXPORT int KESTRIXARM_WriteU32(unsigned address, uint32_t value)
{
    if (address == 0xE000EE08) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", value);
        securityViews += (securityViews.empty() ? "" : " ") + std::string(text);
    }
    return write32(address, value) ? 0 : -1;
}

#ifndef KESTRIX_TEST_PARTIAL
// A hardware breakpoint in a free FPB comparator; its number plus one is the handle.
KESTRIX_EXPORT int KESTRIXARM_SetBPEx(unsigned address, unsigned)
{
    uint32_t control = 0;
    if (!read32(FP_CTRL, control))
        return 0;
    const unsigned comparators = std::min(16u, (control >> 4 & 0xF) | (control >> 8 & 0x70));
    const bool version2 = (control >> 28) != 0;
    for (unsigned i = 0; i < comparators; ++i) {
        if (state.codeUsed[i])
            continue;
        const uint32_t value = version2 ? (address | 1)
                                        : ((address & 0x1FFFFFFC) | (address & 2 ? 0x80000000 : 0x40000000) | 1);
        if (!write32(FP_CTRL, 3) || !write32(FP_COMP0 + 4 * i, value))
            return 0;
        state.codeUsed[i] = true;
        return int(i + 1);
    }
    return 0;
}

#endif

KESTRIX_EXPORT int KESTRIXARM_ClrBPEx(int handle)
{
    if (handle < 1 || handle > 16 || !state.codeUsed[handle - 1])
        return -1;
    state.codeUsed[handle - 1] = false;
    return write32(FP_COMP0 + 4 * unsigned(handle - 1), 0) ? 0 : -1;
}

// The access byte and access mask of the last data event, as access | mask << 8.
unsigned lastEventAccess = 0;
KESTRIX_EXPORT unsigned kestrixTestLastEventAccess() { return lastEventAccess; }

// A watchpoint in a free DWT comparator: read, write or either, over the masked address bits.
KESTRIX_EXPORT int KESTRIXARM_SetDataEvent(KestrixDataEvent *event, unsigned *handle)
{
    lastEventAccess = event->access | unsigned(event->accessMask) << 8;
    uint32_t control = 0, demcr = 0;
    if (!read32(DWT_CTRL, control) || !read32(DEMCR, demcr))
        return int(0x80000000);
    const unsigned comparators = std::min(8u, unsigned(control >> 28));
    unsigned maskBits = 0;
    while (maskBits < 32 && (event->addressMask >> maskBits & 1))
        ++maskBits;
    const unsigned function = (event->accessMask & 1) ? 7 : (event->access & 1) ? 6 : 5;
    for (unsigned i = 0; i < comparators; ++i) {
        if (state.dataUsed[i])
            continue;
        const uint32_t base = DWT_COMP0 + 16 * i;
        write32(DEMCR, demcr | (1u << 24));
        write32(base, event->address);
        write32(base + 4, maskBits);
        write32(base + 8, function);
        state.dataUsed[i] = true;
        *handle = 0x100 + i;
        return 0;
    }
    return int(0x80000001);
}

KESTRIX_EXPORT int KESTRIXARM_ClrDataEvent(unsigned handle)
{
    const unsigned i = handle - 0x100;
    if (i >= 8 || !state.dataUsed[i])
        return -1;
    state.dataUsed[i] = false;
    return write32(DWT_COMP0 + 16 * i + 8, 0) ? 0 : -1;
}

KESTRIX_EXPORT int KESTRIXARM_WriteVectorCatch(unsigned mask)
{
    uint32_t demcr = 0;
    if (!read32(DEMCR, demcr))
        return -1;
    return write32(DEMCR, (demcr & ~0x7F1u) | (mask & 0x7F1) | (1u << 24)) ? 0 : -1;
}

// The reason of the last stop from DFSR, which it then clears.
KESTRIX_EXPORT int KESTRIXARM_GetMOEs(KestrixStopReason *reasons, int maximum)
{
    uint32_t dfsr = 0;
    if (maximum < 1 || !read32(DFSR, dfsr))
        return 0;
    std::memset(reasons, 0, sizeof *reasons);
    reasons->reason = dfsr & 8 ? 3 : dfsr & 4 ? 2 : dfsr & 2 ? 1 : 0;
    write32(DFSR, dfsr);
    return 1;
}

unsigned downloads = 0, erases = 0;
KESTRIX_EXPORT unsigned kestrixTestDownloads() { return downloads; }
KESTRIX_EXPORT unsigned kestrixTestErases() { return erases; }
KESTRIX_EXPORT void KESTRIXARM_BeginDownload(unsigned) {}
KESTRIX_EXPORT int KESTRIXARM_EndDownload() { return int(++downloads) * 0; }
KESTRIX_EXPORT int KESTRIX_EraseChip() { return int(++erases) * 0; }
// Debug-port and access-port transfers as "W<register>.<port>=<value>" and "R<register>.<port>",
// with the library lock's "lock" and "unlock" among them.
std::string coresightLog;
KESTRIX_EXPORT const char *kestrixTestTakeCoreSight()
{
    static std::string taken;
    taken.swap(coresightLog);
    coresightLog.clear();
    return taken.c_str();
}

void logCoreSight(const std::string &entry) { coresightLog += (coresightLog.empty() ? "" : " ") + entry; }

KESTRIX_EXPORT int KESTRIX_Lock() { return logCoreSight("lock"), 0; }
KESTRIX_EXPORT void KESTRIX_Unlock() { logCoreSight("unlock"); }

KESTRIX_EXPORT int KESTRIXARM_CORESIGHT_WriteAPDPReg(unsigned index, unsigned accessPort, uint32_t value)
{
    char entry[32];
    std::snprintf(entry, sizeof entry, "W%u.%u=0x%x", index, accessPort, value);
    logCoreSight(entry);
    if (!board())
        return -1;
    if (!accessPort && index == 2) {
        state.select = value;
        return 0;
    }
    const uint32_t address = accessPort ? (state.select & 0xFF0000F0) | index * 4 : index * 4;
    return state.board->writePort(accessPort != 0, address, value) ? 0 : -1;
}

KESTRIX_EXPORT int KESTRIXARM_CORESIGHT_ReadAPDPReg(unsigned index, unsigned accessPort, uint32_t *value)
{
    logCoreSight("R" + std::to_string(index) + "." + std::to_string(accessPort));
    if (!board())
        return -1;
    const uint32_t address = accessPort ? (state.select & 0xFF0000F0) | index * 4 : index * 4;
    return state.board->readPort(accessPort != 0, address, *value) ? 0 : -1;
}

// RTT: once started the target has one line of output; what the host sends is kept.
bool rttStarted = false;
std::string rttOutput, rttInput;
KESTRIX_EXPORT const char *kestrixTestRTTInput() { return rttInput.c_str(); }

KESTRIX_EXPORT int KESTRIX_RTTERMINAL_Control(unsigned command, void *)
{
    rttStarted = command == 0;
    rttOutput = rttStarted ? "hello from the target\n" : "";
    return 0;
}

KESTRIX_EXPORT int KESTRIX_RTTERMINAL_Read(unsigned, char *buffer, unsigned size)
{
    if (!rttStarted)
        return -1;
    const unsigned count = std::min(size, unsigned(rttOutput.size()));
    std::memcpy(buffer, rttOutput.data(), count);
    rttOutput.erase(0, count);
    return int(count);
}

KESTRIX_EXPORT int KESTRIX_RTTERMINAL_Write(unsigned, const char *buffer, unsigned size)
{
    rttInput.append(buffer, size);
    return int(size);
}

// The JTAG wires are looped back: TDO repeats TDI. The last sequence's length and first TMS byte are kept.
unsigned lastBits = 0, lastTms = 0;
KESTRIX_EXPORT unsigned kestrixTestJtagBits() { return lastBits; }
KESTRIX_EXPORT unsigned kestrixTestJtagTms() { return lastTms; }

// The TAP's path through each sequence is decoded into its scans, as "IR5=0x2 DR40=0x1f", bits
// taken in the order they were shifted.
enum TapState { Reset, Idle, SelectDR, CaptureDR, ShiftDR, Exit1DR, PauseDR, Exit2DR, UpdateDR,
                SelectIR, CaptureIR, ShiftIR, Exit1IR, PauseIR, Exit2IR, UpdateIR };
const TapState tapNext[16][2] = {
    {Idle, Reset}, {Idle, SelectDR}, {CaptureDR, SelectIR}, {ShiftDR, Exit1DR}, {ShiftDR, Exit1DR},
    {PauseDR, UpdateDR}, {PauseDR, Exit2DR}, {ShiftDR, UpdateDR}, {Idle, SelectDR}, {CaptureIR, Reset},
    {ShiftIR, Exit1IR}, {ShiftIR, Exit1IR}, {PauseIR, UpdateIR}, {PauseIR, Exit2IR}, {ShiftIR, UpdateIR},
    {Idle, SelectDR}};
TapState tapState = Reset;
std::string scanLog, shifted;

KESTRIX_EXPORT const char *kestrixTestTakeScans()
{
    static std::string taken;
    taken.swap(scanLog);
    scanLog.clear();
    return taken.c_str();
}

void clockTap(bool tms, bool tdi)
{
    if (tapState == ShiftDR || tapState == ShiftIR)
        shifted += tdi ? '1' : '0';
    tapState = tapNext[tapState][tms];
    if (tapState != UpdateDR && tapState != UpdateIR)
        return;
    unsigned long long value = 0;
    for (size_t i = shifted.size(); i-- > 0;)
        value = value << 1 | unsigned(shifted[i] == '1');
    char text[48];
    std::snprintf(text, sizeof text, "%s%s%zu=0x%llx", scanLog.empty() ? "" : " ", tapState == UpdateIR ? "IR" : "DR",
                  shifted.size(), value);
    scanLog += text;
    shifted.clear();
}

KESTRIX_EXPORT int KESTRIXARM_JTAG_StoreGetRaw(const uint8_t *tdi, uint8_t *tdo, const uint8_t *tms, unsigned bits)
{
    if (failing("KESTRIXARM_JTAG_StoreGetRaw"))
        return -1;
    std::memset(tdo, 0, (bits + 7) / 8);
    lastBits = bits;
    lastTms = tms[0];
    for (unsigned i = 0; i < bits; ++i) {
        const bool tmsBit = tms[i / 8] >> (i % 8) & 1, tdiBit = tdi[i / 8] >> (i % 8) & 1;
        clockTap(tmsBit, tdiBit);
        const bool tdoBit = board() && state.board->jtagWired() ? state.board->clockJtag(tmsBit, tdiBit) : tdiBit;
        tdo[i / 8] |= uint8_t(tdoBit << (i % 8));
    }
    return 0;
}

KESTRIX_EXPORT void KESTRIXARM_JTAG_SyncBits() {}
KESTRIX_EXPORT int KESTRIXARM_CP15_IsPresent() { return 0; }
KESTRIX_EXPORT int KESTRIXARM_CP15_ReadEx(unsigned, unsigned, unsigned, unsigned, unsigned *) { return -1; }
KESTRIX_EXPORT int KESTRIXARM_CP15_WriteEx(unsigned, unsigned, unsigned, unsigned, unsigned) { return -1; }
KESTRIX_EXPORT int KESTRIX_HSS_Start(const void *, int, int, int) { return 0; }
KESTRIX_EXPORT int KESTRIX_HSS_Stop() { return 0; }
KESTRIX_EXPORT int KESTRIX_HSS_Read(void *, unsigned) { return 0; }
KESTRIX_EXPORT int KESTRIXARM_WriteDCC(const unsigned *, unsigned, int) { return 0; }
KESTRIX_EXPORT int KESTRIXARM_ReadDCC(unsigned *, unsigned, int) { return 0; }
KESTRIX_EXPORT int KESTRIXARM_SelectTraceSource(int) { return 0; }
// The on-chip buffer holds five bytes once a capture stops, handed out at most three at a time in
// the order they arrived. A test may have the stop report more bytes than the buffer gives.
std::string rawTrace;
int reportedRawTrace = 0;
KESTRIX_EXPORT void kestrixTestReportRawTrace(int count) { reportedRawTrace = count; }
KESTRIX_EXPORT int KESTRIXARM_RAWTRACE_Control(unsigned command, void *)
{
    if (command != 1)
        return 0;
    rawTrace = "\x01\x02\x03\x04\x05";
    return reportedRawTrace ? reportedRawTrace : int(rawTrace.size());
}

KESTRIX_EXPORT int KESTRIXARM_RAWTRACE_Read(uint8_t *data, unsigned count)
{
    const unsigned taken = std::min({count, 3u, unsigned(rawTrace.size())});
    std::memcpy(data, rawTrace.data(), taken);
    rawTrace.erase(0, taken);
    return int(taken);
}
KESTRIX_EXPORT int KESTRIXARM_SWO_Read(uint8_t *, unsigned, unsigned *count) { return *count = 0, 0; }
KESTRIX_EXPORT int KESTRIXARM_SWO_EnableTarget(unsigned, unsigned, int, unsigned) { return 0; }
KESTRIX_EXPORT int KESTRIXARM_SWO_DisableTarget(unsigned) { return 0; }
KESTRIX_EXPORT int KESTRIXARM_SWO_GetCompatibleSpeeds(unsigned, unsigned, unsigned *, unsigned) { return 0; }
KESTRIX_EXPORT int KESTRIX_STRACE_Config(const char *) { return 0; }
KESTRIX_EXPORT int KESTRIX_STRACE_Control(unsigned, void *) { return 0; }
// Each capture hands over the two addresses of the loop it traced.
bool traceWaiting = false;
KESTRIX_EXPORT int KESTRIX_STRACE_Read(uint32_t *items, unsigned count)
{
    if (!traceWaiting || count < 2)
        return 0;
    traceWaiting = false;
    items[0] = 0x00000100;
    items[1] = 0x00000104;
    return 2;
}
// The statistics asked for, as "address,count"; the instruction two bytes into the range ran 7 times.
std::string statisticsAsked;
KESTRIX_EXPORT const char *kestrixTestStatistics() { return statisticsAsked.c_str(); }
KESTRIX_EXPORT int KESTRIX_STRACE_GetInstStats(void *counters, unsigned address, unsigned count, unsigned, unsigned)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%x,%u", address, count);
    statisticsAsked = text;
    auto *values = static_cast<uint64_t *>(counters);
    std::fill(values, values + count, 0);
    if (count > 1)
        values[1] = 7;
    return 1;
}
KESTRIX_EXPORT int KESTRIX_STRACE_Start() { return 0; }
KESTRIX_EXPORT int KESTRIX_STRACE_Stop() { return traceWaiting = true, 0; }

// ARM7/ARM9 debug units as register files; which of the ETM (bit 0) and ETB (bit 1) exist is the
// tests' choice. The ETB's RAM read-data register (4) steps its read pointer (5).
unsigned iceRegisters[32], etmRegisters[128], etbRegisters[16];
unsigned classicUnits = 0;
KESTRIX_EXPORT void kestrixTestClassicUnits(unsigned mask) { classicUnits = mask; }
KESTRIX_EXPORT unsigned KESTRIXARM_ReadICEReg(int reg) { return iceRegisters[reg & 31]; }
KESTRIX_EXPORT int KESTRIXARM_WriteICEReg(int reg, unsigned value, int)
{
    return failing("KESTRIXARM_WriteICEReg") ? -1 : (iceRegisters[reg & 31] = value, 0);
}
KESTRIX_EXPORT int KESTRIXARM_ETM_IsPresent() { return classicUnits & 1; }
KESTRIX_EXPORT unsigned KESTRIXARM_ETM_ReadReg(unsigned reg) { return etmRegisters[reg & 127]; }
KESTRIX_EXPORT void KESTRIXARM_ETM_WriteReg(unsigned reg, unsigned value, int) { etmRegisters[reg & 127] = value; }
KESTRIX_EXPORT int KESTRIXARM_ETB_IsPresent() { return classicUnits >> 1 & 1; }
KESTRIX_EXPORT void KESTRIXARM_ETB_WriteReg(unsigned reg, unsigned value, int) { etbRegisters[reg & 15] = value; }
#ifndef KESTRIX_TEST_PARTIAL
KESTRIX_EXPORT unsigned KESTRIXARM_ETB_ReadReg(unsigned reg)
{
    return reg == 4 ? 0xE7B00000 + etbRegisters[5]++ : etbRegisters[reg & 15];
}
#endif

// The probe's trace unit: its commands are kept as "command[=value]"; a stopped capture holds one
// region of three samples from sample 2.
std::string traceUnitLog;
bool traceUnitHolds = false;
KESTRIX_EXPORT const char *kestrixTestTraceUnit() { return traceUnitLog.c_str(); }

KESTRIX_EXPORT int KESTRIXARM_TRACE_Control(unsigned command, unsigned *value)
{
    if (command == 20)
        *value = 0x40000;
    else if (command == 48)
        *value = traceUnitHolds ? 1 : 0;
    else if (command == 49)
        value[2] = 3, value[3] = 2;
    traceUnitHolds = command == 1 || (traceUnitHolds && command >= 48);
    traceUnitLog += (traceUnitLog.empty() ? "" : " ") + std::to_string(command);
    if (value && (command == 17 || command == 18 || command == 32))
        traceUnitLog += "=" + std::to_string(*value);
    return 0;
}

KESTRIX_EXPORT int KESTRIXARM_TRACE_Read(uint32_t *samples, unsigned first, unsigned *count)
{
    *count = std::min(*count, 3u);
    for (unsigned i = 0; i < *count; ++i)
        samples[i] = 0x7A000 + first + i;
    return 0;
}

// Functions the plug-in only needs to find: the test board never asks for their work.
#define KESTRIX_UNUSED(name) KESTRIX_EXPORT int name() { return 0; }
KESTRIX_UNUSED(KESTRIXARM_ResetTRST)
KESTRIX_UNUSED(KESTRIXARM_Go)
KESTRIX_UNUSED(KESTRIXARM_ReadMem)
KESTRIX_UNUSED(KESTRIXARM_ReadMemU8)
KESTRIX_UNUSED(KESTRIXARM_WriteU8)
KESTRIX_UNUSED(KESTRIXARM_ReadDebugReg)
KESTRIX_UNUSED(KESTRIXARM_WriteDebugReg)
KESTRIX_UNUSED(KESTRIXARM_SetTMS)
KESTRIX_UNUSED(KESTRIXARM_ClrTMS)
KESTRIX_UNUSED(KESTRIXARM_JTAG_GetData)
KESTRIX_UNUSED(KESTRIXARM_JTAG_StoreData)
KESTRIX_UNUSED(KESTRIXARM_JTAG_StoreInst)
KESTRIX_UNUSED(KESTRIXARM_JTAG_StoreRaw)
KESTRIX_UNUSED(KESTRIXARM_JTAG_StoreGetData)
KESTRIX_UNUSED(KESTRIXARM_Core2CoreName)
KESTRIX_UNUSED(KESTRIXARM_EnableSoftBPs)
KESTRIX_UNUSED(KESTRIXARM_FindBP)
KESTRIX_UNUSED(KESTRIX_SetFlashProgProgressCallback)
