// The listing of compiled code, one instruction per line, and the opcode tables it shares
// with the machine.
#include "ESCodeUnit.h"
#include "ESName.h"
#include "ESObjectRecord.h"
#include "ESOpcode.h"

#include <cstdio>

namespace {

// A null mnemonic marks an opcode the listing can't name; esInstructionLength then counts it as
// one byte.
struct OpcodeInfo
{
    const char *mnemonic;
    ESOperandKind kind;
};

using K = ESOperandKind;

// Indexed by opcode value, so the entries must stand in the order of the opcode enum; one left out
// shifts the names and operand kinds of those after it without a compile error.
const OpcodeInfo opcodeTable[OP_COUNT] = {
    {"NUM", K::Const}, {"NUM_0", K::None}, {"NUM_1", K::None}, {"NUM_2", K::None}, {"NUM_3", K::None},
    {"NUM_4", K::None}, {"NUM_M1", K::None}, {"NULL", K::None}, {"TRUE", K::None}, {"FALSE", K::None},
    {"UNDEFINED", K::None}, {"THIS", K::None}, {"STR", K::Name}, {"NEW", K::None}, {"NEWA", K::Count},
    {"DROP", K::None}, {"DUP", K::None}, {"VOID", K::None}, {"TYPEOF", K::None}, {"ENUM", K::None},
    {"NEXT", K::Target}, {"CLOSURE", K::Unit}, {"MKARRAY", K::Count}, {"NEWOBJ", K::None},
    {"WITH", K::None}, {"ENDWITH", K::None}, {"INITF", K::Name}, {"CALLW", K::NameArgc},
    {"CALLF", K::NameArgc}, {"CALLG", K::SlotArgc}, {"CALLA", K::ArgArgc}, {"CALLAM", K::ArgArgc},
    {"CALLL", K::LocalArgc}, {"CALLLM", K::LocalArgc}, {"CALLX", K::Count}, {"GETW", K::Name},
    {"GETF", K::Name}, {"GETG", K::Slot}, {"GETA", K::Arg}, {"GETL", K::Local}, {"GETAM", K::Arg},
    {"GETLM", K::Local}, {"GETX", K::None}, {"PUTW", K::Name}, {"PUTF", K::Name}, {"PUTG", K::Slot},
    {"PUTA", K::Arg}, {"PUTL", K::Local}, {"PUTAM", K::Arg}, {"PUTLM", K::Local}, {"PUTX", K::None},
    {"ADD", K::None}, {"ADDX", K::None}, {"SUB", K::None}, {"SUBX", K::None}, {"MUL", K::None},
    {"MULX", K::None}, {"DIV", K::None}, {"DIVX", K::None}, {"MOD", K::None}, {"MODX", K::None},
    {"BITAND", K::None}, {"BITANDX", K::None}, {"BITOR", K::None}, {"BITORX", K::None},
    {"BITXOR", K::None}, {"BITXORX", K::None}, {"SHL", K::None}, {"SHLX", K::None}, {"SHR", K::None},
    {"SHRX", K::None}, {"USHR", K::None}, {"USHRX", K::None}, {"INC", K::None}, {"INCG", K::Slot},
    {"INCA", K::Arg}, {"INCL", K::Local}, {"INCM", K::Arg}, {"INCLM", K::Local}, {"DEC", K::None},
    {"DECG", K::Slot}, {"DECA", K::Arg}, {"DECL", K::Local}, {"DECAM", K::Arg}, {"DECLM", K::Local},
    {"PREINCX", K::None}, {"POSTINCX", K::None}, {"PREDECX", K::None}, {"POSTDECX", K::None},
    {"DELETEW", K::Name}, {"DELETEX", K::None}, {"LT", K::None}, {"LE", K::None}, {"EQ", K::None},
    {"NE", K::None}, {"IDENTITY", K::None}, {nullptr, K::None}, {"LOGNOT", K::None},
    {"BITNOT", K::None}, {"POS", K::None}, {"NEG", K::None}, {"LOGAND", K::Target},
    {"LOGOR", K::Target}, {"J", K::Target}, {"JT", K::Target}, {"JF", K::Target},
    {"JT_DROP", K::Target}, {"JLT", K::Target}, {"RET", K::None}, {"RETU", K::None},
    {"PREINCP", K::None}, {"POSTINCP", K::None}, {"PREDECP", K::None}, {"POSTDECP", K::None},
    {"CALLV", K::Count}, {"ARGUMENTS", K::None}};

// Returns an array, not a pointer, so the bytes stay alive for the printf that takes them. An
// absent name prints as "(null)".
QByteArray text8(const ESName *name)
{
    return name ? name->text.toLocal8Bit() : QByteArray("(null)");
}

// unit->names lists parameters first and locals after them, and entry is a position in that joint
// list.
QByteArray frameName(const ESCodeUnit *unit, int entry)
{
    if (entry >= 0 && size_t(entry) < unit->names.size())
        return text8(unit->names[size_t(entry)].name);
    return QByteArray("(null)");
}

} // namespace

