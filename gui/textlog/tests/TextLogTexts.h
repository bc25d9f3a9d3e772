#pragma once
// The stored text of every line of a log, oldest first, for tests to compare.
#include <gui/textlog/TextLogWidget.h>
#include <gui/textlog/TextLogWidgetLine.h>

inline QStringList texts(const TextLogWidget &log)
{
    QStringList all;
    for (int i = 0; i < log.lineCount(); ++i)
        all.append(log.lineText(i));
    return all;
}

// The lines as the user reads them, without their escape sequences.
inline QStringList plainTexts(const TextLogWidget &log)
{
    QStringList all;
    for (const QString &text : texts(log))
        all.append(stripEscapeSequences(text));
    return all;
}
