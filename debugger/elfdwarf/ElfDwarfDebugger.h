#pragma once
// The processor-independent layer of the target debugger: the session's program files, and every
// answer that comes from them (symbols and source lines of addresses, addresses of lines, which
// ranges may be touched), plus memory reads for display. The processor layer completes it.
#include "HalvaneDebugger.h"
#include "base/core/MacroMaps.h"

#include <list>
#include <memory>

class ElfDwarfDebuggerDwarfExpressionEvaluator;
class ElfDwarfDebuggerHelpers;
class ElfDwarfFile;
class ElfDwarfFiles;
class DebuggerTargetInterface;
class ElfDwarfFrame;
class ElfFile;
class ElfSymbol;
class XMLDocument;

class ElfDwarfDebugger : public HalvaneDebugger
{
public:
    ElfDwarfDebugger(SymbolicDebuggerInterfaceHelpers *debuggerHelpers, ElfDwarfDebuggerHelpers *projectHelpers,
                     ElfDwarfFiles *files, DebuggerTargetInterface *target, bool globalSymbolsAsFunctions);
    ~ElfDwarfDebugger() override;

    bool functionSymbolAt(uint64_t address, QString &name, uint64_t &start) override;
    bool objectSymbolAt(uint64_t address, QString &name, uint64_t &start) override;
    QStringList programFileNames() override;
    QStringList sourceFileNames() override;
    QStringList programFilesForSource(const Path &source) override;
    void sourceLinesWithCode(const QString &programFile, const QString &sourceFile,
                             std::vector<int32_t> &lines) override;
    QStringList symbolNames(const QString &programFile, bool functionsOnly) override;
    uint64_t sourceLineToAddresses(const QString &programFile, const Path &source, int32_t line) override;
    void loadProgramFile(const Path &path, uint64_t loadOffset) override;
    void unloadProgramFile(const Path &path) override;
    bool readProgramInstruction(uint64_t address, bool thumb, uint32_t &value) override;
    bool isValidAddress(uint64_t address) override;
    void setDisassemblyRange(uint64_t address) override;
    void readMemoryForDisplay(uint64_t address, uint32_t length, unsigned char *buffer) override;
    bool symbolNameAt(uint64_t address, QString &name) override;
    void codeSegments(MemorySegmentList &segments) override;
    bool sourceLineForAddress(uint64_t address, QString &programFile, Path &sourceFile, int32_t &line,
                              uint64_t &rowStart, uint64_t &rowEnd) override;
    bool declarationAtAddress(uint64_t address, const QString &text, Path &sourceFile, int32_t &line) override;
    int32_t lineForAddress(uint64_t address, QString &programFile, Path &sourceFile) override;
    bool evaluateExpressionValue(const EvaluationContext &context, const QString &text, ExpressionValue &value) override;
    void assignExpressionValue(const EvaluationContext &context, const QString &text,
                               const ExpressionValue &value) override;
    bool isLineStart(uint64_t address, Path &sourceFile, int32_t &line) override;
    void listGlobals(ElfDwarfFrame *frame, VariableListBuilder *builder) override;
    void listLocals(ElfDwarfFrame *frame, VariableListBuilder *builder) override;
    void listArguments(ElfDwarfFrame *frame, VariableListBuilder *builder) override;
    bool listExpression(const EvaluationContext &context, const QString &name, const QString &text,
                        VariableListBuilder *builder) override;
    // The type of the text's value as gdb's whatis names it: an object's declared type, with its
    // qualifiers, array bounds and typedef names, also where its value is gone; expanded, as gdb's
    // ptype writes it out. False when the text gives none.
    bool expressionType(const EvaluationContext &context, const QString &text, QString &type, bool expanded = false);

    // The function around an address in the program file that holds it; false without such a file.
    bool describeFunctionAt(uint64_t address, QString &functionName, QString &returnType, Path &sourceFile,
                            int32_t &line, uint64_t &rowStart, uint64_t &rowEnd);

    // The processor layer's part.
    virtual bool isCompatibleMachine(uint16_t machine) = 0;
    virtual void setUpDebugIO(ElfFile *elf) = 0;
    // The frame's source position, program counter and stack pointer; false when unknown.
    virtual bool frameLocation(ElfDwarfFrame *frame, Path &file, int32_t &line, uint64_t &pc, uint64_t &sp) = 0;
    virtual void readFrameRegister(ElfDwarfFrame *frame, uint32_t number, uint32_t count, unsigned char *buffer) = 0;
    virtual void writeFrameRegister(ElfDwarfFrame *frame, uint32_t number, uint32_t count,
                                    const unsigned char *buffer) = 0;

    ElfDwarfFile *fileForPath(const QString &name) const;
    ElfDwarfFile *fileForAddress(uint64_t address) const;
    ElfDwarfFile *firstProgramFile() const;
    ElfSymbol *findSymbol(const QString &programFile, const QString &symbol, ElfDwarfFile *&file) const;
    bool isRestrictedRange(uint64_t address, uint32_t length);
    bool sourceLineAddresses(const QString &programFile, const Path &source, int32_t line,
                             std::vector<uint64_t> &addresses) const;
    bool lowestSourceLineAddress(const QString &programFile, const Path &source, int32_t line,
                                 uint64_t &address) const;

    int32_t memoryUploadPageSize();
    QString reservedMemberName();
    QString stackPointerStart();
    QString rttSettings(int32_t &channel);
    QString expandMacros(const QString &text, const MacroMap &localMacros);
    XMLDocument *typeInterpretation() const { return typeInterpretationDocument.get(); }

    // The session's target, through which program memory is read for display.
    DebuggerTargetInterface *target;
    ElfDwarfFiles *files;
    // Newest first; each holds one use of the cache.
    std::list<ElfDwarfFile *> programFiles;
    ElfDwarfDebuggerDwarfExpressionEvaluator *evaluator = nullptr;
    bool globalSymbolsAsFunctions;
    ElfDwarfDebuggerHelpers *projectHelpers;

private:
    void listFrameVariables(ElfDwarfFrame *frame, int kind, VariableListBuilder *builder);

    std::unique_ptr<XMLDocument> typeInterpretationDocument;
};
