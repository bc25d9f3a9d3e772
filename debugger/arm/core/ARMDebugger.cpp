/*
 * Implements the ARM side of the symbolic debugger: registers, memory locations, line ranges,
 * instruction sets, vector catch, cores and trace filtering. bindTarget() has to run before the
 * methods that go through armTarget. Register access is routed through shownRegisterFile(), so a
 * selected thread's saved registers can take the place of the core's, while memory and coprocessor
 * access goes straight to the target. Source positions come from the program file that covers an
 * address, and many smaller methods only pass a request on to the target.
 */
#include "ARMDebugger.h"

#include "debugger/frontend/HalvaneDebuggerHelperFunctions.h"

#include "debugger/arm/expr/ARMDwarfExpressionEvaluator.h"
#include "debugger/arm/disassembly/MyARMDisassembler.h"
#include "debugger/arm/nextpc/ARMJumpNextPC.h"
#include "debugger/arm/nextpc/ARMJumpStepCalculator.h"
#include "debugger/arm/tracetext/ARMDebuggerTraceEnvironment.h"
#include "debugger/arm/tracetext/ARMTraceEventDecoder.h"
#include "debugger/arm/unwind/ARMDebuggerUnwindEnvironment.h"
#include "debugger/arm/unwind/ARMFrame.h"
#include "debugger/elfdwarf/ElfDwarfFrame.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"
#include "elf/dwarf/DwarfFile.h"
#include "elf/ElfSymbol.h"
#include "base/core/HException.h"
#include "target/arm/ARMRegisters.h"
#include "target/arm/ARMTargetInterface.h"

namespace {

// M-profile cores execute Thumb code only. The constructor uses the answer to choose the starting
// instruction set, and the register names depend on it as well.
bool isMProfileArchitecture(ARMArchitecture architecture)
{
    switch (architecture) {
    case v6M: case v7M: case v7EM: case v8M_Baseline: case v8M_Mainline: case v8_1M_Mainline: return true;
    default: return false;
    }
}

// A location naming one byte of a register-file slot: the slot is number / 10, the byte number % 10.
bool isRegisterByte(uint32_t number)
{
    // Number 281, for example, is byte 1 of slot 28. These numbers are also above 100, so callers
    // must test for them before treating a number as a frame register.
    return (number >= 190 && number <= 193) || (number >= 280 && number <= 283) || (number >= 290 && number <= 293);
}

bool isV8M(ARMArchitecture architecture)
{
    return architecture == v8M_Baseline || architecture == v8M_Mainline || architecture == v8_1M_Mainline;
}

} // namespace

