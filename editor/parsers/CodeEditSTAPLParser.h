#pragma once
// Colours STAPL and JAM JTAG scripts: the standard parser with the upper-case STAPL words.
#include "CodeEditStandardParser.h"

class CodeEditSTAPLParser : public CodeEditStandardParser
{
public:
    CodeEditSTAPLParser();
};
