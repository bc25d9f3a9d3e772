#pragma once
// Where the debugger evaluates or lists an expression: the program file a source belongs to, a
// frame, or a source position, or both. Passed by value; the variable views rebuild one for each
// evaluation from what a row kept.
#include "base/core/Path.h"

#include <QString>

#include <cstdint>

class ElfDwarfFrame;

struct EvaluationContext
{
    QString fileName;
    ElfDwarfFrame *frame = nullptr;
    Path path;
    int32_t line = 0;
    // The variable views always set it.
    uint8_t flag = 1;
};
