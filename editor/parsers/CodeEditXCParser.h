#pragma once
// Colours XC sources: the standard parser with the XC words.
#include "CodeEditStandardParser.h"

class CodeEditXCParser : public CodeEditStandardParser
{
public:
    CodeEditXCParser();
};
