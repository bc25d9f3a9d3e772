#pragma once
// C type texts of a program's debug information where no target is behind the question (the
// symbol browser's rows): every target read answers 0. Without a file only made-up types exist.
#include "DwarfTypeQueries.h"
#include "TargetlessLocationValues.h"

struct DwarfProgramTypeTextsTypes
{
    explicit DwarfProgramTypeTextsTypes(DwarfFile *file);
    DwarfExpressionEvaluator made;
};

class DwarfProgramTypeTexts : protected DwarfProgramTypeTextsTypes, public TargetlessLocationValues<DwarfTypeQueries>
{
public:
    explicit DwarfProgramTypeTexts(DwarfFile *file);

};
