/*
 * Gives the DWARF expression evaluator its ARM side: register reads and writes, values held at a
 * function's entry, and calls of functions on the target. Core registers come from the selected
 * frame, VFP registers from the target through coprocessor transfers. Entry values are found in
 * the caller's call-site records and evaluated with the caller temporarily selected as the frame.
 * A call sorts its arguments into core registers, VFP registers and stack words, runs the
 * function, reads the result and then puts back what it overwrote.
 */
#include "ARMDwarfExpressionEvaluator.h"

#include "MarkerType.h"
#include "ParserException.h"
#include "VarInfo.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/arm/unwind/ARMFrame.h"
#include "debugger/arm/unwind/DwarfCallSites.h"
#include "debugger/expressions/OptimizedOutException.h"
#include "elf/ElfDwarfFile.h"
#include "elf/dwarf/DwarfFile.h"
#include "elf/ElfFile.h"
#include "elf/ElfSymbol.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "base/core/HException.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"

#include <cstring>
#include <map>

namespace {

// Numbers from the DWARF standard. Attributes and tags are numbered separately, so 0x49 is the
// type attribute here but a call-site parameter where it is compared with a tag.
enum : uint32_t {
    AttributeByteSize = 0x0B,
    AttributeEncoding = 0x3E,
    AttributeType = 0x49,
    TagEnumeration = 0x04,
    TagFormalParameter = 0x05,
    TagPointer = 0x0F,
    TagReference = 0x10,
    TagBaseType = 0x24,
    TagSubprogram = 0x2E,
};

// How long a target call may run, in milliseconds.
constexpr uint32_t callTimeout = 1000;
// EF_ARM_ABI_FLOAT_HARD: floating-point arguments and results travel in VFP registers.
constexpr uint32_t hardFloatFlag = 0x400;
// d0-d7 (s0-s15): the VFP registers called code may change.
constexpr int scratchDoubles = 8;

// The ARM DWARF numbering has two ranges for the VFP registers: 64 to 95 for s0 to s31 and 256 to
// 287 for d0 to d31.
bool isVFPRegister(uint32_t number)
{
    return (number >= 64 && number <= 95) || (number >= 256 && number <= 287);
}

// The single-precision register a 4-byte piece of a VFP number names.
uint32_t singleIndex(uint32_t number, uint32_t offset)
{
    // Number 66 is s2, whatever the offset. Number 257 is d1, whose halves are s2 at offset 0 and
    // s3 at offset 4.
    return number < 256 ? number - 64 : 2 * (number - 256) + (offset == 4 ? 1 : 0);
}

// Numbers 66 and 257 both give d1, since s2 is the low half of d1.
uint32_t doubleIndex(uint32_t number)
{
    return number < 256 ? (number - 64) / 2 : number - 256;
}

// A null entry counts as a missing attribute; callers need `present` to tell a stored 0 from none.
uint64_t unsignedAttribute(DwarfDebuggingInformationEntry *entry, uint32_t attribute, bool &present)
{
    DwarfAttributeValue value;
    present = entry && entry->getAttribute(attribute, &value);
    return present ? value.value : 0;
}

bool isFloatingType(DwarfDebuggingInformationEntry *type)
{
    bool present = false;
    // Encoding 4 is a floating-point type, 3 a complex one.
    const uint64_t encoding = unsignedAttribute(type, AttributeEncoding, present);
    return type && type->tag == TagBaseType && present && (encoding == 3 || encoding == 4);
}

// The lowest free single register, or even pair for a double, as the AAPCS back-fills them.
void placeInSingles(const ExpressionValue &argument, std::map<int, uint32_t> &singles)
{
    const int count = argument.byteSize() > 4 ? 2 : 1;
    const uint64_t bits = argument.toUnsigned();
    // For float, double, float the first takes s0, the double the even pair s2 and s3, and the
    // last float goes back to the free s1. Stepping by `count` keeps a double on even numbers.
    for (int s = 0; s + count <= 2 * scratchDoubles; s += count)
        if (!singles.count(s) && !singles.count(s + count - 1)) {
            singles[s] = uint32_t(bits);
            if (count == 2)
                singles[s + 1] = uint32_t(bits >> 32);
            return;
        }
    // Arguments beyond s15 are refused, not put on the stack.
    throw ParserException(QStringLiteral("too many floating-point arguments"));
}

// The return address a call's breakpoint goes to: just before the function, which it never reaches.
uint32_t returnAddressFor(uint32_t entry)
{
    // Keeps the instruction set of the entry: Thumb entry 0x8001 gives 0x7FFF, halfword 0x7FFE
    // with the Thumb bit, and ARM entry 0x8000 gives 0x7FFC.
    return entry & 1 ? entry - 2 : entry - 4;
}

} // namespace

