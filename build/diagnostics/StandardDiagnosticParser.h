#pragma once
// The keyword parser of the syntax checker and the external tools: a "file:line:column"
// location and the first of "error: ", "warning: ", "note: " and their kin in the line.
#include "DiagnosticParser.h"

class StandardDiagnosticParser : public DiagnosticParser
{
public:
    bool parse(const QString &line, Bookmark &bookmark, bool isErrorOutput) override;
};
