#pragma once
// Colours HTML with the XML routine; the editor takes no fold levels from it.
#include "CodeEditXMLParser.h"

class CodeEditHTMLParser : public CodeEditXMLParser
{
public:
    bool supportsFolding() const override;
};