ARMDwarfExpressionEvaluator::ARMDwarfExpressionEvaluator(ARMDebugger *debugger)
    : ElfDwarfDebuggerDwarfExpressionEvaluator(debugger, debugger->endianness, 4)
{
}

ARMDwarfExpressionEvaluator::~ARMDwarfExpressionEvaluator() = default;

ARMDebugger *ARMDwarfExpressionEvaluator::armDebugger() const
{
    // The constructor takes nothing but an ARMDebugger, which is what makes this cast valid.
    return static_cast<ARMDebugger *>(debugger);
}

ARMTargetInterface *ARMDwarfExpressionEvaluator::target() const
{
    return armDebugger()->armTarget;
}

ARMFrame *ARMDwarfExpressionEvaluator::selectedFrame() const
{
    // Null when no frame is selected or it is not an ARM frame, so callers test the result.
    return dynamic_cast<ARMFrame *>(frame);
}

// The VMOV encodings that move single-precision register s to and from a core register.
bool ARMDwarfExpressionEvaluator::readSingle(uint32_t s, uint32_t &value)
{
    // The register's lowest bit and its upper four bits travel in separate fields: s5 gives 4 and
    // 2.
    return target()->readCoprocessorRegister(10, 0, int(s & 1) * 4, int(s >> 1) & 0xF, 0, value);
}

void ARMDwarfExpressionEvaluator::writeSingle(uint32_t s, uint32_t value)
{
    target()->writeCoprocessorRegister(10, 0, int(s & 1) * 4, int(s >> 1) & 0xF, 0, value);
}

uint32_t ARMDwarfExpressionEvaluator::readFrameRegister(uint32_t number)
{
    ARMFrame *selected = selectedFrame();
    // As gdb has it: a value kept in a register the frame's callees did not restore is gone.
    if (selected && !selected->isRegisterAvailable(int(number)))
        throw OptimizedOutException();
    // Without a selected frame a register reads as 0.
    return selected ? selected->readRegister(int(number)) : 0;
}

uint64_t ARMDwarfExpressionEvaluator::readRegisterValue(uint32_t number, uint32_t size, uint32_t offset)
{
    // A value of up to 8 bytes takes its low word from the named register and its high word from
    // the next one: number 2 with size 8 reads r3:r2. Larger sizes give 0 here; readRegisterBytes
    // handles them.
    if (number <= 14) {
        if (size <= 4)
            return readFrameRegister(number);
        if (size <= 8)
            return uint64_t(readFrameRegister(number + 1)) << 32 | readFrameRegister(number);
        return 0;
    }
    // VFP values come from the core itself, not from the selected frame. Without a target, or when
    // a read fails, the result is 0.
    if (!isVFPRegister(number) || !target())
        return 0;
    if (size == 4) {
        uint32_t value = 0;
        return readSingle(singleIndex(number, offset), value) ? value : 0;
    }
    if (size == 8) {
        uint64_t value = 0;
        // The 64-bit transfer on coprocessor 11 moves a whole double register at once.
        if (!target()->readCoprocessorRegister64(11, 1, int(doubleIndex(number)), value))
            return 0;
        return value;
    }
    return 0;
}

