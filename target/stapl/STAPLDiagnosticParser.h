#pragma once
// Reads the player's own "file(line): error: message" lines back into located errors of its log.
#include "DiagnosticParser.h"

#include <QRegExp>

class STAPLDiagnosticParser : public DiagnosticParser
{
public:
    STAPLDiagnosticParser();
    bool parse(const QString &line, Bookmark &out, bool isErrorOutput) override;
    bool parse(const QString &line, Bookmark &out);

    QRegExp errorPattern;
};
