#pragma once
// The debugger's DWARF expression evaluator as far as it reaches outside the debug information:
// target memory in its four spaces (with the restricted ranges), the selected frame's registers,
// the thread pointer, load addresses, source-line addresses and the evaluation context.
#include "DebugExpressionParser.h"
#include "base/core/MacroMaps.h"
#include "base/core/Path.h"

#include <memory>

class DebuggerMemoryInterface;
class DwarfFile;
class ElfDwarfDebugger;
class ElfDwarfFile;
class ElfDwarfFrame;
class ElfFile;
class VarInfo;
class XMLElement;

// Where an expression is evaluated: a frame, or a source position, or both.
struct EvaluationScope
{
    ElfDwarfFrame *frame = nullptr;
    Path source;
    int32_t line = 0;
    uint64_t further = 0;
};

class ElfDwarfDebuggerDwarfExpressionEvaluator : public DebugExpressionParser
{
public:
    ElfDwarfDebuggerDwarfExpressionEvaluator(ElfDwarfDebugger *debugger, Lexer *lexer, int addressSize,
                                             Endian::EndianType byteOrder);
    ~ElfDwarfDebuggerDwarfExpressionEvaluator() override;

    // Makes a program file's ELF and DWARF data current; null clears both.
    void setCurrentFile(ElfDwarfFile *file);
    // Selecting a frame forgets the location and source position and makes the frame's file current.
    void setFrame(ElfDwarfFrame *frame);
    void setContext(const EvaluationScope &scope);
    // Null when the text does not parse.
    std::unique_ptr<Expression> parseInContext(const EvaluationScope &scope, const QString &text);
    void setLocation(uint64_t address);
    void setSourcePosition(const Path &path, int32_t line);

    virtual uint64_t readAddress(uint64_t address);
    virtual uint64_t frameStackPointer();
    virtual uint64_t frameProgramCounter();
    virtual uint64_t frameRegister(uint32_t number);
    virtual uint64_t readValue(uint64_t address, int size);
    virtual uint64_t threadPointer();
    virtual uint64_t frameBase();
    virtual uint64_t toLoadAddress(uint64_t address);
    virtual bool readMemory(uint64_t address, uint32_t count, unsigned char *destination);
    virtual void writeMemory(uint64_t address, uint32_t count, const unsigned char *source);
    virtual bool isTemplateOrNamespace(const QString &name);
    ExpressionValue addressOfLine(const QString &fileName, int line) override;
    virtual bool hasExecutionContext();
    virtual uint64_t currentProgramCounter();
    virtual Path sourcePosition(int32_t &line);
    virtual uint32_t defaultMemorySpace();
    virtual bool isReservedMember(const QString &memberName);
    virtual bool isValidAddress(uint64_t address);
    virtual XMLElement *typeInterpretationRoot();
    virtual QString expandMacros(const QString &text, const MacroMap &localMacros);
    virtual void outputMessage(const QString &text);
    QByteArray readTargetString(uint64_t address, int maxLength) override;

    void readMemorySpace0(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void writeMemorySpace0(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void readMemorySpace1(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void writeMemorySpace1(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void readMemorySpace2(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void writeMemorySpace2(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void readMemorySpace3(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void writeMemorySpace3(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void readRegister(uint32_t number, uint32_t count, uint32_t firstByte, unsigned char *buffer) override;
    void writeRegister(uint32_t number, uint32_t count, uint32_t firstByte, unsigned char *buffer) override;
    QString registerName(uint32_t number, int32_t size, int32_t offset) override;
    // Names, types and members need the debug-information lookups; these refuse them, so that an
    // expression of numbers, registers and memory still evaluates without.
    MarkerReference lookupScopedIdentifier(const QStringList &parts) override;
    MarkerReference lookupIdentifier(const QString &name) override;
    MarkerReference lookupRegister(const QString &name) override;
    bool isTypeName(const QString &text) override;
    bool isTemplateName(const QString &name) override;
    ExpressionValue cast(BaseType *type, const ExpressionValue &operand) override;
    ExpressionValue index(MarkerType *marker, int32_t index) override;
    ExpressionValue member(MarkerType *marker, const QString &name) override;
    ExpressionValue scopedMember(MarkerType *marker, const QStringList &parts) override;
    ExpressionValue pointerToMember(MarkerType *object, MarkerType *member) override;
    ExpressionValue assign(MarkerType *marker, const ExpressionValue &value) override;
    ExpressionValue valueOf(MarkerType *marker) override;
    ExpressionValue arraySlice(MarkerType *marker, uint32_t start, uint32_t stop) override;
    ExpressionValue call(MarkerType *function, const QList<ExpressionValue> &arguments) override;

    // What a processor layer answers about its registers, entry values, thread storage and calls
    // (DWARF register numbers); the defaults read the selected frame and call nothing.
    virtual uint32_t readFrameRegister(uint32_t number);
    virtual uint64_t readRegisterValue(uint32_t number, uint32_t size, uint32_t offset);
    // The register's value on entry to the selected frame's function.
    virtual uint32_t readEntryRegister(uint32_t number);
    virtual QString registerPieceName(uint32_t number, int32_t size, int32_t offset);
    // Runs the function on the target; the result has the function's return type.
    virtual ExpressionValue callFunction(VarInfo *function, const QList<ExpressionValue> &arguments);
    virtual bool threadLocalStorageBase(uint64_t &address);
    virtual void readRegisterPiece(uint32_t number, uint32_t size, uint32_t offset, unsigned char *buffer);
    virtual void writeRegisterPiece(uint32_t number, uint32_t size, uint32_t offset, const unsigned char *bytes);

    ElfDwarfDebugger *debugger;
    ElfFile *elf = nullptr;
    DwarfFile *dwarf = nullptr;
    ElfDwarfFrame *frame = nullptr;
    uint64_t location = 0;
    bool locationValid = false;
    Path sourcePath;
    int32_t sourceLine = 0;
    uint64_t scopeValue = 0;

private:
    DebuggerMemoryInterface *memory(int space) const;
    // Target failures become "Memory read failure".
    void read(int space, uint64_t address, uint32_t count, unsigned char *buffer);
    void write(int space, uint64_t address, uint32_t count, const unsigned char *buffer);
};
