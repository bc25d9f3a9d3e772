#pragma once
// Colours JavaScript sources: the standard parser with the JavaScript words.
#include "CodeEditStandardParser.h"

class CodeEditJavaScriptParser : public CodeEditStandardParser
{
public:
    CodeEditJavaScriptParser();
};
