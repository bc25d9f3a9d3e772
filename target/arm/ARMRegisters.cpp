/*
 * Keeps the registers of an A/R-profile or M-profile ARM core in one flat array of slots, with the
 * profile given at construction deciding the layout, the names and the status bits. Access by slot
 * number goes straight to the array, while readRegister and writeRegister first pass through
 * bankedSlot, which picks the slot visible in the current mode. That mode is read from the status
 * register in slot 16, so a write there changes what later banked accesses reach. The remaining
 * functions turn slots, modes and exception numbers into names for display.
 */
#include "ARMRegisters.h"

#include <cstdio>

namespace {

// The position of a name is its slot number. spsrSlot, bankedSlot, aliasName and isStatusRegister
// repeat these positions as literals, so the order cannot change without them.
const char *const arNames[ARMRegisters::slotCount] = {
    "r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15",
    "cpsr", "r8_fiq", "r9_fiq", "r10_fiq", "r11_fiq", "r12_fiq", "r13_fiq", "r14_fiq", "spsr_fiq",
    "r13_svc", "r14_svc", "spsr_svc", "r13_abt", "r14_abt", "spsr_abt", "r13_irq", "r14_irq", "spsr_irq",
    "r13_und", "r14_und", "spsr_und", "r13_mon", "r14_mon", "spsr_mon", "r13_hyp", "spsr_hyp", "elr_hyp"};

const char *const mNames[20] = {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10",
                                "r11", "r12", "r13", "r14", "r15", "xpsr", "msp", "psp", "cfbp"};

constexpr int statusSlot = 16;
constexpr int mStackSelect = 19;  // CONTROL.SPSEL is bit 25 of this slot
constexpr int mStateFlags = 32;   // bit 1: non-secure state

} // namespace

ARMRegisters::ARMRegisters(bool isARProfile) : arProfile(isARProfile) {}

// The M-profile count includes slots 20-33, which hold banked stack pointers, limits and state but
// have no entry in mNames, so their name is "unknown".
int ARMRegisters::registerCount() const { return arProfile ? 43 : 34; }

QString ARMRegisters::registerName(int number) const { return armRegisterName(number); }

// The aliases give the unbanked slots 13-15 whatever the mode. Matching is case-sensitive, and a
// name that is not found gives slotCount, not -1.
int ARMRegisters::registerNumber(const QString &name) const
{
    if (name == QLatin1String("sp"))
        return 13;
    if (name == QLatin1String("lr"))
        return 14;
    if (name == QLatin1String("pc"))
        return 15;
    const int named = arProfile ? slotCount : 20;
    for (int i = 0; i < named; ++i)
        if (name == QLatin1String(arProfile ? arNames[i] : mNames[i]))
            return i;
    return slotCount;
}

int ARMRegisters::registerSize(int) const { return 4; }
uint32_t ARMRegisters::read(int number) { return registerValue(number); }
void ARMRegisters::write(int number, uint32_t value) { setRegisterValue(number, value); }
uint32_t ARMRegisters::programCounter() { return registerValue(15); }
// Goes through the banking, unlike the program counter, which has a single slot: in IRQ mode this
// reads slot 31.
uint32_t ARMRegisters::stackPointer() { return readRegister(13); }
void ARMRegisters::setProgramCounter(uint32_t value) { setRegisterValue(15, value); }
void ARMRegisters::setStackPointer(uint32_t value) { writeRegister(13, value); }
// The number is used as an index without a check, so callers must pass a valid slot.
uint32_t ARMRegisters::registerValue(int number) { return slotValues[number]; }
void ARMRegisters::setRegisterValue(int number, uint32_t value) { slotValues[number] = value; }

// User and System have no SPSR and give -1, which the callers turn into a read of 0 or an ignored
// write.
int ARMRegisters::spsrSlot(int mode)
{
    switch (mode) {
    case FIQ: return 24;
    case IRQ: return 33;
    case SVC: return 27;
    case Monitor: return 39;
    case Abort: return 30;
    case Hyp: return 41;
    case Undef: return 36;
    default: return -1;
    }
}

