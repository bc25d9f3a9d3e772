#pragma once
// C type texts of a program's debug information where no target is behind the question (the
// symbol browser's rows): every target read answers 0. Without a file only made-up types exist.
#include "DwarfTypeQueries.h"

struct DwarfProgramTypeTextsTypes
{
    explicit DwarfProgramTypeTextsTypes(DwarfFile *file);
    DwarfExpressionEvaluator made;
};

class DwarfProgramTypeTexts : protected DwarfProgramTypeTextsTypes, public DwarfTypeQueries
{
public:
    explicit DwarfProgramTypeTexts(DwarfFile *file);

    uint64_t readAddress(uint64_t) override { return 0; }
    uint64_t stackPointer() override { return 0; }
    uint64_t programCounter() override { return 0; }
    uint64_t registerValue(uint32_t) override { return 0; }
    uint64_t typedRegisterValue(uint32_t, uint32_t, uint32_t) override { return 0; }
    uint64_t entryRegisterValue(uint32_t) override { return 0; }
    uint64_t readSized(uint64_t, uint32_t) override { return 0; }
    uint64_t tlsBase() override { return 0; }
    uint64_t callFrameCFA() override { return 0; }
};
