/*
 * Evaluates expressions for a stack frame or a source position, and supplies the parser and the
 * DWARF location code with memory, registers, macros and scopes. Entry points such as
 * listExpression and expressionType call setContext first, which selects the frame, program file,
 * source position and address. Parsing and evaluation then read that shared state back through
 * methods such as contextPC and contextScope, so evaluating without a new context answers for the
 * previous one. Memory requests carry a space number that memory() turns into one of the target's
 * interfaces.
 */
#include "ElfDwarfDebuggerDwarfExpressionEvaluator.h"

#include "DebuggerMemoryInterface.h"
#include "DebuggerTargetInterface.h"
#include "DwarfCompilationUnit.h"
#include "DwarfDeclarationText.h"
#include "DwarfFile.h"
#include "ElfDwarfDebugger.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFrame.h"
#include "ElfFile.h"
#include "Expression.h"
#include "Lexer.h"
#include "ParserException.h"
#include "debugger/expressions/OptimizedOutException.h"
#include "VarInfo.h"
#include "VariableListBuilder.h"
#include "base/memmap/SymbolicDebuggerInterfaceHelpers.h"
#include "base/xml/XMLDocument.h"

#include <algorithm>

ElfDwarfFrame::~ElfDwarfFrame() = default;

// The base gets pointers to this same object, as typed values and as lexer. This class is not
// constructed yet at that point, so virtual calls made from a base constructor would not reach the
// overrides below.
ElfDwarfDebuggerDwarfExpressionEvaluator::ElfDwarfDebuggerDwarfExpressionEvaluator(ElfDwarfDebugger *debugger,
                                                                                   Endian::EndianType byteOrder,
                                                                                   int addressSize)
    : DwarfTypedValues(byteOrder, uint32_t(addressSize)),
      DwarfExpressionEvaluator(this, static_cast<CStyleLexer *>(this), addressSize), debugger(debugger)
{
}

ElfDwarfDebuggerDwarfExpressionEvaluator::~ElfDwarfDebuggerDwarfExpressionEvaluator() = default;

// Null clears both file pointers but keeps the last byte order. The pointers are not owned, so the
// file must stay loaded while it is set here.
void ElfDwarfDebuggerDwarfExpressionEvaluator::setProgramFile(ElfDwarfFile *file)
{
    elfFile = file ? file->elf.get() : nullptr;
    dwarfFile = file ? file->dwarf.get() : nullptr;
    if (elfFile) {
        // Values and location operands follow the program's byte order.
        const Endian::EndianType order = elfFile->byteOrder();
        // These parts each keep a byte order of their own, so they must change together. A part
        // left at little-endian would read the bytes 00 00 00 01 of a big-endian program as
        // 0x1000000.
        DwarfTypedValues::byteOrder = order;
        DwarfLocationExpressionEvaluator::byteOrder = order;
        DebugExpressionParser::byteOrder = order;
        syntheticUnit.byteOrder = order;
    }
}

// Begins a new context by dropping the previous location and source position, so setLocation and
// setSourcePosition must be called after it. A frame without a program file leaves the current
// file selected.
void ElfDwarfDebuggerDwarfExpressionEvaluator::setFrame(ElfDwarfFrame *selected)
{
    clearTemporaries();
    frame = selected;
    locationValid = false;
    sourcePath = Path();
    sourceContextValid = false;
    if (frame && frame->programFile())
        setProgramFile(frame->programFile());
}

DwarfDebuggingInformationEntry *ElfDwarfDebuggerDwarfExpressionEvaluator::ownEntryAt(uint64_t offset)
{
    const DwarfDebuggingInformationEntry *entry = dwarfFile ? dwarfFile->entryAtInfoOffset(offset) : nullptr;
    return entry ? ownCopy(entry) : nullptr;
}

