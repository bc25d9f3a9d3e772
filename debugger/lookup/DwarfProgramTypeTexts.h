#pragma once
// C type texts of a program's debug information where no target is behind the question (the
// symbol browser's rows): every target read answers 0 and writes go nowhere. Without a file only
// made-up types exist.
#include "DwarfExpressionEvaluator.h"
#include "TargetlessLocationValues.h"

struct DwarfProgramTypeTextsTypes
{
    explicit DwarfProgramTypeTextsTypes(DwarfFile *file);
    DwarfTypedValues made;
};

class DwarfProgramTypeTexts : protected DwarfProgramTypeTextsTypes, public TargetlessLocationValues<DwarfExpressionEvaluator>
{
public:
    explicit DwarfProgramTypeTexts(DwarfFile *file);

    void readMemory(uint64_t address, uint32_t length, unsigned char *buffer) override;
    void writeMemory(uint64_t, uint32_t, const unsigned char *) override {}
    QByteArray readMemoryBlock(uint64_t, int length) override { return QByteArray(length, '\0'); }
    void readTargetMemory(uint64_t address, uint32_t length, unsigned char *buffer) override;
    void writeTargetMemory(uint64_t, uint32_t, const unsigned char *) override {}
    void readAlternateMemory(uint64_t address, uint32_t length, unsigned char *buffer) override;
    void writeAlternateMemory(uint64_t, uint32_t, const unsigned char *) override {}
    void readDebuggerMemory(uint64_t address, uint32_t length, unsigned char *buffer) override;
    void writeDebuggerMemory(uint64_t, uint32_t, const unsigned char *) override {}
    void readRegisterBytes(uint32_t number, uint32_t byteSize, uint32_t offset, unsigned char *buffer) override;
    void writeRegisterBytes(uint32_t, uint32_t, uint32_t, const unsigned char *) override {}
    // No target runs the call: the parser's own refusal.
    ExpressionValue callFunction(VarInfo *function, const QList<ExpressionValue> &arguments) override
    {
        return DebugExpressionParser::call(function, arguments);
    }
};