ARMDebugger::ARMDebugger(SymbolicDebuggerInterfaceHelpers *helpers, ElfDwarfDebuggerHelpers *functions,
                         ElfDwarfFiles *elfFiles, DebuggerTargetInterface *context, ARMArchitecture architecture,
                         Endian::EndianType endianness, bool isBE8, unsigned disassemblyOptions, bool dccTerminal,
                         const QString &debugIOName)
    : ElfDwarfDebugger(helpers, functions, elfFiles, context, false), architecture(architecture),
      endianness(endianness), isBE8(isBE8), isMProfile(isMProfileArchitecture(architecture)),
      disassemblyOptions(disassemblyOptions), dccTerminal(dccTerminal),
      unwindEnvironment(new ARMDebuggerUnwindEnvironment(this)), traceEnvironment(new ARMDebuggerTraceEnvironment(this))
{
    // Here 1 means ARM and 2 means Thumb, as instructionSetName() shows. The field of the same
    // name in ARMElfSymbol uses 1 for Thumb.
    instructionSet = isMProfile ? 2 : 1;
    expressionEvaluator = std::make_unique<ARMDwarfExpressionEvaluator>(this);
    evaluator = expressionEvaluator.get();
    disassembler = std::make_unique<MyARMDisassembler>(int(architecture), endianness == Endian::BigEndian, isBE8,
                                                       helpers);
    // The number beside each name is its bit in the target's vector catch mask and in the reason
    // word, so "IRQ" with 6 is 0x40. The bits need not be contiguous, and the order of the entries
    // is the order in which names are listed and matched.
    armExceptions = {{"Reset", 0}, {"Undef", 1}, {"SWI", 2}, {"P_Abort", 3}, {"D_Abort", 4}, {"IRQ", 6}, {"FIQ", 7}};
    v6mExceptions = {{"Reset", 0}, {"HardFault", 10}};
    v7mExceptions = {{"Reset", 0},
                     {"MemManage", 4},
                     {"UsageFault_Coprocessor", 5},
                     {"UsageFault_CheckingError", 6},
                     {"UsageFault_StateError", 7},
                     {"BusFault", 8},
                     {"ExceptionEntryReturnFault", 9},
                     {"HardFault", 10}};
    v8mExceptions = v7mExceptions;
    v8mExceptions.push_back({"SecureFault", 11});
    v8aExceptions = {{"Reset", 16},        {"SecureEL0", 0},    {"SecureEL1", 1},
                     {"SecureEL2", 2},     {"SecureEL3", 3},    {"NonSecureEL0", 4},
                     {"NonSecureEL1", 5},  {"NonSecureEL2", 6}, {"NonSecureEL3", 7}};
    // Debug layers without a hardware step step with the same calculator.
    ARMJumpStepCalculator::install();
    // Any other name leaves debugIOKind at the value it was declared with.
    if (debugIOName == QLatin1String("None"))
        debugIOKind = 0;
    else if (debugIOName == QLatin1String("DCC"))
        debugIOKind = 3;
}

ARMDebugger::~ARMDebugger()
{
    // evaluator is a bare pointer to the object expressionEvaluator owns. Clearing it first means
    // nothing that runs later in the destruction can follow it to a deleted object.
    evaluator = nullptr;
}

void ARMDebugger::bindTarget(ARMTargetInterface *target)
{
    armTarget = target;
    // The stepper reads the registers and memory of the target it is bound to.
    setNextPCCalculator(new ARMJumpNextPC(int(architecture), target));
}

// Takes ownership: the calculator set before is deleted, so no one may keep a pointer to it across
// this call or across bindTarget().
void ARMDebugger::setNextPCCalculator(ARMNextPCCalculator *calculator)
{
    nextPC.reset(calculator);
}

bool ARMDebugger::isCompatibleMachine(uint16_t machine)
{
    return machine == 40;
}

// pc and sp are filled in as soon as there is a frame, even when the result is false because no
// source line covers the address. With a null frame nothing is written.
bool ARMDebugger::frameLocation(ElfDwarfFrame *frame, Path &file, int32_t &line, uint64_t &pc, uint64_t &sp)
{
    if (!frame)
        return false;
    pc = frame->programCounter();
    sp = frame->stackPointer();
    uint32_t start, end;
    return lineRangeAt(uint32_t(pc), file, line, start, end);
}

bool ARMDebugger::frameInfo(ElfDwarfFrame *frame, DebuggerLocation &location)
{
    return frameDescription(frame, location.programFile, location.sourceFile, location.function, location.line,
                            location.pc, location.sp);
}

// Delivers the value in little-endian byte order whatever the target's own order is: 0x12345678
// read with a count of 4 gives 78 56 34 12. Bytes beyond the eighth are zero, which also keeps the
// shift below the width of the value. Without a frame the value comes from the register file being
// shown.
void ARMDebugger::readFrameRegister(ElfDwarfFrame *frame, uint32_t number, uint32_t count, unsigned char *buffer)
{
    const uint64_t value = frame ? frame->registerValue(number) : shownRegisterFile(number).read(int(number));
    for (uint32_t i = 0; i < count; ++i)
        buffer[i] = i < 8 ? uint8_t(value >> (8 * i)) : 0;
}

// The frame is ignored and the shown register file is written. At most four bytes are used, and
// missing ones count as zero, so writing the two bytes 34 12 sets the whole register to
// 0x00001234.
void ARMDebugger::writeFrameRegister(ElfDwarfFrame *, uint32_t number, uint32_t count, const unsigned char *buffer)
{
    uint32_t value = 0;
    for (uint32_t i = 0; i < count && i < 4; ++i)
        value |= uint32_t(buffer[i]) << (8 * i);
    shownRegisterFile(number).write(int(number), value);
}