DwarfDebuggingInformationEntry *ElfDwarfDebuggerDwarfExpressionEvaluator::ownCopy(
    const DwarfDebuggingInformationEntry *entry)
{
    // The copy is allocated on its own, so the returned pointer stays valid when ownedEntries
    // grows. This object keeps the ownership and callers must not delete it.
    ownedEntries.push_back(std::make_unique<DwarfDebuggingInformationEntry>(*entry));
    return ownedEntries.back().get();
}

// A location set here takes precedence over the frame's address in contextPC until the next
// setFrame.
void ElfDwarfDebuggerDwarfExpressionEvaluator::setLocation(uint64_t address)
{
    location = address;
    locationValid = true;
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::setSourcePosition(const Path &path, int32_t line)
{
    sourcePath = path;
    sourceLine = line;
    // An empty path does not count as a position, and macroDefinition then finds nothing.
    sourceContextValid = !path.isEmpty();
}

QString ElfDwarfDebuggerDwarfExpressionEvaluator::expandIdentifier(const QString &name)
{
    return macroDefinition(name);
}

QString ElfDwarfDebuggerDwarfExpressionEvaluator::macroDefinition(const QString &name)
{
    int32_t line = 0;
    const Path position = contextSourcePosition(line);
    if (!sourceContextValid || position.isEmpty() || !dwarfFile)
        return QString();
    const QByteArray key = name.toLatin1();
    for (const auto &unit : dwarfFile->compileUnits) {
        const QStringList files = unit->fileNames();
        // Paths are compared by their trailing components in both directions, since either side
        // may be the longer one: src/a.c fits /work/src/a.c whichever of them the unit lists.
        if (std::none_of(files.begin(), files.end(), [&](const QString &file) {
                return pathEndsWithComponents(file, position.toString()) ||
                       pathEndsWithComponents(position.toString(), file);
            }))
            continue;
        // The unit's root entry leads to a table in macros through one of two attributes, or to
        // one in macinfo through a third, tried in that order. A matching unit with none of them
        // is passed over and the search goes on.
        DwarfDebuggingInformationEntry *root = unit->entries();
        DwarfAttributeValue table;
        // The first unit of the file decides, defined there or not.
        if (root && (root->ownAttribute(0x2119, &table) || root->ownAttribute(0x79, &table)))
            return QString::fromLatin1(dwarfFile->macros.findDefinition(table.value, key.constData()));
        if (root && root->ownAttribute(0x43, &table))
            return QString::fromLatin1(dwarfFile->macinfo.findDefinition(table.value, key.constData()));
    }
    return QString();
}

// A frame without a path supplies both position and address. An explicit path overrides the
// frame's position, while the frame stays selected for registers. With neither, there is no
// location and hasExecutionContext is false.
void ElfDwarfDebuggerDwarfExpressionEvaluator::setContext(const EvaluationContext &scope)
{
    setFrame(scope.frame);
    if (scope.path.isEmpty() && scope.frame) {
        Path file;
        int32_t line = 0;
        uint64_t pc = 0, sp = 0;
        if (debugger->frameLocation(scope.frame, file, line, pc, sp)) {
            setSourcePosition(file, line);
            // A caller's variables are those at its call's last byte, not where it goes on.
            const uint64_t variables = scope.frame->variablesAddress();
            // The two addresses differ for a caller's frame. If a 4-byte call at 0x800C returns to
            // 0x8010, the variables are looked up at 0x800F, because 0x8010 may already lie
            // outside the block that made the call.
            setLocation(variables != scope.frame->programCounter() ? variables : pc);
        }
    } else if (!scope.path.isEmpty()) {
        setSourcePosition(scope.path, scope.line);
        // The position becomes the lowest address of its line. A line without code sets no
        // location, so contextPC falls back to the frame, if there is one.
        const uint64_t address = debugger->sourceLineToAddresses(QString(), scope.path, scope.line);
        if (address != ~uint64_t(0))
            setLocation(address);
    }
}

// A ParserException during parsing becomes null here, while evaluateInContext lets it through. The
// context stays set afterwards, which the returned expression needs when it is evaluated later.
std::unique_ptr<Expression> ElfDwarfDebuggerDwarfExpressionEvaluator::parseInContext(const EvaluationContext &scope,
                                                                                 const QString &text)
{
    setContext(scope);
    try {
        return parse(text);
    } catch (const ParserException &) {
        return nullptr;
    }
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::evaluateInContext(const EvaluationContext &scope,
                                                                           const QString &text)
{
    setContext(scope);
    std::unique_ptr<Expression> parsed = parse(text);
    return parsed ? parsed->evaluate() : ExpressionValue();
}

std::unique_ptr<Expression> ElfDwarfDebuggerDwarfExpressionEvaluator::parseWhole(const QString &text, bool &bareName)
{
    std::unique_ptr<Expression> parsed = parse(text);
    // What the parse left unread would otherwise be dropped, and another expression answered.
    if (parsed && lexer->type != TOKEN_EOL)
        throw ParserException(QStringLiteral("unexpected token '%1'").arg(lexer->text));
    // Tells whether the text is a plain or scoped name and nothing more. The callers need it when
    // a value is optimized out: the type in the exception answers for x, but for x.a or x + 1 it
    // need not be the type of the whole expression.
    bareName = dynamic_cast<IdentifierExpression *>(parsed.get()) ||
               dynamic_cast<ScopedIdentifierExpression *>(parsed.get());
    return parsed;
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::expressionType(const EvaluationContext &scope, const QString &text,
                                                              QString &type, bool expanded)
{
    setContext(scope);
    bool bareName = false;
    DwarfDeclarationText declared(*this);
    try {
        std::unique_ptr<Expression> parsed = parseWhole(text, bareName);
        if (!parsed)
            return false;
        const ExpressionValue value = parsed->evaluate();
        // A VarInfo marker ties the value to a variable's debug entry, from which the declared
        // type can be written out. A computed value has no such entry and gives only the type name
        // it carries.
        auto *variable = dynamic_cast<VarInfo *>(value.markerObject());
        const ExpressionValue shown = languageValue(value);
        type = variable ? declared.text(variable->entry, expanded)
                        : shown.kind() == ExpressionValue::Bool ? QStringLiteral("bool") : shown.typeName();
    } catch (const OptimizedOutException &gone) {
        // Only a bare name can still be answered from the exception's type; for other texts the
        // exception goes on to the caller.
        if (!bareName || !gone.type)
            throw;
        type = declared.text(gone.type, expanded);
    }
    return true;
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::listExpression(const EvaluationContext &scope, const QString &name,
                                                              const QString &text, VariableListBuilder *builder)
{
    setContext(scope);
    // begun tells the handler below whether the builder was already started when the exception
    // came, since the two cases need different calls before the value can be added.
    bool begun = false, bareName = false;
    try {
        std::unique_ptr<Expression> parsed = parseWhole(text, bareName);
        if (!parsed)
            return false;
        const ExpressionValue value = parsed->evaluate();
        // The builder is started only after evaluation has succeeded, so a parse error or a failed
        // read up to here leaves it untouched.
        builder->begin(&scope);
        begun = true;
        if (auto *variable = dynamic_cast<VarInfo *>(value.markerObject()))
            listVariable(name, text, variable, builder);
        else {
            const ExpressionValue shown = languageValue(value);
            builder->addValue(name, text, shown, shown.typeName(), QString());
        }
    } catch (const OptimizedOutException &gone) {
        // A value kept nowhere, or a member of one, is shown as gdb shows it; a variable's own
        // type stays known.
        begun ? builder->end() : builder->begin(&scope);
        builder->addValue(name, text, ExpressionValue::makeString(OptimizedOutException::valueText(), 0, 0),
                          bareName && gone.type ? typeText(gone.type) : QString(), QString());
    }
    // An optimized-out value counts as listed, so it gives true as well. False means that the
    // parse produced no expression.
    return true;
}

// A comparison yields bool in C++ but int in C. For equal operands, a == b therefore stays a bool
// in a C++ scope and becomes the 4-byte signed value 1 in a C scope.
ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::languageValue(const ExpressionValue &value)
{
    if (value.kind() != ExpressionValue::Bool || !dwarfFile || !hasExecutionContext())
        return value;
    // The scope of an inlined call comes first, then the entry at the context's address. If
    // neither is found the language is unknown and the value stays a bool.
    DwarfDebuggingInformationEntry *scope = contextScope();
    if (!scope)
        scope = dwarfFile->entryAtAddress(contextPC());
    return !scope || DwarfDeclarationText::isCPlusPlus(scope) ? value : ExpressionValue::makeSigned(value.boolValue() != 0, 4);
}

// Spaces 0 and 3 both lead to the debug memory interface. The difference lies in the callers:
// readMemory, with 3, checks for restricted ranges first, and readDebuggerMemory, with 0, does
// not.
DebuggerMemoryInterface *ElfDwarfDebuggerDwarfExpressionEvaluator::memory(int space) const
{
    DebuggerTargetInterface *target = debugger->target;
    if (!target)
        return nullptr;
    switch (space) {
    case 1: return target->auxiliaryMemoryInterface();
    case 2: return target->memoryInterface();
    default: return target->debugMemoryInterface();
    }
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::read(int space, uint64_t address, uint32_t count,
                                                    unsigned char *buffer)
{
    DebuggerMemoryInterface *m = memory(space);
    bool ok = false;
    try {
        // A missing interface, a refused read and an exception of whatever type all end in the
        // same ParserException, so callers of an evaluation have one kind of read failure to
        // handle.
        ok = m && m->readMemory(address, count, buffer);
    } catch (...) {
        throw ParserException(QStringLiteral("Memory read failure"));
    }
    // A read the target refused is no value either.
    if (!ok)
        throw ParserException(QStringLiteral("Memory read failure"));
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::write(int space, uint64_t address, uint32_t count,
                                                     const unsigned char *buffer)
{
    if (DebuggerMemoryInterface *m = memory(space))
        m->writeMemory(address, count, buffer);
}

// This pair and the two pairs after it differ only in the space they pass: 0, 1 and 2.
void ElfDwarfDebuggerDwarfExpressionEvaluator::readDebuggerMemory(uint64_t address, uint32_t count, unsigned char *buffer)
{
    read(0, address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeDebuggerMemory(uint64_t address, uint32_t count,
                                                                   const unsigned char *data)
{
    write(0, address, count, data);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::readAlternateMemory(uint64_t address, uint32_t count, unsigned char *buffer)
{
    read(1, address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeAlternateMemory(uint64_t address, uint32_t count,
                                                                    const unsigned char *data)
{
    write(1, address, count, data);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::readTargetMemory(uint64_t address, uint32_t count, unsigned char *buffer)
{
    read(2, address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeTargetMemory(uint64_t address, uint32_t count,
                                                                 const unsigned char *data)
{
    write(2, address, count, data);
}

namespace {
QString restrictedRangeMessage()
{
    return QStringLiteral("Restricted memory range");
}
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::readMemory(uint64_t address, uint32_t count, unsigned char *buffer)
{
    // Tested before the target is asked, so a restricted range causes no access at all and gets a
    // message of its own.
    if (debugger->isRestrictedRange(address, count))
        throw ParserException(restrictedRangeMessage());
    read(3, address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeMemory(uint64_t address, uint32_t count, const unsigned char *data)
{
    write(3, address, count, data);
}

QByteArray ElfDwarfDebuggerDwarfExpressionEvaluator::readMemoryBlock(uint64_t address, int maxLength)
{
    // A text near the end of the memory map is read up to that end, not refused.
    if (maxLength > 0 && debugger->isRestrictedRange(address, uint32_t(maxLength))) {
        int readable = 0;
        // Finds the longest allowed length by bisection, relying on the start of an allowed range
        // being allowed too. The full length has already failed, so the search ends one below it.
        // With maxLength 256 and 10 bytes left, it tries 128, 64, 32, 16, 8, 12, 10 and 11 and
        // settles on 10.
        for (int low = 1, high = maxLength - 1; low <= high;) {
            const int middle = low + (high - low) / 2;
            if (debugger->isRestrictedRange(address, uint32_t(middle))) {
                high = middle - 1;
            } else {
                readable = middle;
                low = middle + 1;
            }
        }
        // Not even the first byte may be read, so there is no shorter text to offer.
        if (readable == 0)
            throw ParserException(restrictedRangeMessage());
        maxLength = readable;
    }
    DebuggerMemoryInterface *m = memory(3);
    if (!m)
        throw ParserException(QStringLiteral("Memory read failure"));
    try {
        return m->readString(address, uint32_t(maxLength), 4, 4).toLatin1();
    } catch (...) {
        throw ParserException(QStringLiteral("Memory read failure"));
    }
}

// Without a memory interface this and readSized return 0, where read() would throw. An exception
// from the target still becomes a ParserException.
uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::readAddress(uint64_t address)
{
    DebuggerMemoryInterface *m = memory(0);
    try {
        return m ? m->peekAddress(address) : 0;
    } catch (...) {
        throw ParserException(QStringLiteral("Memory read failure"));
    }
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::readSized(uint64_t address, uint32_t size)
{
    DebuggerMemoryInterface *m = memory(0);
    try {
        return m ? m->peekSized(address, int(size)) : 0;
    } catch (...) {
        throw ParserException(QStringLiteral("Memory read failure"));
    }
}

// Stack pointer, program counter, register values and CFA come out as 0 without a selected frame,
// as when only a source position was given.
uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::stackPointer()
{
    return frame ? frame->stackPointer() : 0;
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::programCounter()
{
    // Scopes and location lists: a caller's are those of its call, not of where it goes on.
    return frame ? frame->variablesAddress() : 0;
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::registerValue(uint32_t number)
{
    return readFrameRegister(number);
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::typedRegisterValue(uint32_t number, uint32_t byteSize,
                                                                      uint32_t offset)
{
    return readRegisterValue(number, byteSize, offset);
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::entryRegisterValue(uint32_t number)
{
    return readEntryRegister(number);
}

// Keeps the low 32 bits only. A wider register has to be read through readRegisterValue.
uint32_t ElfDwarfDebuggerDwarfExpressionEvaluator::readFrameRegister(uint32_t number)
{
    return frame ? uint32_t(frame->registerValue(number)) : 0;
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::readRegisterValue(uint32_t number, uint32_t size, uint32_t offset)
{
    // Offset and size count bytes from the low end: for 0x11223344, offset 1 and size 2 shift by 8
    // and mask with 0xFFFF, giving 0x2233. C++ does not define shifting a 64-bit value by 64 or
    // more, so an offset of 8 or above is not applied and a size of 8 or above skips the mask.
    const uint64_t value = (frame ? frame->registerValue(number) : 0) >> (offset < 8 ? 8 * offset : 0);
    return size >= 8 ? value : value & ((uint64_t(1) << (8 * size)) - 1);
}

// The exception makes a value that depends on an entry register appear as optimized out, where
// returning 0 would show a wrong number.
uint32_t ElfDwarfDebuggerDwarfExpressionEvaluator::readEntryRegister(uint32_t)
{
    // Only the processor layer knows where a caller left a register.
    throw OptimizedOutException();
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::callFrameCFA()
{
    return frame ? frame->baseAddress() : 0;
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::readThreadPointer(uint64_t &)
{
    return false;
}

// The window's callback is asked first, then the thread pointer, which this class itself cannot
// supply. With neither, the expression fails, since a base of 0 would lead to unrelated memory.
uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::tlsBase()
{
    uint64_t value = 0;
    if (debugger->windowCallbacks && debugger->windowCallbacks->threadLocalStorageBase(value))
        return value;
    if (readThreadPointer(value))
        return value;
    throw ParserException(QStringLiteral("TLS variables not supported"));
}

// A relocation limit of 0 means that the load offset applies to all addresses. With limit
// 0x20000000 and offset 0x1000, 0x8000 becomes 0x9000, while 0x20000000 and above stay as they
// are.
uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::relocateAddress(uint64_t address)
{
    if (!elfFile || (elfFile->relocationLimit != 0 && address >= elfFile->relocationLimit))
        return address;
    return address + elfFile->loadOffset;
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::isTemplateOrNamespace(const QString &name)
{
    return dwarfFile && (dwarfFile->isTemplateName(name) || dwarfFile->hasNamespace(name));
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::addressOfLine(const QString &fileName, int line)
{
    return sourceLineAddress(fileName, line);
}

// A source position alone is not enough: it counts only once its line has given an address.
bool ElfDwarfDebuggerDwarfExpressionEvaluator::hasExecutionContext()
{
    return locationValid || frame;
}

int ElfDwarfDebuggerDwarfExpressionEvaluator::inlineEntriesEntered()
{
    // A fixed location elsewhere than the frame's pc is no stop inside a call.
    return frame && contextPC() == frame->variablesAddress() ? frame->inlineEntriesEntered : 0;
}

// Null means that the caller has to find the scope from contextPC, as languageValue does. The
// frame's inlined scope applies only while the context's address is still the frame's own.
DwarfDebuggingInformationEntry *ElfDwarfDebuggerDwarfExpressionEvaluator::contextScope()
{
    return frame && contextPC() == frame->variablesAddress() ? frame->inlinedCallScope : nullptr;
}

// The result is 0 with neither location nor frame, so hasExecutionContext has to be asked first
// where that matters.
uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::contextPC()
{
    return locationValid ? location : programCounter();
}

// setFrame clears the path but not the line, so the line means something only when the returned
// path is not empty.
Path ElfDwarfDebuggerDwarfExpressionEvaluator::contextSourcePosition(int32_t &line)
{
    line = sourceLine;
    return sourcePath;
}

uint32_t ElfDwarfDebuggerDwarfExpressionEvaluator::defaultMemorySpace()
{
    return 3;
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::isFilteredName(const QString &memberName)
{
    const QString reserved = debugger->reservedMemberName();
    // Only the member name is lowercased, so the project's word must itself be lowercase to match:
    // reserved filters Reserved1. The empty test is needed because every string contains the empty
    // one.
    return !reserved.isEmpty() && memberName.toLower().contains(reserved);
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::isReadableAddress(uint64_t address)
{
    return debugger->isValidAddress(address);
}

XMLElement *ElfDwarfDebuggerDwarfExpressionEvaluator::visualiserDocument()
{
    XMLDocument *document = debugger->typeInterpretation();
    return document ? document->root : nullptr;
}

// The key is the text after macro expansion, so two spellings that expand alike share a key, and a
// changed macro value leads to a new one.
QString ElfDwarfDebuggerDwarfExpressionEvaluator::expressionCacheKey(const QString &text, const void *)
{
    return expandMacros(text, MacroMap());
}

QString ElfDwarfDebuggerDwarfExpressionEvaluator::expandMacros(const QString &text, const MacroMap &localMacros)
{
    return debugger->expandMacros(text, localMacros);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::outputMessage(const QString &text)
{
    if (debugger->target)
        debugger->target->outputMessage(text);
}

// Register bytes go through the processor layer together with the selected frame, because a
// caller's register may have been saved on the stack and no longer be in the register itself.
// writeRegisterBytes takes the same way.
void ElfDwarfDebuggerDwarfExpressionEvaluator::readRegisterBytes(uint32_t number, uint32_t size, uint32_t,
                                                                 unsigned char *buffer)
{
    debugger->readFrameRegister(frame, number, size, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeRegisterBytes(uint32_t number, uint32_t size, uint32_t,
                                                                  const unsigned char *data)
{
    debugger->writeFrameRegister(frame, number, size, data);
}
