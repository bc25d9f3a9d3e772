/*
 * Interprets DWARF expression bytes on a value stack and turns the final stack into one result.
 * run executes the operations and asks the virtual methods for registers and memory; reduce then
 * reads the kind stored with each element, where 0 is an address, 1 a computed value and 2 a
 * register number. Frame bases and entry values call run again on a fresh stack with a higher
 * nesting count. locationExpressionFor supplies the bytes, either straight from an attribute or
 * from a location list chosen by the program counter.
 */
#include "DwarfLocationExpressionEvaluator.h"

#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "DwarfLeb128.h"
#include "DwarfLocationLists.h"
#include "ParserException.h"
#include "debugger/expressions/OptimizedOutException.h"

#include <cstring>

namespace {

DwarfFile *fileOf(const DwarfDebuggingInformationEntry *entry)
{
    return entry && entry->unit ? entry->unit->file : nullptr;
}

// Offset 0 stands for no entry, which typed operations use for the generic type, so it gives null
// without a lookup.
DwarfDebuggingInformationEntry *unitEntry(DwarfDebuggingInformationEntry *entry, uint64_t unitOffset)
{
    return entry && entry->unit && unitOffset ? entry->unit->entryAtOffset(uint32_t(unitOffset)) : nullptr;
}

// Keeps the low 32 bits and extends their sign: 0xffffffff becomes 0xffffffffffffffff. Arithmetic
// done in 32 bits goes through here so that negative results stay negative in the signed 64-bit
// comparisons.
uint64_t signed32(uint64_t value)
{
    return uint64_t(int64_t(int32_t(uint32_t(value))));
}

} // namespace

// In the initializers types is the parameter, so reading byteOrder from it does not depend on the
// member order. The byte order is copied once, and the types object is not owned and must outlive
// the evaluator.
DwarfLocationExpressionEvaluator::DwarfLocationExpressionEvaluator(DwarfTypedValues *types)
    : byteOrder(types->byteOrder), types(types)
{
}

DwarfLocationExpressionEvaluator::~DwarfLocationExpressionEvaluator() = default;

uint64_t DwarfLocationExpressionEvaluator::relocateAddress(uint64_t address)
{
    return address;
}

// Without an override the size of a type is unknown, and a typed register read then passes 0 as
// its byte size.
uint32_t DwarfLocationExpressionEvaluator::typeSize(DwarfDebuggingInformationEntry *, uint32_t)
{
    return 0;
}

DwarfValueStack DwarfLocationExpressionEvaluator::runLocationExpression(DwarfDebuggingInformationEntry *entry,
                                                                        const uint8_t *bytes, uint32_t length,
                                                                        bool pushZero,
                                                                        const std::vector<uint64_t> &initialValues)
{
    DwarfValueStack stack;
    if (pushZero)
        stack.push(0);
    else
        for (uint64_t value : initialValues)
            stack.push(value);
    run(entry, bytes, length, stack, nestingNow);
    return stack;
}

// When isRegister is set, the returned number is a register number and not its contents, so the
// flags have to be checked before the result is used as an address. An expression that leaves
// nothing on the stack gives 0 with isValue set.
uint64_t DwarfLocationExpressionEvaluator::evaluateLocation(DwarfDebuggingInformationEntry *entry,
                                                            const uint8_t *bytes, uint32_t length, bool pushZero,
                                                            bool &isRegister, bool &isValue, uint32_t &byteSize,
                                                            uint32_t &byteOffset,
                                                            const std::vector<uint64_t> &initialValues)
{
    DwarfValueStack stack = runLocationExpression(entry, bytes, length, pushZero, initialValues);
    return reduce(stack, isRegister, isValue, byteSize, byteOffset);
}