ARMRegisters &ARMDebugger::registerFile()
{
    ARMRegisters *file = armTarget->armRegisters();
    if (!file)
        throw HException("The target has no register file");
    return *file;
}

// A selected thread has saved values for numbers 0 to 16 only. Higher numbers are read from and
// written to the core even while a thread is shown.
ARMRegisters &ARMDebugger::shownRegisterFile(uint32_t number)
{
    return threadRegisters && number <= 16 ? *threadRegisters : registerFile();
}

ElfDwarfFrame *ARMDebugger::frame(int index) const
{
    return index >= 0 && index < frameCount() ? frames[size_t(index)].get() : nullptr;
}

QStringList ARMDebugger::instructionSetNames() const
{
    if (!armArchitectureHasARMState(architecture))
        return {};
    return {QStringLiteral("ARM"), QStringLiteral("Thumb")};
}

QString ARMDebugger::instructionSetName() const
{
    return instructionSet == 1 ? QStringLiteral("ARM") : QStringLiteral("Thumb");
}

// The comparison must come before the assignment, because instructionSetName() reports the current
// setting. Any name other than "ARM" selects Thumb.
void ARMDebugger::setInstructionSet(const QString &name)
{
    // The cached listing was decoded in the other instruction set.
    if (name != instructionSetName())
        clearDisassemblyCache();
    instructionSet = name == QLatin1String("ARM") ? 1 : 2;
}

// Returns 1 for ARM and 2 for Thumb. ARM instructions are word aligned, so an address such as
// 0x8002 must be Thumb without any lookup. Otherwise the symbols at the nearest symbol address at
// or below decide, and the user's current choice stands in when there is no program or no symbol.
int ARMDebugger::instructionSetAt(uint32_t address)
{
    if (!armArchitectureHasARMState(architecture) || address % 4)
        return 2;
    ElfDwarfFile *program = fileForAddress(address);
    if (!program)
        return instructionSet;
    const ElfSymbol *covering = program->elf->findSymbolAtOrBefore(address);
    std::vector<ElfSymbol *> symbols;
    if (!covering || !program->elf->symbolsAt(covering->address(), nullptr, symbols))
        return instructionSet;
    // Several symbols may share the address; one marked as Thumb is enough. In the symbol, 1 means
    // Thumb, the reverse of the value returned here.
    for (const ElfSymbol *symbol : symbols)
        if (const auto *arm = dynamic_cast<const ARMElfSymbol *>(symbol))
            if (arm->instructionSet == 1)
                return 2;
    return 1;
}

// Kind 2 covers two tables, and only the architecture tells whether the entry for SecureFault
// belongs in it. An unknown kind gives null, which callers must check.
const ARMDebugger::VectorCatchTable *ARMDebugger::vectorCatchTable() const
{
    switch (armTarget->vectorCatchKind()) {
    case 0: return &armExceptions;
    case 1: return &v6mExceptions;
    case 2: return isV8M(architecture) ? &v8mExceptions : &v7mExceptions;
    case 3: return &v8aExceptions;
    default: return nullptr;
    }
}

QString ARMDebugger::vectorCatchTitle() const
{
    if (!armTarget->supportsVectorCatch())
        return QString();
    switch (armTarget->vectorCatchKind()) {
    case 0: return QStringLiteral("ARM Exceptions");
    case 1: return QStringLiteral("V6M Exceptions");
    case 2: return isV8M(architecture) ? QStringLiteral("V8M Exceptions") : QStringLiteral("V7M Exceptions");
    case 3: return QStringLiteral("V8A Exceptions");
    default: return QString();
    }
}

QString ARMDebugger::vectorCatchNames(QStringList &names) const
{
    if (!armTarget->supportsVectorCatch())
        return QString();
    if (const VectorCatchTable *table = vectorCatchTable())
        for (const VectorCatchEntry &entry : *table)
            names << entry.name;
    return vectorCatchTitle();
}