uint32_t ARMDwarfExpressionEvaluator::readEntryRegister(uint32_t number)
{
    // As gdb does: what a register held at the function's entry is what the caller's call site
    // says it passed there; without such a site the value is gone.
    ARMFrame *caller = nullptr;
    DwarfDebuggingInformationEntry *site = callerSite(caller);
    // callerValue raises the optimized-out exception for a missing caller or parameter, so no
    // separate test is needed here.
    return callerValue(caller, site ? callSiteParameter(site, number) : nullptr);
}

uint64_t ARMDwarfExpressionEvaluator::callerParameterValue(DwarfDebuggingInformationEntry *parameter)
{
    // A parameter the compiler no longer passes is named by the call site's parameter for it.
    ARMFrame *caller = nullptr;
    DwarfDebuggingInformationEntry *site = parameter ? callerSite(caller) : nullptr;
    // Tag 0x49 is DWARF 5's call-site parameter and 0x410a the GNU form used before it. An entry
    // belongs to `parameter` if its abstract origin or its attribute 0x80, the call parameter,
    // refers to it.
    for (DwarfDebuggingInformationEntry *e = site ? site->firstChild : nullptr; e; e = e->nextSibling) {
        DwarfAttributeValue named;
        if ((e->tag == 0x49 || e->tag == 0x410a) &&
            (e->abstractOrigin() == parameter ||
             (e->ownAttribute(0x80, &named) && named.referencedEntry(e->unit->file) == parameter)))
            return callerValue(caller, e);
    }
    throw OptimizedOutException();
}

DwarfDebuggingInformationEntry *ARMDwarfExpressionEvaluator::callerSite(ARMFrame *&caller)
{
    ARMFrame *selected = selectedFrame();
    ARMDebugger *owner = armDebugger();
    caller = nullptr;
    // Looks up the selected frame's place in the debugger's list; a frame that is not in it leaves
    // `caller` null and so gives no site.
    for (int index = 0; owner && selected && index < owner->frameCount(); ++index) {
        if (owner->frame(index) != selected)
            continue;
        // The frames of calls inlined into one function share its entry.
        int next = index + 1;
        // If the frames at next and next + 1 are marked as holding an inlined call, the one after
        // them is taken as the caller.
        while (next < owner->frameCount() && static_cast<ARMFrame *>(owner->frame(next))->inlinedCallEnd)
            ++next;
        caller = next < owner->frameCount() ? static_cast<ARMFrame *>(owner->frame(next)) : nullptr;
        break;
    }
    ElfDwarfFile *program = caller ? caller->program : nullptr;
    // Evaluating a caller's value may itself ask for an entry value, which leads back here one
    // frame further out. The depth limit ends that recursion.
    if (!program || !program->dwarf || entryValueDepth >= maximumNesting)
        return nullptr;
    bool isARM = false;
    // A function that passed control on by a tail call passed the frame's arguments by that jump,
    // whose record ends where the call would return.
    const uint64_t returnAddress = (caller->tailCall ? caller->blockAddress + 1 : owner->resumeAddress(caller, isARM)) -
                                   program->dwarf->loadOffset;
    // The call site is searched in the function the caller is stopped in, by the address the call
    // returns to; null when either is not found.
    DwarfDebuggingInformationEntry *function = program->dwarf->entryAtAddress(caller->programCounter());
    return function ? DwarfCallSites::returningTo(function, returnAddress) : nullptr;
}

uint32_t ARMDwarfExpressionEvaluator::callerValue(ARMFrame *caller, DwarfDebuggingInformationEntry *parameter)
{
    DwarfAttributeValue value;
    // Attribute 0x7e is DWARF 5's call value, 0x2111 its GNU predecessor. Both hold an expression,
    // so a value without a block cannot be used.
    if (!caller || !parameter || !(parameter->ownAttribute(0x7e, &value) || parameter->ownAttribute(0x2111, &value)) ||
        !value.block())
        throw OptimizedOutException();
    // The value is the caller's, computed in the caller's frame.
    ElfDwarfFrame *callee = frame;
    // Everything below reads registers through `frame`. Both ways out must put the callee back and
    // lower the depth, or later expressions would be evaluated in the wrong frame.
    frame = caller;
    ++entryValueDepth;
    uint64_t result = 0;
    try {
        bool isRegister = false, isValue = false;
        uint32_t byteSize = 0, byteOffset = 0;
        result = evaluateLocation(parameter, value.block(), uint32_t(value.value), false, isRegister, isValue,
                                  byteSize, byteOffset);
        // The location may only name a register; its content has to be read while the caller is
        // still the selected frame.
        if (isRegister)
            result = readFrameRegister(uint32_t(result));
    } catch (...) {
        frame = callee;
        --entryValueDepth;
        throw;
    }
    frame = callee;
    --entryValueDepth;
    // Entry values are one word wide, so the upper half is dropped.
    return uint32_t(result);
}