// Executes operations until the bytes end, a branch leaves the expression or an operation cannot
// be carried out. In these cases the stack is left as it stands and still counts as the result;
// only a run past maximumSteps is an error of its own.
void DwarfLocationExpressionEvaluator::run(DwarfDebuggingInformationEntry *entry, const uint8_t *bytes,
                                           uint32_t length, DwarfValueStack &stack, int nesting)
{
    if (!bytes)
        return;
    const uint8_t *p = bytes;
    const uint8_t *const limit = bytes + length;
    auto fixed = [&](unsigned size) { return readExpressionOperand(&p, limit, size, byteOrder); };
    auto uleb = [&]() { return readULEB128(&p, limit); };
    auto sleb = [&]() { return readSLEB128(&p, limit); };
    // A branch outside the expression ends it, as running off its end does.
    auto branch = [&](int64_t displacement) {
        // The displacement counts from the byte after the operand, where p already stands. For a
        // 0x2f operation at offset 0, three bytes long, -3 leads back to itself and 2 leads to
        // offset 5.
        const int64_t target = int64_t(p - bytes) + displacement;
        if (target < 0 || target >= int64_t(length))
            return false;
        p = bytes + target;
        return true;
    };
    uint32_t steps = 0;
    while (p < limit) {
        if (++steps > maximumSteps)
            throw ParserException(QStringLiteral("location expression does not terminate"));
        const uint8_t op = *p++;
        if (op >= 0x30 && op <= 0x4f) {
            // The literal is part of the opcode: 0x35 pushes 5.
            stack.push(op - 0x30u);
            continue;
        }
        if (op >= 0x50 && op <= 0x6f) {
            // Pushes the register's number with kind 2, not its contents: 0x53 pushes 3, and
            // reduce later reports or reads register 3.
            stack.push(op - 0x50u, 2);
            continue;
        }
        if (op >= 0x70 && op <= 0x8f) {
            const int64_t offset = sleb();
            // Here the register is read at once and the result is an address: the bytes 0x75 0x78
            // push the contents of register 5 minus 8.
            stack.push(registerValue(op - 0x70u) + uint64_t(offset));
            continue;
        }
        switch (op) {
        case 0x03: {
            const unsigned size = entry && entry->unit ? entry->unit->targetAddressSize() : 4;
            // The operand is an address as written in the file, so the subclass gets the chance to
            // move it to where the code is loaded.
            stack.push(relocateAddress(fixed(size)));
            break;
        }
        case 0x06: stack.push(readAddress(stack.pop())); break;
        case 0x08: stack.push(fixed(1)); break;
        case 0x09: stack.push(uint64_t(int64_t(int8_t(fixed(1))))); break;
        case 0x0a: stack.push(fixed(2)); break;
        case 0x0b: stack.push(uint64_t(int64_t(int16_t(fixed(2))))); break;
        case 0x0c: stack.push(fixed(4)); break;
        case 0x0d: stack.push(signed32(fixed(4))); break;
        case 0x0e: stack.push(fixed(8)); break;
        case 0x0f: stack.push(signed32(fixed(8))); break;
        case 0x10: stack.push(uleb()); break;
        case 0x11: stack.push(uint64_t(sleb())); break;
        case 0x12: stack.push(stack.at(0)); break;
        case 0x13: stack.pop(); break;
        case 0x14: stack.push(stack.at(1)); break;
        case 0x15: stack.push(stack.at(size_t(fixed(1)))); break;
        case 0x16: {
            const uint64_t top = stack.pop(), second = stack.pop();
            stack.push(uint32_t(top));
            stack.push(uint32_t(second));
            break;
        }
        case 0x17: {
            // With 1, 2, 3 on the stack and 3 on top, the pushes leave 3, 1, 2: the old second
            // element is now on top and the old top is third.
            const uint64_t top = stack.pop(), second = stack.pop(), third = stack.pop();
            stack.push(uint32_t(top));
            stack.push(uint32_t(third));
            stack.push(uint32_t(second));
            break;
        }
        case 0x19: {
            const int32_t value = int32_t(uint32_t(stack.pop()));
            // Widening before the negation matters for INT_MIN, whose positive counterpart does
            // not fit in 32 bits; signed32 wraps it back to INT_MIN.
            stack.push(signed32(uint64_t(value < 0 ? -int64_t(value) : int64_t(value))));
            break;
        }
        case 0x1a: { const uint64_t b = stack.pop(), a = stack.pop(); stack.push(a & b); break; }
        case 0x1b: {
            const int32_t divisor = int32_t(uint32_t(stack.pop()));
            // A zero divisor ends the expression instead of trapping in the debugger. The divisor
            // is already gone from the stack, the dividend is still there.
            if (divisor == 0)
                return;
            const int32_t dividend = int32_t(uint32_t(stack.pop()));
            // INT_MIN / -1 has no 32-bit quotient; it wraps to INT_MIN as the target's division does.
            const int64_t quotient = int64_t(dividend) / int64_t(divisor);
            stack.push(signed32(uint64_t(quotient)));
            break;
        }
        case 0x1c: { const uint64_t b = stack.pop(), a = stack.pop(); stack.push(uint32_t(a - b)); break; }
        case 0x1d: {
            const uint32_t divisor = uint32_t(stack.pop());
            if (divisor == 0)
                return;
            stack.push(uint32_t(stack.pop()) % divisor);
            break;
        }
        case 0x1e: { const uint64_t b = stack.pop(), a = stack.pop(); stack.push(a * b); break; }
        case 0x1f: stack.push(0 - stack.pop()); break;
        case 0x20: stack.push(~stack.pop()); break;
        case 0x21: { const uint64_t b = stack.pop(), a = stack.pop(); stack.push(a | b); break; }
        // Operands can carry a type, so the addition is left to the types object instead of being
        // done on the raw numbers.
        case 0x22: types->addTop(stack); break;
        case 0x23: { const uint64_t value = stack.pop(); stack.push(value + uleb()); break; }
        case 0x24: { const uint64_t b = stack.pop(), a = stack.pop(); stack.push(uint32_t(a << (b & 31))); break; }
        case 0x25: { const uint64_t b = stack.pop(), a = stack.pop(); stack.push(uint32_t(a) >> (b & 31)); break; }
        // The arithmetic shift works on the signed 32-bit value: 0x80000000 shifted by 4 gives
        // 0xfffffffff8000000. As in the other two shifts, the count is taken modulo 32, so 33
        // shifts by 1.
        case 0x26: {
            const uint64_t b = stack.pop(), a = stack.pop();
            stack.push(signed32(uint64_t(int64_t(int32_t(uint32_t(a)) >> (b & 31)))));
            break;
        }
        case 0x27: { const uint64_t b = stack.pop(), a = stack.pop(); stack.push(a ^ b); break; }
        case 0x28: {
            // The operand is read before the test so that p is past it whether or not the branch
            // is taken.
            const int16_t displacement = int16_t(fixed(2));
            if (stack.pop() != 0 && !branch(displacement))
                return;
            break;
        }
        case 0x29: case 0x2e: {
            const uint64_t b = stack.pop(), a = stack.pop();
            // One test serves both operations: for 0x2e the right side is false, so the result is
            // 1 when the operands differ.
            stack.push((a == b) == (op == 0x29) ? 1 : 0);
            break;
        }
        case 0x2a: case 0x2b: case 0x2c: case 0x2d: {
            const int64_t b = int64_t(stack.pop()), a = int64_t(stack.pop());
            const bool result = op == 0x2a ? a >= b : op == 0x2b ? a > b : op == 0x2c ? a <= b : a < b;
            stack.push(result ? 1 : 0);
            break;
        }
        case 0x2f:
            if (!branch(int16_t(fixed(2))))
                return;
            break;
        case 0x90: stack.push(uleb(), 2); break;
        case 0x91: {
            uint64_t base = 0;
            // The offset is read even when there is no frame base, otherwise its bytes would be
            // executed as operations. In that case nothing is pushed.
            const bool found = frameBase(entry, nesting, base);
            const int64_t offset = sleb();
            if (found)
                stack.push(base + uint64_t(offset));
            break;
        }
        case 0x92: {
            const uint32_t reg = uint32_t(uleb());
            const int32_t offset = int32_t(sleb());
            stack.push(registerValue(reg) + uint64_t(int64_t(offset)));
            break;
        }
        case 0x93:
            // The size belongs to the element pushed just before. 0x53 0x93 0x04 0x54 0x93 0x04
            // leaves two elements of 4 bytes each, registers 3 and 4, which reduce joins. With an
            // empty stack the operand is still consumed.
            if (DwarfStackValue *top = stack.topElement())
                top->pieceSize = uint32_t(uleb());
            else
                uleb();
            break;
        case 0x94: {
            const uint32_t size = uint32_t(fixed(1));
            stack.push(readSized(stack.pop(), size));
            break;
        }
        case 0x96: break;
        case 0x9b: case 0xe0: { const uint64_t offset = stack.pop(); stack.push(tlsBase() + offset); break; }
        case 0x9c: stack.push(callFrameCFA()); break;
        case 0x9d: {
            const uint32_t bits = uint32_t(uleb()), offset = uint32_t(uleb());
            if (DwarfStackValue *top = stack.topElement()) {
                top->bitPieceSize = bits;
                top->bitOffset = offset;
            }
            break;
        }
        case 0x9e: {
            const uint64_t size = uleb();
            // The block length comes from the data, so it is compared with the bytes that remain
            // before anything is read or skipped.
            if (size > uint64_t(limit - p))
                return;
            if (size == 1 || size == 2 || size == 4 || size == 8)
                stack.push(Endian::unpackNumber(p, 0, int(size), byteOrder), 1);
            p += size;
            break;
        }
        // Pushing the same number back with kind 1 turns an address into the value itself, so
        // reduce does not treat it as a place in memory.
        case 0x9f: stack.push(stack.pop(), 1); break;
        case 0xa1: case 0xa2: {
            const uint64_t index = uleb();
            DwarfFile *file = fileOf(entry);
            // A file is found only through the entry's unit, so entry->unit can be used here
            // without a further check.
            const uint64_t address = file ? uint32_t(file->addressByIndex(entry->unit, index)) : 0;
            stack.push(address, op == 0xa2 ? 1 : 0);
            break;
        }
        case 0xa3: case 0xf3: {
            const uint64_t size = uleb();
            if (size > uint64_t(limit - p))
                return;
            if (size != 0)
                stack.push(entryValue(entry, p, uint32_t(size), nesting));
            // The nested expression ran on its own pointer, so p still has to step over its bytes.
            p += size;
            break;
        }
        case 0xfa: stack.push(callerParameterValue(unitEntry(entry, fixed(4)))); break;
        case 0xa4: case 0xf4: {
            DwarfDebuggingInformationEntry *type = unitEntry(entry, uleb());
            const uint32_t size = uint32_t(fixed(1));
            if (size == 1 || size == 2 || size == 4 || size == 8)
                stack.push(fixed(size), 1, type);
            else
                p += std::min<uint64_t>(size, uint64_t(limit - p));
            break;
        }
        case 0xa5: case 0xf5: {
            const uint32_t reg = uint32_t(uleb());
            DwarfDebuggingInformationEntry *type = unitEntry(entry, uleb());
            stack.push(typedRegisterValue(reg, typeSize(type, 0), 0), 1, type);
            break;
        }
        case 0xa8: case 0xa9: case 0xf7: case 0xf9: {
            DwarfDebuggingInformationEntry *type = unitEntry(entry, uleb());
            if (DwarfStackValue *top = stack.topElement())
                top->type = type;
            break;
        }
        // The operand length of an unknown operation is unknown too, so the bytes after it cannot
        // be decoded.
        default: return;
        }
    }
}

