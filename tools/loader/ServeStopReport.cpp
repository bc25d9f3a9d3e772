#include "ServeStopReport.h"

#include "ARMArchitecture.h"
#include "base/core/Path.h"
#include "debugger/frontend/SymbolicDebuggerInterface.h"
#include "simulator/targetinterface/ARMSimulatorTargetInterface.h"
#include "target/arm/ARMRegisters.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

struct FaultBit {
    int bit;
    const char *name;
};

constexpr FaultBit kCfsrBits[] = {
    {0, "IACCVIOL"}, {1, "DACCVIOL"},     {3, "MUNSTKERR"},   {4, "MSTKERR"},  {5, "MLSPERR"},  {7, "MMARVALID"},
    {8, "IBUSERR"},  {9, "PRECISERR"},    {10, "IMPRECISERR"}, {11, "UNSTKERR"}, {12, "STKERR"},  {13, "LSPERR"},
    {15, "BFARVALID"}, {16, "UNDEFINSTR"}, {17, "INVSTATE"},   {18, "INVPC"},    {19, "NOCP"},    {20, "STKOF"},
    {24, "UNALIGNED"}, {25, "DIVBYZERO"},
};
constexpr FaultBit kHfsrBits[] = {{1, "VECTTBL"}, {30, "FORCED"}, {31, "DEBUGEVT"}};

constexpr uint32_t kCfsr = 0xE000ED28, kHfsr = 0xE000ED2C, kMmfar = 0xE000ED34, kBfar = 0xE000ED38;

template <size_t N>
QString bitNames(uint32_t value, const FaultBit (&bits)[N])
{
    QStringList names;
    for (const FaultBit &bit : bits)
        if ((value >> bit.bit) & 1)
            names << QLatin1String(bit.name);
    return names.join(QLatin1Char(' '));
}

QString hex(uint32_t value) { return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0')); }

} // namespace

bool ServeStopReport::readWord(uint32_t address, uint32_t &value)
{
    unsigned char bytes[4];
    if (!target.peekBytes(address, 4, bytes))
        return false;
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

QString ServeStopReport::location(uint32_t address)
{
    QString text = hex(address);
    QString name;
    uint64_t start = 0;
    if (symbols.functionSymbolAt(address, name, start)) {
        text += QStringLiteral(" in ") + name;
        if (address != (start & ~1ull))
            text += QStringLiteral("+0x") + QString::number(address - (start & ~1ull), 16);
    }
    QString programFile;
    Path sourceFile;
    const int32_t line = symbols.lineForAddress(address, programFile, sourceFile);
    if (line > 0)
        text += QStringLiteral(" (%1:%2)").arg(sourceFile.fileName()).arg(line);
    return text;
}

QString ServeStopReport::located(const QString &error)
{
    static const QRegularExpression addressAtEnd(QStringLiteral(" at 0x([0-9a-f]{8})$"));
    const QRegularExpressionMatch match = addressAtEnd.match(error);
    if (!match.hasMatch())
        return error;
    return error.left(match.capturedStart()) + QStringLiteral(" at ") + location(match.captured(1).toUInt(nullptr, 16));
}

QString ServeStopReport::exceptionText(uint32_t number)
{
    QString text = ARMRegisters::exceptionName(number);
    // The fault exceptions say what went wrong in their status registers.
    if (number >= 3 && number <= 6) {
        QStringList parts;
        uint32_t hfsr = 0, cfsr = 0, address = 0;
        if (readWord(kHfsr, hfsr) && bitNames(hfsr, kHfsrBits).size())
            parts << QStringLiteral("HFSR ") + bitNames(hfsr, kHfsrBits);
        if (readWord(kCfsr, cfsr) && bitNames(cfsr, kCfsrBits).size())
            parts << QStringLiteral("CFSR ") + bitNames(cfsr, kCfsrBits);
        if ((cfsr & 0x8000) && readWord(kBfar, address))
            parts << QStringLiteral("BFAR ") + hex(address);
        if ((cfsr & 0x80) && readWord(kMmfar, address))
            parts << QStringLiteral("MMFAR ") + hex(address);
        if (!parts.isEmpty())
            text += QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    uint32_t takenAt = 0;
    if (!target.exceptionTakenAt(takenAt))
        return text;
    text += QStringLiteral(" at ") + location(takenAt);
    // A floating-point instruction on a core without the unit: the build and the core disagree.
    uint32_t cfsr = 0, halfwords = 0;
    if (number >= 3 && number <= 6 && readWord(kCfsr, cfsr) && (cfsr & (1u << 19)) && !target.hasFPU() &&
        readWord(takenAt, halfwords) && (halfwords & 0xEC00) == 0xEC00 && ((halfwords >> 24) & 0xE) == 0xA)
        text += QStringLiteral(": the program uses a floating-point unit, which the simulated %1 core lacks")
                    .arg(target.coreType() != unknownCoreType ? armCoreName(target.coreType())
                                                              : armArchitectureName(target.architecture()));
    return text;
}

QString ServeStopReport::reason(const QString &error)
{
    if (!error.isEmpty())
        return located(error);
    switch (target.runEnd()) {
    case ARMSimulatorTargetInterface::RunEnd::InstructionLimit:
        return QStringLiteral("instruction limit reached");
    case ARMSimulatorTargetInterface::RunEnd::VectorCatch:
    case ARMSimulatorTargetInterface::RunEnd::BranchToSelf: {
        // A caught fault, or a handler that spins, is an exception the program did not handle.
        const uint32_t number = target.profileClass() ? target.armRegisters()->registerValue(16) & 0x1FF : 0;
        if (number)
            return exceptionText(number);
        return QStringLiteral("branch to self at ") + location(target.armRegisters()->programCounter());
    }
    default:
        break;
    }
    // A failed instruction fetch or data access stops the run where the core takes its fault: the
    // fetch names the address it came from, the access the fault and the instruction that made it.
    uint32_t cfsr = 0, address = 0;
    if (!target.profileClass() || !readWord(kCfsr, cfsr))
        return QString();
    if ((cfsr & 0x100) && readWord(kBfar, address))
        return QStringLiteral("BusFault (CFSR IBUSERR) fetching from ") + hex(address);
    const uint32_t number = target.armRegisters()->registerValue(16) & 0x1FF;
    if ((cfsr & 0x200) && number >= 3 && number <= 6)
        return exceptionText(number);
    return QString();
}