DwarfDebuggingInformationEntry *ARMDwarfExpressionEvaluator::callSiteParameter(DwarfDebuggingInformationEntry *site,
                                                                               uint32_t number)
{
    for (DwarfDebuggingInformationEntry *e = site->firstChild; e; e = e->nextSibling) {
        DwarfAttributeValue location;
        if ((e->tag != 0x49 && e->tag != 0x410a) || !e->ownAttribute(0x02, &location) || !location.block() ||
            location.value < 1)
            continue;
        // DW_OP_reg0 to DW_OP_reg31, or DW_OP_regx with its number.
        const uint8_t *op = location.block();
        // Opcode 0x51 names register 1 directly; 0x90 is followed by the register's number, so it
        // needs a block of at least two bytes.
        if ((op[0] >= 0x50 && op[0] <= 0x6f && uint32_t(op[0] - 0x50) == number) ||
            (op[0] == 0x90 && location.value >= 2 && op[1] == number))
            return e;
    }
    return nullptr;
}

uint32_t ARMDwarfExpressionEvaluator::registerNumber(const QString &name)
{
    // A temporary register file serves only for its names, which depend on whether the core is an
    // M-profile one.
    const ARMRegisters file(!armDebugger()->isMProfile);
    const int number = file.registerNumber(name);
    // Names that the register file does not know, or numbers past its slots, are left to the base
    // class.
    if (number < 0 || number >= ARMRegisters::slotCount)
        return ElfDwarfDebuggerDwarfExpressionEvaluator::registerNumber(name);
    return uint32_t(number);
}

QString ARMDwarfExpressionEvaluator::registerLocationName(uint32_t number, int32_t size, int32_t offset)
{
    if (number < 16) {
        // The offset moves the first register in whole words: number 0 at offset 4 is r1. With 16
        // bytes from number 0 the text becomes "r0+r1+r2+r3", with 8 bytes just "r0".
        const uint32_t first = number + uint32_t(offset) / 4;
        QString text = QStringLiteral("r%1").arg(first);
        // Up to 8 bytes the first register names the pair; wider pieces list each register.
        for (uint32_t next = first + 1; size > 8 && next < 16 && int32_t(next - first) * 4 < size; ++next)
            text += QStringLiteral("+r%1").arg(next);
        return text;
    }
    if (!isVFPRegister(number))
        return ElfDwarfDebuggerDwarfExpressionEvaluator::registerLocationName(number, size, offset);
    const uint32_t d = doubleIndex(number);
    switch (size) {
    case 4: {
        // The single-precision name also moves with the offset: number 257 at offset 4 gives s3.
        const uint32_t s = number < 256 ? number - 64 : 2 * (number - 256);
        return QStringLiteral("s%1").arg(s + uint32_t(offset) / 4);
    }
    case 8: return QStringLiteral("d%1").arg(d + uint32_t(offset) / 8);
    // A 16-byte value fills two neighbouring doubles, and both are named.
    case 16: return QStringLiteral("d%1+d%2").arg(d).arg(d + 1);
    default: return ElfDwarfDebuggerDwarfExpressionEvaluator::registerLocationName(number, size, offset);
    }
}