uint64_t DwarfLocationExpressionEvaluator::callerParameterValue(DwarfDebuggingInformationEntry *)
{
    throw OptimizedOutException();
}

// Runs the expression of the frame base attribute (0x40) and returns false when there is none or
// no expression applies at the current program counter. The nesting limit stops a frame base that
// refers to itself through 0x91.
bool DwarfLocationExpressionEvaluator::frameBase(DwarfDebuggingInformationEntry *entry, int nesting, uint64_t &base)
{
    DwarfAttributeValue attribute;
    if (nesting >= maximumNesting || !entry || !entry->getAttribute(0x40, &attribute, true))
        return false;
    uint32_t length = 0;
    const uint8_t *expression = locationExpressionFor(entry, length, attribute);
    if (!expression)
        return false;
    DwarfValueStack stack;
    run(entry, expression, length, stack, nesting + 1);
    bool isRegister = false, isValue = false;
    uint32_t byteSize = 0, byteOffset = 0;
    base = reduce(stack, isRegister, isValue, byteSize, byteOffset);
    // A frame base given as a register means the contents of that register: 0x55 alone yields what
    // register 5 holds.
    if (isRegister)
        base = registerValue(uint32_t(base));
    return true;
}

// Evaluates the nested block as of the function's entry: if it names a register, the value comes
// from entryRegisterValue and not from the current registers. The caller has checked that length
// fits its own expression. Beyond the nesting limit the result is 0.
uint64_t DwarfLocationExpressionEvaluator::entryValue(DwarfDebuggingInformationEntry *entry, const uint8_t *bytes,
                                                      uint32_t length, int nesting)
{
    if (nesting >= maximumNesting)
        return 0;
    DwarfValueStack stack;
    run(entry, bytes, length, stack, nesting + 1);
    bool isRegister = false, isValue = false;
    uint32_t byteSize = 0, byteOffset = 0;
    const uint64_t value = reduce(stack, isRegister, isValue, byteSize, byteOffset);
    return isRegister ? entryRegisterValue(uint32_t(value)) : value;
}