// Kinds 0-15 are r0-r15, 16 is the status register and 17 the current mode's SPSR. An M-profile
// core reports User mode, so there each kind up to 16 is its own slot and 17 gives -1.
int ARMRegisters::bankedSlot(int kind)
{
    if (kind < 0 || kind > 17)
        return -1;
    if (kind <= 7 || kind == 15 || kind == statusSlot)
        return kind;
    const int mode = processorMode();
    // FIQ alone banks r8-r12: r8 moves to slot 17 and r12 to slot 21.
    if (kind <= 12)
        return mode == FIQ ? kind + 9 : kind;
    if (kind == 17)
        return spsrSlot(mode);
    if (kind == 13) {
        switch (mode) {
        case FIQ: return 22;
        case IRQ: return 31;
        case SVC: return 25;
        case Monitor: return 37;
        case Abort: return 28;
        case Hyp: return 40;
        case Undef: return 34;
        default: return 13;
        }
    }
    switch (mode) {  // kind 14; Hyp has no banked r14
    case FIQ: return 23;
    case IRQ: return 32;
    case SVC: return 26;
    case Monitor: return 38;
    case Abort: return 29;
    case Undef: return 35;
    default: return 14;
    }
}

uint32_t ARMRegisters::readRegister(int kind)
{
    const int slot = bankedSlot(kind);
    return slot < 0 ? 0 : registerValue(slot);
}

void ARMRegisters::writeRegister(int kind, uint32_t value)
{
    // Kind 17 is refused here though readRegister accepts it; an SPSR is written through
    // writeSpecialRegister.
    const int slot = kind > statusSlot ? -1 : bankedSlot(kind);
    if (slot < 0)
        return;
    setRegisterValue(slot, value);
    if (arProfile || kind != 13)
        return;
    // The banked copies are stored directly: only the active stack pointer is a visible access.
    const bool nonSecure = registerValue(mStateFlags) & 2;
    // An M-profile stack pointer lives in three slots that must agree. With SPSEL set in secure
    // state, a write to r13 also lands in slots 18 and 23; with SPSEL clear, in 17 and 22.
    if (registerValue(mStackSelect) & (1u << 25)) {
        slotValues[18] = value;
        slotValues[nonSecure ? 21 : 23] = value;
    } else {
        slotValues[17] = value;
        slotValues[nonSecure ? 20 : 22] = value;
    }
}

int ARMRegisters::processorMode() { return arProfile ? int(registerValue(statusSlot) & 0x1F) : User; }

// Only the five mode bits change and no registers are copied, because each bank has its own slots:
// going from SVC to IRQ makes r13 resolve to slot 31 instead of 25. Does nothing on M profile.
void ARMRegisters::setProcessorMode(int mode)
{
    if (arProfile)
        setRegisterValue(statusSlot, uint32_t(mode) | (registerValue(statusSlot) & ~0x1Fu));
}

bool ARMRegisters::isThumbState() { return !arProfile || (registerValue(statusSlot) & 0x20); }

void ARMRegisters::setThumbState(bool thumb)
{
    // The Thumb bit is bit 5 of the CPSR but bit 24 of the xPSR.
    const uint32_t bit = arProfile ? 0x20u : 0x01000000u;
    const uint32_t status = registerValue(statusSlot);
    setRegisterValue(statusSlot, thumb ? status | bit : status & ~bit);
}

// N, Z, C, V and Q sit at the same positions in the CPSR and the xPSR, so the profile does not
// matter here.
int ARMRegisters::flag(int bit) { return int((registerValue(statusSlot) >> bit) & 1); }
int ARMRegisters::flagN() { return flag(31); }
int ARMRegisters::flagZ() { return flag(30); }
int ARMRegisters::flagC() { return flag(29); }
int ARMRegisters::flagV() { return flag(28); }
int ARMRegisters::flagQ() { return flag(27); }

// Takes the mode as an argument, so the SPSR of a mode other than the current one can be read.
uint32_t ARMRegisters::readSpecialRegister(int mode)
{
    const int slot = spsrSlot(mode);
    return slot < 0 ? 0 : registerValue(slot);
}