bool ARMDebugger::isVectorCatchEnabled(const QString &name) const
{
    const VectorCatchTable *table = vectorCatchTable();
    if (!table)
        return false;
    // One read of the mask serves the whole search. A name the table does not hold is reported as
    // not enabled.
    const uint32_t mask = armTarget->vectorCatchMask();
    for (const VectorCatchEntry &entry : *table)
        if (entry.name == name)
            return mask >> entry.bit & 1;
    return false;
}

// Changes one bit and keeps the others: switching "HardFault" on at bit 10 turns a mask of 0x10
// into 0x410. An unknown name writes the mask back as it was read.
void ARMDebugger::setVectorCatch(const QString &name, bool on)
{
    uint32_t mask = armTarget->vectorCatchMask();
    if (const VectorCatchTable *table = vectorCatchTable())
        for (const VectorCatchEntry &entry : *table)
            if (entry.name == name) {
                mask = on ? mask | 1u << entry.bit : mask & ~(1u << entry.bit);
                break;
            }
    armTarget->setVectorCatchMask(mask);
}

// The title is set even when no exception is found. If the reason word has several bits set, the
// first match in table order is returned, not the lowest bit.
QString ARMDebugger::stopExceptionName(QString &title) const
{
    title = vectorCatchTitle();
    const uint32_t reason = armTarget->vectorCatchReason();
    if (const VectorCatchTable *table = vectorCatchTable())
        for (const VectorCatchEntry &entry : *table)
            if (reason >> entry.bit & 1)
                return entry.name;
    return QString();
}

// Drops the Thumb bit and pads to eight digits, so 0x8001 becomes "0x00008000". The upper-casing
// applies to the digits only, which leaves the "0x" prefix in lower case.
QString ARMDebugger::codeAddressText(uint64_t address)
{
    return QStringLiteral("0x") + QString::number(uint32_t(address) & ~1u, 16).toUpper().rightJustified(8, '0');
}

QStringList ARMDebugger::coreRegisterNames()
{
    QStringList names;
    for (int number = 0; number < 16; ++number)
        names << QStringLiteral("r%1").arg(number);
    names << (isMProfile ? QStringLiteral("xpsr") : QStringLiteral("cpsr"));
    return names;
}

// A target with a single core gives an empty list, with no "All" entry, since there is nothing to
// choose between.
QStringList ARMDebugger::coreNames() const
{
    QStringList names;
    const int count = armTarget->coreCount();
    if (count <= 1)
        return names;
    for (int i = 0; i < count; ++i) {
        int id = 0;
        names << QString::fromLatin1(armTarget->coreName(i, id));
    }
    names << QStringLiteral("All");
    return names;
}

// The selection is first reset to "All" with id 0, so an unknown name, or a target with one core,
// ends up there and does not keep the previous core.
void ARMDebugger::selectCore(const QString &name)
{
    selectedCoreName = QStringLiteral("All");
    selectedCoreId = 0;
    const int count = armTarget->coreCount();
    if (count <= 1)
        return;
    for (int i = 0; i < count; ++i) {
        int id = 0;
        if (name == QString::fromLatin1(armTarget->coreName(i, id))) {
            selectedCoreName = name;
            selectedCoreId = id;
            return;
        }
    }
}