void ARMDwarfExpressionEvaluator::readRegisterBytes(uint32_t number, uint32_t size, uint32_t offset,
                                                    unsigned char *buffer)
{
    if (number <= 16) {
        // Fills the buffer one register at a time. Six bytes from r0 take all of r0 and the first
        // two bytes of r1 in target byte order, so nothing is written past `size`.
        for (uint32_t done = 0, n = number; done < size; done += 4, ++n) {
            unsigned char bytes[4];
            Endian::packNumber(bytes, 0, readFrameRegister(n), 4, order());
            std::memcpy(buffer + done, bytes, std::min(4u, size - done));
        }
        return;
    }
    // For any other register the buffer is left as the caller passed it.
    if (!isVFPRegister(number))
        return;
    switch (size) {
    case 4: Endian::packNumber(buffer, 0, readRegisterValue(number, 4, offset), 4, order()); break;
    case 8: Endian::packNumber(buffer, 0, readRegisterValue(number, 8, offset), 8, order()); break;
    case 16:
        Endian::packNumber(buffer, 0, readRegisterValue(number, 8, offset), 8, order());
        // The second double is named through the range from 256, which works for either numbering
        // of the first.
        Endian::packNumber(buffer + 8, 0, readRegisterValue(256 + doubleIndex(number) + 1, 8, 0), 8, order());
        break;
    default: break;
    }
}

void ARMDwarfExpressionEvaluator::writeRegisterBytes(uint32_t number, uint32_t size, uint32_t offset,
                                                     const unsigned char *bytes)
{
    if (number <= 16) {
        ARMFrame *selected = selectedFrame();
        // With no ARM frame selected the write is dropped without an error.
        if (!selected)
            return;
        // Unlike the read, this stops after register 16, even if bytes are left.
        for (uint32_t done = 0, n = number; done < size && n <= 16; done += 4, ++n) {
            unsigned char word[4] = {};
            const uint32_t count = std::min(4u, size - done);
            // A partial last register keeps its other bytes.
            Endian::packNumber(word, 0, selected->registers->registerValue(int(n)), 4, order());
            // Overlays the new bytes on the old value: writing AA BB to a little-endian register
            // holding 0x11223344 gives 0x1122BBAA.
            std::memcpy(word, bytes + done, count);
            const uint32_t value = uint32_t(Endian::unpackNumber(word, 0, 4, order()));
            // The innermost frame's registers are the core's: the write reaches the target,
            // which takes it when the program runs on.
            ARMDebugger *owner = armDebugger();
            // For an outer frame, or when the target write is refused, only the frame's own copy
            // of the register changes.
            if (!owner || owner->frame(0) != selected || !owner->writeLocation(selected, n, 4, value, true))
                selected->registers->setRegisterValue(int(n), value);
        }
        return;
    }
    if (!isVFPRegister(number) || !target())
        return;
    const uint32_t d = doubleIndex(number);
    switch (size) {
    case 4: writeSingle(singleIndex(number, offset), uint32_t(Endian::unpackNumber(bytes, 0, 4, order()))); break;
    // Writes the upper double first, then falls through so that the 8-byte case writes the lower
    // one from the start of the buffer.
    case 16: target()->writeCoprocessorRegister64(11, 1, int(d + 1), Endian::unpackNumber(bytes + 8, 0, 8, order()));
        [[fallthrough]];
    case 8: target()->writeCoprocessorRegister64(11, 1, int(d), Endian::unpackNumber(bytes, 0, 8, order())); break;
    default: break;
    }
}

uint32_t ARMDwarfExpressionEvaluator::codeAddress(uint32_t address) const
{
    std::vector<ElfSymbol *> symbols;
    // A symbol marks Thumb code with instruction set 1, whereas the debugger's own setting uses 2.
    // Bit 0 is set if any Thumb symbol lies at the address; without one the address is returned
    // unchanged and is called as ARM code.
    if (elfFile && elfFile->symbolsAt(address, nullptr, symbols))
        for (ElfSymbol *symbol : symbols)
            if (auto *arm = dynamic_cast<ARMElfSymbol *>(symbol); arm && arm->instructionSet == 1)
                return address | 1;
    return address;
}

