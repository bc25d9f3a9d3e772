#pragma once
// Colours memory descriptions: the standard parser with their words, matched in any case.
#include "CodeEditStandardParser.h"

class CodeEditMDParser : public CodeEditStandardParser
{
public:
    CodeEditMDParser();
};
