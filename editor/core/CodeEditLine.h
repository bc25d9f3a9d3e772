#pragma once
// One line of an editor document: its text and what the line model keeps about it, among it the
// language parser's state at the line's start.
#include <QString>

class CodeEditLine
{
public:
    CodeEditLine() = default;
    explicit CodeEditLine(const QString &text) : text(text), flags(NeedsReparse) {}
    virtual ~CodeEditLine() = default;

    enum Flag : quint32 { NeedsReparse = 0x10 };

    QString text;
    quint32 flags = 0;
    // The parser's numeric state and state text at the start of the line; -1 when not known yet.
    qint32 parserState = -1;
    QString parserStateText;
    qint32 foldLevel = 0;
    qint32 nestingDepth = 0;
    qint32 nestingDelta = 0;
};