// Always reads four argument words, so callers must supply at least that many. `high` may be null
// when only a 32-bit result is wanted.
uint32_t ARMDwarfExpressionEvaluator::execute(uint32_t entry, const uint32_t *arguments, uint32_t stackPointer,
                                              uint32_t *high)
{
    try {
        return target()->executeFunction(entry, arguments[0], arguments[1], arguments[2], arguments[3], stackPointer,
                                         returnAddressFor(entry), callTimeout, high, nullptr, nullptr);
    } catch (const ParserException &) {
        // Passed on as it is; any other HException is turned into a ParserException with its
        // message, so expression code has one type to handle.
        throw;
    } catch (const HException &failure) {
        throw ParserException(QString::fromStdString(failure.message));
    }
}

bool ARMDwarfExpressionEvaluator::usesVFPArguments() const
{
    return elfFile && (elfFile->e_flags & hardFloatFlag);
}

std::vector<uint32_t> ARMDwarfExpressionEvaluator::argumentWords(DwarfDebuggingInformationEntry *function,
                                                                 const QList<ExpressionValue> &arguments,
                                                                 std::map<int, uint32_t> &singles)
{
    // The order is that of the calling convention: the first four words go to r0 to r3, the others
    // to the stack from its lowest address upwards. Arguments for VFP registers are put into
    // `singles` and take no word.
    std::vector<uint32_t> words;
    // An empty list skips the count check below; callFunction then fills r0 to r3 with zeros.
    if (arguments.isEmpty())
        return words;
    int next = 0;
    for (DwarfDebuggingInformationEntry *child = function ? function->firstChild : nullptr; child;
         child = child->nextSibling) {
        // Children of the function that are not parameters, such as local variables, take no
        // argument.
        if (child->tag != TagFormalParameter)
            continue;
        if (next >= arguments.size())
            throw ParserException(QStringLiteral("not enough arguments"));
        ExpressionValue argument = arguments[next++];
        // A variable passes its value.
        if (argument.kind() == ExpressionValue::Marker && argument.markerObject())
            argument = argument.markerObject()->value();
        if (child->hasOwnAttribute(AttributeType)) {
            DwarfDebuggingInformationEntry *type = stripQualifiers(typeOf(child));
            // Structures, arrays and other types are refused, since only values that fit registers
            // or stacked words are built here.
            if (!type || (type->tag != TagBaseType && type->tag != TagPointer && type->tag != TagEnumeration))
                throw ParserException(QStringLiteral("only integer and pointer argument types are supported"));
            bool present = false;
            const uint64_t size = unsignedAttribute(type, AttributeByteSize, present);
            // The declared size replaces the argument's own, so the extension to a word below
            // starts from the parameter's width.
            if (present)
                argument.setByteSize(int(size));
            const uint64_t encoding = unsignedAttribute(type, AttributeEncoding, present);
            // These are DWARF's base-type encodings. Pointers and enumerations usually carry none
            // and fall back to 8, an unsigned one. A boolean parameter becomes 1 for any nonzero
            // value.
            switch (present ? encoding : 8) {
            case 2: argument = ExpressionValue(argument.toUnsigned() != 0); break;
            case 3: case 4: argument.setKind(ExpressionValue::Floating); break;
            case 5: case 6: case 13: argument.setKind(ExpressionValue::Signed); break;
            case 7: case 8: case 14: argument.setKind(ExpressionValue::Unsigned); break;
            default: break;
            }
        }
        // Without the hard-float flag a floating value goes on like an integer, in core registers
        // or stack words.
        if (argument.kind() == ExpressionValue::Floating && usesVFPArguments()) {
            placeInSingles(argument, singles);
            continue;
        }
        // A value narrower than a word is extended to one by its signedness.
        const uint64_t value =
            argument.kind() == ExpressionValue::Signed ? uint64_t(argument.toSigned()) : argument.toUnsigned();
        // A signed char of -1 is passed as 0xFFFFFFFF, an unsigned char of 255 as 0x000000FF.
        if (argument.byteSize() <= 4) {
            words.push_back(uint32_t(value));
            continue;
        }
        // A doubleword goes to an even register pair, or to an 8-byte aligned stack slot.
        if (words.size() % 2)
            words.push_back(0);
        words.push_back(uint32_t(value));
        words.push_back(uint32_t(value >> 32));
    }
    // Too few arguments are found in the loop, too many only after the last parameter.
    if (next < arguments.size())
        throw ParserException(QStringLiteral("too many arguments"));
    return words;
}

