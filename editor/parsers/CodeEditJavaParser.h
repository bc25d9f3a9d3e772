#pragma once
// Colours Java sources: the standard parser with the Java words.
#include "CodeEditStandardParser.h"

class CodeEditJavaParser : public CodeEditStandardParser
{
public:
    CodeEditJavaParser();
};
