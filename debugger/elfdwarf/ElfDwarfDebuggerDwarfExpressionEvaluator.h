#pragma once
// The debugger's DWARF expression evaluator bound to the debugger: target memory in its four
// spaces (with the restricted ranges), the selected frame's registers, the thread pointer, load
// addresses, source-line addresses, the evaluation context and the type interpretation document.
#include "CStyleLexer.h"
#include "DwarfTypedValues.h"
#include "DwarfExpressionEvaluator.h"
#include "base/core/MacroMaps.h"
#include "base/core/Path.h"
#include "debugger/frontend/EvaluationContext.h"

#include <memory>
#include <vector>

class DebuggerMemoryInterface;
class DwarfFile;
class ElfDwarfDebugger;
class ElfDwarfFile;
class ElfDwarfFrame;
class ElfFile;
class VarInfo;
class VariableListBuilder;
class XMLElement;

// The evaluator is the parser's lexer, whose identifiers expand as the macros of the context's
// source file.
class ElfDwarfDebuggerDwarfExpressionEvaluator : public DwarfTypedValues,
                                                 public DwarfExpressionEvaluator,
                                                 public CStyleLexer
{
public:
    ElfDwarfDebuggerDwarfExpressionEvaluator(ElfDwarfDebugger *debugger, Endian::EndianType byteOrder, int addressSize);
    ~ElfDwarfDebuggerDwarfExpressionEvaluator() override;

    // Makes a program file's ELF and DWARF data current; null clears both.
    void setProgramFile(ElfDwarfFile *file);
    // Selecting a frame forgets the variables and parsed texts of the last one, the fixed location
    // and the source position, and makes the frame's file current.
    void setFrame(ElfDwarfFrame *frame);
    void setContext(const EvaluationContext &scope);
    // The text parsed in the scope; null when it does not parse.
    std::unique_ptr<Expression> parseInContext(const EvaluationContext &scope, const QString &text);
    // The value of a text in the scope; throws ParserException.
    ExpressionValue evaluateInContext(const EvaluationContext &scope, const QString &text);
    // Lists a text's value through the builder; false when the text gives no expression.
    bool listExpression(const EvaluationContext &scope, const QString &name, const QString &text,
                        VariableListBuilder *builder);
    // The declared type text of the text's value (see ElfDwarfDebugger::expressionType).
    bool expressionType(const EvaluationContext &scope, const QString &text, QString &type, bool expanded);
    void setLocation(uint64_t address);
    void setSourcePosition(const Path &path, int32_t line);
    // The replacement text of a macro defined for the context's source file; empty without one.
    QString macroDefinition(const QString &name);
    QString expandIdentifier(const QString &name) override;

    uint64_t readAddress(uint64_t address) override;
    uint64_t stackPointer() override;
    uint64_t programCounter() override;
    uint64_t registerValue(uint32_t dwarfRegister) override;
    uint64_t typedRegisterValue(uint32_t dwarfRegister, uint32_t byteSize, uint32_t offset) override;
    uint64_t entryRegisterValue(uint32_t dwarfRegister) override;
    uint64_t readSized(uint64_t address, uint32_t byteSize) override;
    uint64_t tlsBase() override;
    uint64_t callFrameCFA() override;
    uint64_t relocateAddress(uint64_t address) override;
    virtual bool isTemplateOrNamespace(const QString &name);
    ExpressionValue addressOfLine(const QString &fileName, int line) override;
    bool hasExecutionContext() override;
    int inlineEntriesEntered() override;
    DwarfDebuggingInformationEntry *contextScope() override;
    uint64_t contextPC() override;
    Path contextSourcePosition(int32_t &line) override;
    virtual uint32_t defaultMemorySpace();
    bool isFilteredName(const QString &memberName) override;
    bool isReadableAddress(uint64_t address) override;
    XMLElement *visualiserDocument() override;
    QString expressionCacheKey(const QString &text, const void *context) override;
    virtual QString expandMacros(const QString &text, const MacroMap &localMacros);
    void outputMessage(const QString &text) override;
    QByteArray readMemoryBlock(uint64_t address, int maxLength) override;

    void readDebuggerMemory(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void writeDebuggerMemory(uint64_t address, uint32_t count, const unsigned char *data) override;
    void readAlternateMemory(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void writeAlternateMemory(uint64_t address, uint32_t count, const unsigned char *data) override;
    void readTargetMemory(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void writeTargetMemory(uint64_t address, uint32_t count, const unsigned char *data) override;
    void readMemory(uint64_t address, uint32_t count, unsigned char *buffer) override;
    void writeMemory(uint64_t address, uint32_t count, const unsigned char *data) override;

    // What a processor layer answers about its registers, entry values, thread storage and calls
    // (DWARF register numbers); the location machine and the parser reach them through the
    // overrides above. The defaults read the selected frame and call nothing.
    virtual uint32_t readFrameRegister(uint32_t number);
    virtual uint64_t readRegisterValue(uint32_t number, uint32_t size, uint32_t offset);
    // The register's value on entry to the selected frame's function.
    virtual uint32_t readEntryRegister(uint32_t number);
    virtual bool readThreadPointer(uint64_t &address);
    void readRegisterBytes(uint32_t number, uint32_t size, uint32_t offset, unsigned char *buffer) override;
    void writeRegisterBytes(uint32_t number, uint32_t size, uint32_t offset, const unsigned char *data) override;

    // Entries the evaluator keeps until it is destroyed: one read afresh at a ".debug_info" offset
    // of the current DWARF data (null without DWARF data or an entry there), or a copy of a given one.
    DwarfDebuggingInformationEntry *ownEntryAt(uint64_t offset);
    DwarfDebuggingInformationEntry *ownCopy(const DwarfDebuggingInformationEntry *entry);

    ElfDwarfDebugger *debugger;
    ElfDwarfFrame *frame = nullptr;
    uint64_t location = 0;
    bool locationValid = false;
    Path sourcePath;
    int32_t sourceLine = 0;
    bool sourceContextValid = false;
    std::vector<std::unique_ptr<DwarfDebuggingInformationEntry>> ownedEntries;

private:
    // The tree of the whole text (none for an empty one), and whether it is a bare name; text
    // left after a complete expression is refused.
    std::unique_ptr<Expression> parseWhole(const QString &text, bool &bareName);
    // A truth value as the context's language has it: C's comparisons give an int, C++'s a bool.
    ExpressionValue languageValue(const ExpressionValue &value);
    DebuggerMemoryInterface *memory(int space) const;
    // Target failures become "Memory read failure".
    void read(int space, uint64_t address, uint32_t count, unsigned char *buffer);
    void write(int space, uint64_t address, uint32_t count, const unsigned char *buffer);
};