ExpressionValue ARMDwarfExpressionEvaluator::resultValue(DwarfDebuggingInformationEntry *function, uint64_t value)
{
    DwarfDebuggingInformationEntry *type = stripQualifiers(typeOf(function));
    // A function without a result type yields its low word as a signed number.
    if (!type)
        return ExpressionValue::makeSigned(int64_t(int32_t(value)), 4);
    bool present = false;
    const uint64_t declared = unsignedAttribute(type, AttributeByteSize, present);
    // A missing size, 0 or more than 8 bytes is treated as one word.
    const int size = present && declared > 0 && declared <= 8 ? int(declared) : 4;
    // Removes what lies above the result, such as the upper half of d0 for a float. Eight bytes
    // are left out because a shift by 64 is undefined.
    if (size < 8)
        value &= (uint64_t(1) << (8 * size)) - 1;
    if (type->tag == TagPointer || type->tag == TagReference)
        return ExpressionValue::makeUnsigned(value, size);
    const uint64_t encoding = unsignedAttribute(type, AttributeEncoding, present);
    switch (present ? encoding : 8) {
    case 2: return ExpressionValue::makeBool(uint8_t(value != 0));
    case 4: {
        double number = 0;
        if (size == 4) {
            float single;
            const uint32_t bits = uint32_t(value);
            // The bits are copied, not converted: 0x3F800000 becomes 1.0.
            std::memcpy(&single, &bits, 4);
            number = single;
        } else {
            std::memcpy(&number, &value, 8);
        }
        return ExpressionValue::makeFloating(size, number);
    }
    case 5: case 6: case 13: {
        // Moves the sign bit to the top and back: for a short, 0xFFFE is shifted by 48 both ways
        // and gives -2.
        const int shift = 64 - 8 * size;
        return ExpressionValue::makeSigned(int64_t(value << shift) >> shift, size);
    }
    default: return ExpressionValue::makeUnsigned(value, size);
    }
}

