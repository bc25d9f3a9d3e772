/*
 * Builds located entities and hands whatever needs target knowledge to the evaluator: values,
 * register numbers and register names. Those calls use the evaluator pointer unchecked, so it must
 * be set.
 */
#include "VarInfo.h"

#include "DebugExpressionParser.h"
#include "ExpressionValue.h"
#include "ParserException.h"

VarInfo::VarInfo(DebugExpressionParser *evaluator, int32_t kind, uint64_t address,
                 DwarfDebuggingInformationEntry *entry, int32_t offset, int32_t size, int32_t bitOffset,
                 int32_t bitSize, bool highBitsFirst, int32_t addressSize)
    : entry(entry), evaluator(evaluator)
{
    // These fields belong to the base class, so they are assigned here and not in the initializer
    // list.
    this->kind = kind;
    this->address = address;
    this->offset = offset;
    this->size = size;
    this->bitOffset = bitOffset;
    this->bitSize = bitSize;
    this->highBitsFirst = highBitsFirst;
    this->addressSize = addressSize;
}

VarInfo::VarInfo(const VarInfo &other)
    : DebugMarkerType(other), entry(other.entry), evaluator(other.evaluator), hostBytes(other.hostBytes)
{
}

// The register number takes the place of the address; entry is null, and offset and both sizes
// start at 0.
VarInfo::VarInfo(DebugExpressionParser *evaluator, uint32_t registerNumber, int32_t bitOffset, bool highBitsFirst,
                 int32_t addressSize)
    : VarInfo(evaluator, Register, registerNumber, nullptr, 0, 0, bitOffset, 0, highBitsFirst, addressSize)
{
}

ExpressionValue VarInfo::value()
{
    return evaluator->valueOf(this);
}

void VarInfo::setLocation(const QString &text)
{
    if (kind == Register) {
        const int32_t number = int32_t(evaluator->registerNumber(text));
        // A number that is negative as a signed 32-bit value means the name is unknown; throwing
        // before the assignment keeps the old location.
        if (number < 0)
            throw ParserException(QStringLiteral("unknown register"));
        address = uint64_t(number);
        return;
    }
    bool ok = false;
    // Memory locations are parsed as decimal: "4096" sets 4096, while "0x10" does not parse and
    // sets 0.
    const qulonglong number = text.toULongLong(&ok, 10);
    address = ok ? number : 0;
}

QString VarInfo::registerText(int32_t)
{
    // The entity's own offset is passed on; the argument has no influence.
    return evaluator->registerLocationName(uint32_t(address), size, offset);
}

uint64_t VarInfo::context() const
{
    return contextValue;
}