// A single element is returned as it is, with its kind in the flags, and no memory is read. Two or
// more are pieces of one object, so their contents are fetched and joined, and the result is a
// value.
uint64_t DwarfLocationExpressionEvaluator::reduce(DwarfValueStack &stack, bool &isRegister, bool &isValue,
                                                  uint32_t &byteSize, uint32_t &byteOffset)
{
    isRegister = isValue = false;
    if (stack.size() == 1) {
        const DwarfStackValue &only = *stack.topElement();
        isValue = only.typed == 1;
        isRegister = only.typed == 2;
        byteSize = only.pieceSize;
        byteOffset = 0;
        // Bit pieces are reported in bytes: 16 bits at bit offset 8 become byteSize 2 and
        // byteOffset 1.
        if (only.bitPieceSize) {
            byteSize = only.bitPieceSize / 8;
            byteOffset = only.bitOffset / 8;
        }
        return only.value;
    }
    isValue = true;
    byteSize = byteOffset = 0;
    // Cleared before joining, so that a value of 8 bytes or less does not keep the high part of an
    // earlier one.
    highPart = 0;
    highPartValid = false;
    unsigned char assembled[16] = {};
    uint64_t position = 0;
    for (const DwarfStackValue &piece : stack.elements()) {
        const uint64_t size = piece.bitPieceSize ? piece.bitPieceSize / 8 : piece.pieceSize;
        uint64_t contribution = piece.value;
        if (piece.typed == 2)
            contribution = typedRegisterValue(uint32_t(piece.value), uint32_t(size), piece.bitOffset / 8);
        else if (piece.typed == 0)
            contribution = readAddress(piece.value);
        // The first piece fills the lowest bytes: 4-byte pieces 0x11111111 and 0x22222222 give
        // 0x2222222211111111. A contribution holds 8 bytes, so the rest of a larger piece stays
        // zero, and bytes beyond the sixteenth are dropped.
        for (uint64_t k = 0; k < size && k < 8 && position + k < sizeof assembled; ++k)
            assembled[position + k] = uint8_t(contribution >> (8 * k));
        position += size;
    }
    // Three 4-byte pieces reach position 12: the first two form the returned number and the third
    // ends up in highPart.
    if (position > 8) {
        highPart = Endian::unpackNumber(assembled, 8, 8, Endian::LittleEndian);
        highPartValid = true;
    }
    // Little endian whatever the target's order is, because the loop above stored the low byte
    // first.
    return Endian::unpackNumber(assembled, 0, 8, Endian::LittleEndian);
}