ExpressionValue ARMDwarfExpressionEvaluator::callFunction(VarInfo *function, const QList<ExpressionValue> &arguments)
{
    ARMTargetInterface *armTarget = target();
    // The call borrows the stopped core's registers and stack, so a running or loading target is
    // refused.
    if (!armTarget || !armTarget->isStopped() || armTarget->isLoading())
        throw ParserException(QStringLiteral("can only call function when target is stopped"));
    // Anything but a function's own entry would run code at a data address.
    if (!function || !function->entry || function->entry->tag != TagSubprogram)
        throw ParserException(QStringLiteral("not a function"));
    // Carries the Thumb bit from here on, since execute derives both the state to run in and the
    // return address from it.
    const uint32_t address = codeAddress(uint32_t(function->address));
    ARMRegisters *file = armTarget->armRegisters();
    if (!file)
        throw ParserException(QStringLiteral("can only call function when target is stopped"));
    uint32_t sp = file->stackPointer();
    // Every check runs before the first word is written.
    std::map<int, uint32_t> singles;
    std::vector<uint32_t> words = argumentWords(function->entry, arguments, singles);
    // Padded to four words, because execute reads all of r0 to r3 and the stacked count below
    // subtracts four.
    words.resize(std::max<size_t>(words.size(), 4), 0);
    // Only a hard-float program returns a floating result in VFP registers; otherwise it arrives
    // in the core registers like an integer.
    const bool vfpResult = usesVFPArguments() && isFloatingType(stripQualifiers(typeOf(function->entry)));

    // The stack is 8-byte aligned at the call, as the AAPCS requires, also when the stop left it
    // at a word boundary.
    const uint32_t stacked = uint32_t(words.size() - 4);
    // With six words, two are stacked: an sp of 0x2000100C drops to 0x20001004 and is rounded down
    // to 0x20001000. The words then lie at 0x20001000 and 0x20001004.
    sp = (sp - 4 * stacked) & ~7u;
    TargetMemoryInterface *memory = armTarget->targetMemoryInterface();
    std::vector<uint64_t> saved;
    // The target puts the core registers back itself; the VFP registers the callee may use
    // (when the target has them) and the stacked words are put back here.
    std::map<int, uint64_t> savedDoubles;
    // A register that cannot be read is not recorded, so on a core without VFP nothing is written
    // back either.
    for (int d = 0; d < scratchDoubles; ++d)
        if (uint64_t value = 0; armTarget->readCoprocessorRegister64(11, 1, d, value))
            savedDoubles[d] = value;
    // Works by reference on what has been saved so far. If a memory access fails at the second
    // stacked word, only the words already recorded are put back.
    auto restore = [&] {
        for (size_t i = 0; i < saved.size(); ++i)
            memory->pokeWord(sp + 4 * i, saved[i]);
        for (const auto &[d, value] : savedDoubles)
            armTarget->writeCoprocessorRegister64(11, 1, d, value);
    };
    uint64_t result = 0;
    try {
        for (uint32_t i = 0; i < stacked; ++i) {
            // The old word is recorded before it is overwritten, so that restore can undo this
            // very write.
            saved.push_back(memory->peekWord(sp + 4 * i));
            memory->pokeWord(sp + 4 * i, words[4 + i]);
        }
        // Comes after the VFP registers were saved; in the other order the arguments would be
        // restored as if they were the program's values.
        for (const auto &[single, bits] : singles)
            writeSingle(uint32_t(single), bits);
        uint32_t high = 0;
        const uint32_t low = execute(address, words.data(), sp, &high);
        // A floating result comes back in s0 or d0.
        result = vfpResult ? readRegisterValue(256, 8, 0) : uint64_t(high) << 32 | low;
    } catch (...) {
        // A failed or timed-out call must also leave the program's stack and VFP registers as they
        // were.
        restore();
        throw;
    }
    // Has to follow the reading of the result, because it overwrites d0.
    restore();
    // A float arrives as the low half of d0, which is s0; resultValue cuts it to the declared
    // size.
    return resultValue(function->entry, result);
}

bool ARMDwarfExpressionEvaluator::readThreadPointer(uint64_t &address)
{
    // Asks the program's own thread-pointer function by running it on the target. Without that
    // symbol or a register file the caller gets false and `address` stays unchanged.
    ElfSymbol *symbol = elfFile ? elfFile->findSymbol(QStringLiteral("__aeabi_read_tp")) : nullptr;
    ARMRegisters *file = target() ? target()->armRegisters() : nullptr;
    if (!symbol || !file)
        return false;
    const uint32_t entry = codeAddress(uint32_t(symbol->address()));
    const uint32_t none[4] = {0, 0, 0, 0};
    // The ARM thread pointer addresses an 8-byte control block, and the thread-local data follows
    // it.
    address = uint64_t(execute(entry, none, file->stackPointer(), nullptr)) + 8;
    return true;
}

ExpressionValue ARMDwarfExpressionEvaluator::readFloatingValue(int byteSize)
{
    // With `doubles32` a double occupies four bytes in the program. Those are read as a float, but
    // the value still counts as an 8-byte double.
    if (doubles32 && byteSize == 8)
        return ExpressionValue::makeFloating(8, ElfDwarfDebuggerDwarfExpressionEvaluator::readFloatingValue(4).floatingValue());
    return ElfDwarfDebuggerDwarfExpressionEvaluator::readFloatingValue(byteSize);
}

void ARMDwarfExpressionEvaluator::writeFloatingValue(int byteSize, double value)
{
    // The counterpart of the read: it must write only four bytes for such a double, or it would
    // overwrite whatever follows it.
    ElfDwarfDebuggerDwarfExpressionEvaluator::writeFloatingValue(doubles32 && byteSize == 8 ? 4 : byteSize, value);
}
