#pragma once
// The diagnostics of the GCC driver and its passes, Clang, the GNU assembler and linker, the
// link-time-optimisation bridge and the IAR compiler, assembler and linker.
#include "DiagnosticParser.h"

#include <QByteArray>

class GCCDiagnosticParser : public DiagnosticParser
{
public:
    bool parse(const QString &line, Bookmark &bookmark, bool fromErrorStream) override;
    bool ignoreLine(const QString &line) override;

private:
    bool parseLinkerLine(const QString &line, Bookmark &bookmark);
    bool parseIarLine(const QString &line, Bookmark &bookmark);
    bool parseGccLine(const QString &line, Bookmark &bookmark);
    // The file of a location scanned in the text, resolved against the working directory; empty
    // when that file does not exist.
    QString contextFile(const QByteArray &text, int &line);
};
