#pragma once
// Colours linker configuration files: the standard parser with the lower-case link-script words.
#include "CodeEditStandardParser.h"

class CodeEditIARLinkScriptParser : public CodeEditStandardParser
{
public:
    CodeEditIARLinkScriptParser();
};