// Reads a location that is either a register or memory. The ranges of register numbers overlap, so
// the order of the tests matters: a 0xEE number also passes the 0xEC test, and both are above 100.
// Numbers below 100 read the shown register file and ignore the frame, whereas 113 is register 13
// as the given frame sees it and fails without a frame.
bool ARMDebugger::readLocation(ElfDwarfFrame *frame, uint32_t number, int kind, bool isRegister, uint64_t &value)
{
    if (isRegister) {
        if ((number & 0xEE000000) == 0xEE000000) {
            uint32_t word;
            // The number has the layout of an ARM coprocessor transfer instruction. For 0xEE110F10
            // the fields passed are coprocessor 15, opcodes 0 and 0, and registers 1 and 0.
            if (!armTarget->readCoprocessorRegister(number >> 8 & 0xF, number >> 21 & 7, number >> 5 & 7,
                                                    number >> 16 & 0xF, number & 0xF, word))
                return false;
            value = word;
            return true;
        }
        if ((number & 0xEC000000) == 0xEC000000)
            return armTarget->readCoprocessorRegister64(number >> 8 & 0xF, number >> 4 & 0xF, number & 0xF, value);
        if (isRegisterByte(number)) {
            value = shownRegisterFile(number / 10).read(int(number / 10)) >> (8 * (number % 10)) & 0xFF;
            return true;
        }
        if (number >= 100) {
            if (!frame)
                return false;
            value = frame->registerValue(number - 100);
            return true;
        }
        value = shownRegisterFile(number).read(int(number));
        return true;
    }
    // A memory read that throws is reported as an unreadable location. The register branches above
    // are outside this try, so a missing register file still raises its exception.
    try {
        switch (kind) {
        case 0:
        case 4: {
            uint32_t word;
            if (!armTarget->peekMultUint32(number, 1, &word))
                return false;
            value = word;
            return true;
        }
        case 1: {
            unsigned char byte;
            if (!armTarget->peekBytes(number, 1, &byte))
                return false;
            value = byte;
            return true;
        }
        case 2: {
            uint16_t half;
            if (!armTarget->peekMultUint16(number, 1, &half))
                return false;
            value = half;
            return true;
        }
        default: return false;
        }
    } catch (const HException &) {
        return false;
    }
}

// Mirrors the numbering of readLocation(), so the order of its tests has to stay the same. For a
// register, the shown register file is changed whichever frame is passed.
bool ARMDebugger::writeLocation(ElfDwarfFrame *frame, uint32_t number, int kind, uint64_t value, bool isRegister)
{
    if (isRegister) {
        if ((number & 0xEE000000) == 0xEE000000)
            return armTarget->writeCoprocessorRegister(number >> 8 & 0xF, number >> 21 & 7, number >> 5 & 7,
                                                       number >> 16 & 0xF, number & 0xF, uint32_t(value));
        if ((number & 0xEC000000) == 0xEC000000)
            return armTarget->writeCoprocessorRegister64(number >> 8 & 0xF, number >> 4 & 0xF, number & 0xF, value);
        ARMRegisters &file = shownRegisterFile(isRegisterByte(number) ? number / 10 : number >= 100 ? number - 100 : number);
        if (isRegisterByte(number)) {
            const int shift = 8 * int(number % 10);
            // The slot is written as a whole, so the other three bytes have to be read and kept.
            // Writing 0xAB to number 281 when slot 28 holds 0x11223344 gives 0x1122AB44.
            const uint32_t whole = file.read(int(number / 10));
            file.write(int(number / 10), (whole & ~(0xFFu << shift)) | uint32_t(value & 0xFF) << shift);
            return true;
        }
        // The innermost frame holds its own copy of the registers. When it is the frame being
        // edited, the write is repeated there so that the frame and the register file show the
        // same value; for other frames this stays null.
        ARMFrame *innermost = frames.empty() || frame != frames.front().get() ? nullptr : frames.front().get();
        // A thread's saved registers are edited in place; the core's frames stay as they are.
        coreRegistersWritten = !threadRegisters;
        if (number >= 100) {
            file.writeRegister(int(number - 100), uint32_t(value));
            if (innermost)
                innermost->writeRegister(int(number - 100), uint32_t(value));
        } else {
            file.write(int(number), uint32_t(value));
            if (innermost)
                innermost->registers->write(int(number), uint32_t(value));
        }
        return true;
    }
    // Unlike in readLocation(), an exception from a memory write passes to the caller. The result
    // is false only for a kind that is not handled.
    switch (kind) {
    case 0:
    case 4: armTarget->pokeUint32(number, uint32_t(value)); return true;
    case 1: armTarget->pokeUint8(number, uint8_t(value)); return true;
    case 2: armTarget->pokeUint16(number, uint16_t(value)); return true;
    default: return false;
    }
}

