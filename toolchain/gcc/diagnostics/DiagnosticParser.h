#pragma once
// Decides, line by line, which lines of a tool's output are diagnostics and where they point; the
// build log asks the parser installed for the tool that runs.
#include <QByteArray>
#include <QString>

class Bookmark;

// Scans "file:line:column" in a line: the file starts at the first "/" or "./" that begins the
// text or follows a space (else at the start) and runs to the next ":". Line and column are -1
// when absent. The position after the location, or -1 when the text has no ":" there.
int parseDiagnosticLocation(const QByteArray &text, QString &file, int &line, int &column);

class DiagnosticParser
{
public:
    virtual ~DiagnosticParser();
    // True when the line is a diagnostic to list; `bookmark` then holds it.
    virtual bool parseLine(const QString &line, Bookmark &bookmark, bool fromErrorStream) = 0;
    // True for lines that carry nothing of their own.
    virtual bool ignoreLine(const QString &line);
    virtual void setWorkingDirectory(const QString &directory);

    // The base name of the tool's program chooses the rules.
    void setTool(const QString &name);
    static int toolKindFromName(const QString &name);

    QString workingDirectory;
    QString toolName;
    int toolKind = 0;
};