void ARMRegisters::writeSpecialRegister(int mode, uint32_t value)
{
    const int slot = spsrSlot(mode);
    if (slot >= 0)
        setRegisterValue(slot, value);
}

void ARMRegisters::reset()
{
    for (uint32_t &slot : slotValues)
        slot = 0;
    if (arProfile) {
        // Starts in SVC mode and ARM state with IRQ and FIQ masked.
        setRegisterValue(statusSlot, 0xD3);
    } else {
        // Only the Thumb bit is set, the one setThumbState uses for this profile.
        setRegisterValue(statusSlot, 0x01000000);
        setRegisterValue(14, 0xFFFFFFFF);
    }
}

// Copies the stack limit pair of the chosen security state into slots 30 and 31: from 24 and 25
// when secure, otherwise from 26 and 27. With neither extension both stay as they are. Being a
// copy, it must be repeated after a state change or a new limit.
void ARMRegisters::selectBankedStackLimits(bool hasSecurityExtension, bool secure, bool hasStackLimits)
{
    int first;
    if (hasSecurityExtension)
        first = secure ? 24 : 26;
    else if (hasStackLimits)
        first = 26;
    else
        return;
    setRegisterValue(30, registerValue(first));
    setRegisterValue(31, registerValue(first + 1));
}

void ARMRegisters::dump() const
{
    // Slots 0-39 run from r0 to spsr_mon in the dump's order; the Hyp registers are left out.
    for (int number = 0; number < 40; ++number)
        std::printf("%s: 0x%08x\n", arNames[number], unsigned(slotValues[number]));
}

QString ARMRegisters::armRegisterName(int number) const
{
    // The two tables differ in length, so the bound has to follow the profile.
    if (number >= 0 && number < (arProfile ? slotCount : 20))
        return QLatin1String(arProfile ? arNames[number] : mNames[number]);
    return QStringLiteral("unknown");
}

// Every banked copy maps to the plain alias, so the bank is lost: slot 31 gives "sp", but
// registerNumber turns "sp" into 13.
std::optional<QString> ARMRegisters::aliasName(int number)
{
    switch (number) {
    case 13: case 22: case 25: case 28: case 31: case 34: case 37: case 40:
        return QStringLiteral("sp");
    case 14: case 23: case 26: case 29: case 32: case 35: case 38:
        return QStringLiteral("lr");
    case 15:
        return QStringLiteral("pc");
    default:
        return std::nullopt;
    }
}

bool ARMRegisters::isStatusRegister(int number)
{
    switch (number) {
    case 16: case 24: case 27: case 30: case 33: case 36: case 39: case 41:
        return true;
    default:
        return false;
    }
}

QString ARMRegisters::processorModeName(uint32_t status)
{
    // Every mode named below has bit 4 set; a value without it, or with an unassigned pattern,
    // gives an empty string.
    if (!(status & 0x10))
        return QString();
    switch (status & 0x1F) {
    case User: return QStringLiteral("User");
    case FIQ: return QStringLiteral("FIQ");
    case IRQ: return QStringLiteral("IRQ");
    case SVC: return QStringLiteral("SVC");
    case Monitor: return QStringLiteral("Monitor");
    case Abort: return QStringLiteral("Abort");
    case Hyp: return QStringLiteral("Hyp");
    case Undef: return QStringLiteral("Undef");
    case System: return QStringLiteral("System");
    default: return QString();
    }
}

QString ARMRegisters::exceptionName(uint32_t ipsr)
{
    static const char *const names[16] = {"thread",   "reset",      "NMI",      "HardFault",     "MemManage", "BusFault",
                                          "UsageFault", "RESERVED", "RESERVED", "RESERVED",      "RESERVED",  "SVCall",
                                          "Debug Monitor", "RESERVED", "PendSV", "SysTick"};
    // The mask keeps the nine exception bits, so a whole xPSR may be passed: 0x01000013 gives 19,
    // shown as External Interrupt(3).
    const uint32_t number = ipsr & 0x1FF;
    if (number < 16)
        return QLatin1String(names[number]);
    return QStringLiteral("External Interrupt(%1)").arg(number - 16);
}