const char *esMnemonic(uint8_t opcode)
{
    return opcode < OP_COUNT ? opcodeTable[opcode].mnemonic : nullptr;
}

ESOperandKind esOperandKind(uint8_t opcode)
{
    return opcode < OP_COUNT ? opcodeTable[opcode].kind : K::None;
}

// Counts one opcode byte plus two for each operand: GETL with its slot takes 3, CALLL with slot
// and argument count takes 5. The machine advances pc by the same amounts, so a change of operands
// must be made in both places.
int esInstructionLength(uint8_t opcode)
{
    if (!esMnemonic(opcode))
        return 1;
    switch (esOperandKind(opcode)) {
    case K::None:
        return 1;
    case K::NameArgc:
    case K::SlotArgc:
    case K::ArgArgc:
    case K::LocalArgc:
        return 5;
    default:
        return 3;
    }
}

// Prints one instruction without a line end and returns the offset of the next, so a caller can
// walk a unit by feeding the result back. offset must lie inside the code, since that byte is read
// unchecked.
int esDisassemble(ESObjectRecord *globalObject, const ESCodeUnit *unit, int offset)
{
    const uint8_t op = unit->code[size_t(offset)];
    std::printf("%04x:  ", offset);
    const char *mnemonic = esMnemonic(op);
    const int length = esInstructionLength(op);
    // An unnamed opcode, or one whose operands would run past the end, prints its offset alone and
    // moves on by one byte. A 3-byte instruction at offset 8 of a 10-byte unit returns 9.
    if (!mnemonic || offset + length > unit->length())
        return offset + 1;
    const uint16_t a = length >= 3 ? unit->operandAt(offset + 1) : 0;
    const uint16_t argc = length == 5 ? unit->operandAt(offset + 3) : 0;
    QByteArray operand;
    switch (esOperandKind(op)) {
    case K::None:
        std::printf("%s", mnemonic);
        return offset + length;
    case K::Const: {
        char number[40];
        esFormatG(a < unit->numbers.size() ? unit->numbers[a] : 0.0, number, int(sizeof number));
        std::printf("%s\t%s", mnemonic, number);
        return offset + length;
    }
    case K::Count:
    case K::Unit:
        std::printf("%s\t#%d", mnemonic, int(a));
        return offset + length;
    case K::Target:
        // The operand is an absolute offset, printed like the line labels so the two can be
        // matched.
        std::printf("%s\t%04x", mnemonic, int(a));
        return offset + length;
    case K::Name:
    case K::NameArgc:
        operand = text8(a < esCodeNameCount() ? esNameAtCodeIndex(a) : nullptr);
        break;
    case K::Slot:
    case K::SlotArgc: {
        // The name comes from the global object as it is now; without one, or with a slot past its
        // end, "(null)" is printed beside the slot number.
        const ESName *name = globalObject && a < globalObject->properties.size()
                                 ? globalObject->properties[a].name : nullptr;
        std::printf("%s\t%s [idx=%d]", mnemonic, text8(name).constData(), int(a));
        if (length == 5)
            std::printf(", #%d", int(argc));
        return offset + length;
    }
    case K::Arg:
    case K::ArgArgc:
        operand = frameName(unit, a);
        break;
    case K::Local:
    case K::LocalArgc:
        // Locals follow the parameters: with two parameters, local 1 is entry 3.
        operand = frameName(unit, unit->parameterCount + a);
        break;
    }
    std::printf("%s\t%s", mnemonic, operand.constData());
    if (length == 5)
        std::printf(", #%d", int(argc));
    return offset + length;
}