// A block attribute holds the expression itself, with its length as the value. A number or section
// offset (0x17) names a location list instead, which is searched with the program counter as the
// file counts it: loaded at 0x10000, a counter of 0x11234 is looked up as 0x1234.
const uint8_t *DwarfLocationExpressionEvaluator::locationExpressionFor(DwarfDebuggingInformationEntry *entry,
                                                                       uint32_t &length,
                                                                       const DwarfAttributeValue &attributeValue)
{
    if (attributeValue.valueClass == DwarfBlockClass) {
        length = uint32_t(attributeValue.value);
        return attributeValue.block();
    }
    DwarfFile *file = fileOf(entry);
    const bool listOffset = attributeValue.valueClass == DwarfUnsignedClass
                            || attributeValue.valueClass == DwarfSignedClass || attributeValue.form == 0x17;
    // Past this check entry and its unit are known to exist, since fileOf found the file through
    // them.
    if (!file || !listOffset)
        return nullptr;
    // The list reader adds the unit's base address to its offsets itself.
    const uint64_t address = programCounter() - file->loadOffset;
    // The real function around the entry (or the entry itself, for a frame base), not a call
    // inlined into it, has the entry gdb means.
    DwarfDebuggingInformationEntry *function = entry;
    while (function && function->tag != 0x2e)
        function = function->parent;
    // All ones stands for an entry that lies in no function.
    const uint64_t functionEntry = function ? function->entryAddress() : ~uint64_t(0);
    // Form 0x22 is DW_FORM_loclistx, whose value is an index into a table of lists and not an
    // offset.
    if (attributeValue.form == 0x22)
        return file->locationLists.findDwarf5(attributeValue.value, address, &length, entry->unit, true, functionEntry);
    return file->locationLists.find(attributeValue.value, address, &length, entry->unit, functionEntry);
}