// Gives the address range a source-level step may run through, with end inclusive. The first
// lookup rejects addresses without usable line data, which is also what makes the unchecked use of
// the program file after it valid. The second replaces its wider range with that of the row and
// tells whether the row starts a statement.
bool ARMDebugger::stepRangeAt(uint32_t address, Path &file, int32_t &line, uint32_t &start, uint32_t &end,
                              bool &isStatement)
{
    uint32_t mapStart = 0, mapEnd = 0;
    if (!lineRangeAt(address, file, line, mapStart, mapEnd))
        return false;
    const DwarfFile *dwarf = fileForAddress(address)->dwarf.get();
    uint64_t wideStart = 0, wideEnd = 0;
    if (!dwarf->addressLines.rangeAt(address, file, line, wideStart, wideEnd, isStatement))
        return false;
    start = uint32_t(wideStart);
    end = uint32_t(std::max<uint64_t>(wideEnd, address));
    // gdb steps a line a row at a time and looks at the start of each: a row there that starts a
    // call inlined into the line's code is where that call is met.
    for (uint32_t at = address + 2; at <= end; at += 2) {
        Path rowFile;
        int32_t rowLine = 0;
        uint64_t rowStart = 0, rowEnd = 0, offset = 0;
        bool rowStatement = false;
        if (dwarf->addressLines.rangeAt(at, rowFile, rowLine, rowStart, rowEnd, rowStatement) && rowStart == at &&
            inlinedCallStartingAt(at, offset)) {
            end = at - 1;
            break;
        }
    }
    return true;
}

bool ARMDebugger::lineRangeAt(uint32_t address, Path &file, int32_t &line, uint32_t &start, uint32_t &end) const
{
    ElfDwarfFile *program = fileForAddress(address);
    if (!program || !program->dwarf)
        return false;
    // A unit's last row would otherwise run on over code that no unit describes.
    const DwarfFile *dwarf = program->dwarf.get();
    // The two lookups take different addresses: entryAtAddress() gets the address as loaded, while
    // unitRangeAt() gets it with the program's load offset removed.
    if (!dwarf->entryAtAddress(address) && !dwarf->unitRangeAt(address - dwarf->loadOffset))
        return false;
    if (!dwarf->sourceAddressMap.lineForRange(address, 0, 0xFFFFFFFF, file, line, start, end))
        return false;
    // A line of 0 marks code that belongs to no source line. The range is inclusive at both ends
    // and must really contain the address.
    return line > 0 && address >= start && address <= end;
}

uint32_t ARMDebugger::symbolAddress(ElfDwarfFile *program, const QString &name, bool &found) const
{
    const ElfSymbol *symbol = program ? program->elf->findSymbol(name) : nullptr;
    // An address of 0 is possible for a real symbol, so found, not the result, tells whether the
    // name exists.
    found = symbol != nullptr;
    return symbol ? uint32_t(symbol->address()) : 0;
}

bool ARMDebugger::frameDescription(ElfDwarfFrame *frame, QString &module, Path &sourceFile, QString &function,
                                   int &line, uint64_t &pc, uint64_t &sp)
{
    // The cast also yields null for a null frame, so both a missing frame and one of another kind
    // return false with the outputs untouched.
    const auto *arm = dynamic_cast<ARMFrame *>(frame);
    if (!arm)
        return false;
    module = arm->programFileName;
    sourceFile = arm->sourceFile;
    function = arm->functionName;
    line = arm->line;
    pc = arm->readRegister(15);
    sp = arm->readRegister(13);
    return true;
}

int ARMDebugger::registerNumber(const QString &name) const
{
    // Names come from a temporary register file built for the profile, not from the target, so
    // they can be looked up before one is bound.
    return ARMRegisters(!isMProfile).registerNumber(name);
}

QString ARMDebugger::registerName(uint32_t number)
{
    return ARMRegisters(!isMProfile).registerName(int(number));
}

QStringList ARMDebugger::registerNames() const
{
    const ARMRegisters file(!isMProfile);
    QStringList names;
    for (int number = 0; number <= 16; ++number)
        names << file.registerName(number);
    return names;
}

