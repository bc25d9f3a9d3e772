#include "ElfDwarfDebuggerDwarfExpressionEvaluator.h"

#include "DebuggerMemoryInterface.h"
#include "DebuggerTargetInterface.h"
#include "DwarfFile.h"
#include "ElfDwarfDebugger.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfFrame.h"
#include "ElfFile.h"
#include "Expression.h"
#include "ParserException.h"
#include "VarInfo.h"
#include "base/memmap/SymbolicDebuggerInterfaceHelpers.h"
#include "base/xml/XMLDocument.h"

ElfDwarfFrame::~ElfDwarfFrame() = default;

ElfDwarfDebuggerDwarfExpressionEvaluator::ElfDwarfDebuggerDwarfExpressionEvaluator(ElfDwarfDebugger *debugger,
                                                                                   Lexer *lexer, int addressSize,
                                                                                   Endian::EndianType byteOrder)
    : DebugExpressionParser(lexer, addressSize, byteOrder), debugger(debugger)
{
}

ElfDwarfDebuggerDwarfExpressionEvaluator::~ElfDwarfDebuggerDwarfExpressionEvaluator() = default;

void ElfDwarfDebuggerDwarfExpressionEvaluator::setCurrentFile(ElfDwarfFile *file)
{
    elf = file ? file->elf.get() : nullptr;
    dwarf = file ? file->dwarf.get() : nullptr;
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::setFrame(ElfDwarfFrame *selected)
{
    frame = selected;
    locationValid = false;
    sourcePath = Path();
    if (frame && frame->programFile())
        setCurrentFile(frame->programFile());
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::setLocation(uint64_t address)
{
    location = address;
    locationValid = true;
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::setSourcePosition(const Path &path, int32_t line)
{
    sourcePath = path;
    sourceLine = line;
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::setContext(const EvaluationScope &scope)
{
    setFrame(scope.frame);
    if (scope.source.isEmpty() && scope.frame) {
        Path file;
        int32_t line = 0;
        uint64_t pc = 0, sp = 0;
        if (debugger->frameLocation(scope.frame, file, line, pc, sp)) {
            setSourcePosition(file, line);
            setLocation(pc);
        }
    } else if (!scope.source.isEmpty()) {
        setSourcePosition(scope.source, scope.line);
        const uint64_t address = debugger->sourceLineToAddresses(QString(), scope.source, scope.line);
        if (address != ~uint64_t(0))
            setLocation(address);
    }
    scopeValue = scope.further;
}

std::unique_ptr<Expression> ElfDwarfDebuggerDwarfExpressionEvaluator::parseInContext(const EvaluationScope &scope,
                                                                                      const QString &text)
{
    setContext(scope);
    try {
        return parse(text);
    } catch (const ParserException &) {
        return nullptr;
    }
}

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

void ElfDwarfDebuggerDwarfExpressionEvaluator::readMemorySpace0(uint64_t address, uint32_t count, unsigned char *buffer)
{
    read(0, address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeMemorySpace0(uint64_t address, uint32_t count,
                                                                 unsigned char *buffer)
{
    write(0, address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::readMemorySpace1(uint64_t address, uint32_t count, unsigned char *buffer)
{
    read(1, address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeMemorySpace1(uint64_t address, uint32_t count,
                                                                 unsigned char *buffer)
{
    write(1, address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::readMemorySpace2(uint64_t address, uint32_t count, unsigned char *buffer)
{
    read(2, address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeMemorySpace2(uint64_t address, uint32_t count,
                                                                 unsigned char *buffer)
{
    write(2, address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::readMemorySpace3(uint64_t address, uint32_t count, unsigned char *buffer)
{
    readMemory(address, count, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeMemorySpace3(uint64_t address, uint32_t count,
                                                                 unsigned char *buffer)
{
    writeMemory(address, count, buffer);
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::readMemory(uint64_t address, uint32_t count, unsigned char *destination)
{
    if (debugger->isRestrictedRange(address, count))
        throw ParserException(QStringLiteral("Restricted memory range"));
    read(3, address, count, destination);
    return true;
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeMemory(uint64_t address, uint32_t count,
                                                           const unsigned char *source)
{
    write(3, address, count, source);
}

QByteArray ElfDwarfDebuggerDwarfExpressionEvaluator::readTargetString(uint64_t address, int maxLength)
{
    if (debugger->isRestrictedRange(address, uint32_t(maxLength)))
        throw ParserException(QStringLiteral("Restricted memory range"));
    DebuggerMemoryInterface *m = memory(3);
    if (!m)
        throw ParserException(QStringLiteral("Memory read failure"));
    try {
        return m->readString(address, uint32_t(maxLength), 4, 4).toLatin1();
    } catch (...) {
        throw ParserException(QStringLiteral("Memory read failure"));
    }
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::readAddress(uint64_t address)
{
    DebuggerMemoryInterface *m = memory(0);
    try {
        return m ? m->peekAddress(address) : 0;
    } catch (...) {
        throw ParserException(QStringLiteral("Memory read failure"));
    }
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::readValue(uint64_t address, int size)
{
    DebuggerMemoryInterface *m = memory(0);
    try {
        return m ? m->peekSized(address, size) : 0;
    } catch (...) {
        throw ParserException(QStringLiteral("Memory read failure"));
    }
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::frameStackPointer()
{
    return frame ? frame->stackPointer() : 0;
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::frameProgramCounter()
{
    return frame ? frame->programCounter() : 0;
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::frameRegister(uint32_t number)
{
    return frame ? frame->registerValue(number) : 0;
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::frameBase()
{
    return frame ? frame->baseAddress() : 0;
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::threadLocalStorageBase(uint64_t &)
{
    return false;
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::threadPointer()
{
    uint64_t value = 0;
    if (debugger->debuggerHelpers && debugger->debuggerHelpers->threadLocalStorageBase(value))
        return value;
    if (threadLocalStorageBase(value))
        return value;
    throw ParserException(QStringLiteral("TLS variables not supported"));
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::toLoadAddress(uint64_t address)
{
    if (!elf || (elf->relocationLimit != 0 && address >= elf->relocationLimit))
        return address;
    return address + elf->loadOffset;
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::isTemplateOrNamespace(const QString &name)
{
    return dwarf && (dwarf->isTemplateName(name) || dwarf->hasNamespace(name));
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::addressOfLine(const QString &fileName, int line)
{
    QString file;
    if (dwarf)
        for (const QString &candidate : dwarf->fileNames())
            if (pathEndsWithComponents(candidate, fileName)) {
                file = candidate;
                break;
            }
    if (file.isEmpty())
        throw ParserException(QStringLiteral("filename not found"));
    uint64_t address = 0;
    if (!dwarf->sourceAddressMap.lowestLineAddress(Path(file), line, address))
        throw ParserException(QStringLiteral("linenumber not found"));
    return ExpressionValue::makeUnsigned(address, 4);
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::hasExecutionContext()
{
    return locationValid || frame;
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::currentProgramCounter()
{
    return locationValid ? location : frameProgramCounter();
}

Path ElfDwarfDebuggerDwarfExpressionEvaluator::sourcePosition(int32_t &line)
{
    line = sourceLine;
    return sourcePath;
}

uint32_t ElfDwarfDebuggerDwarfExpressionEvaluator::defaultMemorySpace()
{
    return 3;
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::isReservedMember(const QString &memberName)
{
    const QString reserved = debugger->reservedMemberName();
    return !reserved.isEmpty() && memberName.toLower().contains(reserved);
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::isValidAddress(uint64_t address)
{
    return debugger->isValidAddress(address);
}

XMLElement *ElfDwarfDebuggerDwarfExpressionEvaluator::typeInterpretationRoot()
{
    XMLDocument *document = debugger->typeInterpretation();
    return document ? document->root : nullptr;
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

void ElfDwarfDebuggerDwarfExpressionEvaluator::readRegister(uint32_t number, uint32_t count, uint32_t firstByte,
                                                            unsigned char *buffer)
{
    readRegisterPiece(number, count, firstByte, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeRegister(uint32_t number, uint32_t count, uint32_t firstByte,
                                                             unsigned char *buffer)
{
    writeRegisterPiece(number, count, firstByte, buffer);
}

QString ElfDwarfDebuggerDwarfExpressionEvaluator::registerName(uint32_t number, int32_t size, int32_t offset)
{
    return registerPieceName(number, size, offset);
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::call(MarkerType *function,
                                                              const QList<ExpressionValue> &arguments)
{
    return callFunction(dynamic_cast<VarInfo *>(function), arguments);
}

uint32_t ElfDwarfDebuggerDwarfExpressionEvaluator::readFrameRegister(uint32_t number)
{
    return uint32_t(frameRegister(number));
}

uint64_t ElfDwarfDebuggerDwarfExpressionEvaluator::readRegisterValue(uint32_t number, uint32_t, uint32_t)
{
    return frameRegister(number);
}

uint32_t ElfDwarfDebuggerDwarfExpressionEvaluator::readEntryRegister(uint32_t number)
{
    return readFrameRegister(number);
}

QString ElfDwarfDebuggerDwarfExpressionEvaluator::registerPieceName(uint32_t number, int32_t size, int32_t offset)
{
    return DebugExpressionParser::registerName(number, size, offset);
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::callFunction(VarInfo *function,
                                                                      const QList<ExpressionValue> &arguments)
{
    return DebugExpressionParser::call(function, arguments);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::readRegisterPiece(uint32_t number, uint32_t size, uint32_t,
                                                                 unsigned char *buffer)
{
    debugger->readFrameRegister(frame, number, size, buffer);
}

void ElfDwarfDebuggerDwarfExpressionEvaluator::writeRegisterPiece(uint32_t number, uint32_t size, uint32_t,
                                                                  const unsigned char *bytes)
{
    debugger->writeFrameRegister(frame, number, size, bytes);
}

namespace {

[[noreturn]] void refuseLookup()
{
    throw ParserException(QStringLiteral("symbols are not available"));
}

} // namespace

MarkerReference ElfDwarfDebuggerDwarfExpressionEvaluator::lookupScopedIdentifier(const QStringList &)
{
    refuseLookup();
}

MarkerReference ElfDwarfDebuggerDwarfExpressionEvaluator::lookupIdentifier(const QString &)
{
    refuseLookup();
}

MarkerReference ElfDwarfDebuggerDwarfExpressionEvaluator::lookupRegister(const QString &)
{
    refuseLookup();
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::isTypeName(const QString &)
{
    return false;
}

bool ElfDwarfDebuggerDwarfExpressionEvaluator::isTemplateName(const QString &)
{
    return false;
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::cast(BaseType *, const ExpressionValue &)
{
    refuseLookup();
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::index(MarkerType *, int32_t)
{
    refuseLookup();
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::member(MarkerType *, const QString &)
{
    refuseLookup();
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::scopedMember(MarkerType *, const QStringList &)
{
    refuseLookup();
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::pointerToMember(MarkerType *, MarkerType *)
{
    refuseLookup();
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::assign(MarkerType *, const ExpressionValue &)
{
    refuseLookup();
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::valueOf(MarkerType *)
{
    refuseLookup();
}

ExpressionValue ElfDwarfDebuggerDwarfExpressionEvaluator::arraySlice(MarkerType *, uint32_t, uint32_t)
{
    refuseLookup();
}
