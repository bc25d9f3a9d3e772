#pragma once
// The stored text of every line of a log, oldest first, for tests to compare.
#include <gui/textlog/TextLogWidget.h>

inline QStringList texts(const TextLogWidget &log)
{
    QStringList all;
    for (int i = 0; i < log.lineCount(); ++i)
        all.append(log.lineText(i));
    return all;
}
