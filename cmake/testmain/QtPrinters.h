/*
 * GoogleTest picks these overloads when an assertion fails, showing Qt strings quoted as UTF-8 and
 * lists one per line.
 */
#pragma once
// Readable Qt texts in test failure messages.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &lines, std::ostream *os)
{
    *os << "{\n";
    for (const QString &line : lines)
        *os << "  \"" << line.toStdString() << "\"\n";
    *os << "}";
}
