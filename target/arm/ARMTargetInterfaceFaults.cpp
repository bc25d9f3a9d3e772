// Why an ARM core stopped: the vector-catch bits of the stop and the fault text for the user,
// from the program counter (A/R profile) or the fault status registers (M profile).
#include "ARMTargetInterface.h"

#include "target/arm/TargetRegisterInterface.h"

namespace {

constexpr uint32_t HFSR = 0xE000ED2C;
constexpr uint32_t CFSR = 0xE000ED28;
constexpr uint32_t MMFAR = 0xE000ED34;
constexpr uint32_t BFAR = 0xE000ED38;
constexpr uint32_t SFSR = 0xE000EDE4;
constexpr uint32_t SFAR = 0xE000EDE8;

bool isMainline(unsigned architecture)
{
    return architecture == v8M_Mainline || architecture == v8_1M_Mainline;
}

// " " and the name of the lowest set bit among `bits`; nothing when none is set.
QString lowestBitName(uint32_t value, const int *bits, const char *const *names, int count)
{
    for (int i = 0; i < count; ++i)
        if (value & (1u << bits[i]))
            return QString(" ") + names[i];
    return QString();
}

QString hexWord(uint64_t value)
{
    return " 0x" + QString::number(qulonglong(value), 16);
}

const char *faultStatusName(uint32_t status)
{
    switch (status) {
    case 0: return " Background Fault";
    case 1: return " Alignment Fault";
    case 2: return " Debug Event Fault";
    case 8: return " Synchronous External Abort";
    case 13: return " Permission Fault";
    case 22: return " Asynchronous External Abort";
    case 24: return " ASynchronous Parity/ECC Error";
    case 25: return " Synchronous Parity/ECC Error";
    default: return " Reserved Fault";
    }
}

} // namespace

uint32_t ARMTargetInterface::vectorCatchReason(uint32_t vectorBase)
{
    TargetRegisterInterface *file = registers();
    if (!file)
        return 0;
    static const uint32_t reasons[8] = {1, 2, 4, 8, 16, 0, 64, 128};
    const uint32_t offset = file->programCounter() - vectorBase;
    return offset < 32 && offset % 4 == 0 ? reasons[offset / 4] : 0;
}

uint32_t ARMTargetInterface::cortexMVectorCatchReason()
{
    const uint32_t hfsr = uint32_t(peekWord(HFSR));
    uint32_t a, b, c;
    if (hfsr & 0x2) {
        a = 0x200, b = 0x210, c = 0x200;
    } else if (hfsr & 0x40000000) {
        a = 0x600, b = 0x410, c = 0x400;
    } else {
        const uint32_t k = (hfsr & 0x80000000) ? 0x400 : 0;
        a = k + 0x200, b = k + 0x10, c = k;
    }
    const uint32_t cfsr = uint32_t(peekWord(CFSR));
    uint32_t reason = c;
    if (cfsr & 0xFF)
        reason = (cfsr & 0x18) ? a : b;
    if (cfsr & 0xFF00)
        reason |= (cfsr & 0x1800) ? 0x200 : 0x100;
    if (cfsr & 0xFFFF0000) {
        for (int bit : {25, 24, 20})
            if (cfsr & (1u << bit))
                reason |= 0x40;
        if (cfsr & (1u << 19))
            reason |= 0x20;
        for (int bit : {18, 17, 16})
            if (cfsr & (1u << bit))
                reason |= 0x80;
    }
    if (isMainline(architecture()) && (peekWord(SFSR) & 0xFF))
        reason |= 0x800;
    return reason;
}

QString ARMTargetInterface::exceptionDescription()
{
    const unsigned arch = architecture();
    QString text;
    switch (arch) {
    case v7M:
    case v7EM:
    case v8M_Mainline:
    case v8_1M_Mainline: {
        const uint32_t hfsr = peekUint32(HFSR);
        if (hfsr & 0x2)
            text += " HardFault Exception Entry/Return Fault";
        else if (hfsr & 0x40000000)
            text += " HardFault FORCED";
        const uint32_t cfsr = peekUint32(CFSR);
        if (cfsr & 0xFF) {
            static const int bits[] = {0, 1, 2, 3, 4, 5};
            static const char *const names[] = {"IACCVIOL", "DACCVIOL", "", "MUNSTKERR", "MSTKERR", "MLSPERR"};
            text += lowestBitName(cfsr, bits, names, 6);
            if (cfsr & 0x80)
                text += hexWord(peekWord(MMFAR));
        }
        if (cfsr & 0xFF00) {
            static const int bits[] = {8, 9, 10, 11, 12, 13};
            static const char *const names[] = {"IBUSERR", "PRECISERR", "IMPRECISERR", "UNSTKERR", "STKERR", "LSPERR"};
            text += " BusFault" + lowestBitName(cfsr, bits, names, 6);
            if (cfsr & 0x8000)
                text += hexWord(peekWord(BFAR));
        }
        if (cfsr & 0xFFFF0000) {
            static const int bits[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
            static const char *const names[] = {"UNDEFINSTR", "INVSTATE", "INVPC", "NOCP", "", "", "", "",
                                                "UNALIGNED", "DIVBYZERO"};
            text += " UsageFault" + lowestBitName(cfsr, bits, names, 10);
        }
        if (isMainline(arch)) {
            const uint32_t sfsr = peekUint32(SFSR);
            if (sfsr != 0)
                text += " SecureFault";
            if (sfsr != 6) {
                static const int bits[] = {0, 1, 2, 3, 4, 5, 7};
                static const char *const names[] = {"INVEP", "INVIS", "INVER", "AUVIOL", "INVTRAN", "LSPERR", "LSERR"};
                text += lowestBitName(sfsr, bits, names, 7);
                if (sfsr & 0x40)
                    text += hexWord(peekWord(SFAR));
            }
        }
        break;
    }
    case v6M:
    case v8M_Baseline:
        if (vectorCatchReason() & 0x400)
            text += " HardFault";
        break;
    case v4T:
    case v5TE:
    case v6:
    case v7R:
    case v7A: {
        static const uint32_t order[] = {1, 2, 4, 8, 16, 64, 128};
        static const char *const names[] = {" Reset", " Undefined Instruction", " Supervisor Call",
                                            " Prefetch Abort", " Data Abort", " IRQ interrupt", " FIQ interrupt"};
        const uint32_t reason = vectorCatchReason();
        for (int i = 0; i < 7; ++i) {
            if (!(reason & order[i]))
                continue;
            text += names[i];
            if (arch == v7R && (order[i] == 8 || order[i] == 16)) {
                const bool prefetch = order[i] == 8;
                uint32_t fsr = 0, far = 0;
                if (readCoprocessorRegister(15, 0, prefetch ? 1 : 0, 5, 0, fsr)
                    && readCoprocessorRegister(15, 0, prefetch ? 2 : 0, 6, 0, far))
                    text += faultStatusName(((fsr >> 6) & 0x10) | (fsr & 0xF)) + hexWord(far);
            }
            break;
        }
        break;
    }
    default:
        break;
    }
    return text;
}