int ARMDebugger::readComponentRegister(const QString &component, const QString &name, uint64_t &value)
{
    return armTarget->readComponentRegister(component, name, value);
}

int ARMDebugger::writeComponentRegister(const QString &component, const QString &name, uint64_t value)
{
    return armTarget->writeComponentRegister(component, name, value);
}

bool ARMDebugger::readDebugRegister(uint32_t location, uint32_t, uint64_t &value)
{
    uint32_t word = 0;
    const bool read = armTarget->readComponentRegister(location, word);
    // word starts at zero, so a failed read gives the value 0 unless the target stored something;
    // callers should go by the result.
    value = word;
    return read;
}

bool ARMDebugger::writeDebugRegister(uint32_t location, uint32_t, uint64_t value)
{
    return armTarget->writeComponentRegister(location, uint32_t(value));
}

QStringList ARMDebugger::registerGroupNames()
{
    return ElfDwarfDebugger::registerGroupNames() + armTarget->componentViews();
}

// The target's view is asked first, so it hides a group of the same name that the base class
// offers.
const DebuggerRegisterList *ARMDebugger::registerGroup(const QString &name)
{
    // A target's component view is a register list, as the hardware targets' debug interfaces make it.
    if (const auto *view = static_cast<const DebuggerRegisterList *>(armTarget->componentView(name)))
        return view;
    return ElfDwarfDebugger::registerGroup(name);
}

QStringList ARMDebugger::componentRegisterNames(const QString &name) const
{
    QStringList names;
    if (const auto *view = static_cast<const DebuggerRegisterList *>(armTarget->componentView(name)))
        for (const auto &entry : *view)
            names << QString::fromUtf8(entry->name);
    return names;
}

TargetMemoryInterface *ARMDebugger::beginDebugSession(ProjectElement *, const QString &)
{
    return armTarget->memoryInterface();
}

// Replaces the earlier filter with the address ranges of the named symbols. Names that cannot be
// found, or whose extent stays unknown, are dropped without an error.
void ARMDebugger::setTraceFilter(bool exclude, const QStringList &names)
{
    traceFilterExclude = exclude;
    traceFilterRanges.clear();
    for (const QString &name : names) {
        ElfDwarfFile *program = nullptr;
        const ElfSymbol *symbol = findSymbol(QString(), name, program);
        if (!symbol || !program)
            continue;
        const uint64_t address = symbol->address() & ~1ull;
        uint64_t size = symbol->st_size;
        // A symbol without a size, as assembler labels often are, extends to the next symbol. A
        // symbol at 0x8001 with a distance of 0x20 is therefore stored as 0x8000 up to, but not
        // including, 0x8020 when the distance is used as its size.
        if (size == 0) {
            const int32_t distance = program->elf->distanceToNextSymbol(symbol);
            size = distance > 0 ? uint64_t(distance) : 0;
        }
        if (address != 0 && size != 0)
            traceFilterRanges.emplace_back(address, address + size);
    }
}

// With ranges present, an exclude filter drops what lies inside them and an include filter drops
// what lies outside. Without ranges nothing is dropped, so an include filter whose names all
// failed to resolve lets the whole trace through.
bool ARMDebugger::isTraceFilteredOut(uint64_t address) const
{
    if (traceFilterRanges.empty())
        return false;
    for (const auto &range : traceFilterRanges)
        if (address >= range.first && address < range.second)
            return traceFilterExclude;
    return !traceFilterExclude;
}

void ARMDebugger::clearExecutionCounts()
{
    armTarget->resetExecutionCounts();
}

uint64_t ARMDebugger::executionCountTotal()
{
    return armTarget->executionCountTotal();
}

void ARMDebugger::firstExecutionCount()
{
    armTarget->firstExecutionCount();
}

void ARMDebugger::clearTrace()
{
    armTarget->clearTrace();
}

void ARMDebugger::enableTrace(bool on)
{
    armTarget->setTraceEnabled(on);
}

bool ARMDebugger::traceEnabled()
{
    return armTarget->traceEnabled();
}
