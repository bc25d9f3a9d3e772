#pragma once
// A position in an editor document: a 0-based line and a 0-based UTF-16 code-unit column; a
// negative column marks an invalid position.
#include <QtGlobal>

struct CodeEditBufferPosition {
    constexpr CodeEditBufferPosition() = default;
    constexpr CodeEditBufferPosition(qint32 line, qint32 column) : line(line), column(column) {}

    bool isValid() const { return line >= 0 && column >= 0; }
    bool operator==(const CodeEditBufferPosition &o) const { return line == o.line && column == o.column; }
    bool operator!=(const CodeEditBufferPosition &o) const { return !(*this == o); }
    bool operator<(const CodeEditBufferPosition &o) const
    {
        return line < o.line || (line == o.line && column < o.column);
    }
    bool operator<=(const CodeEditBufferPosition &o) const { return !(o < *this); }

    qint32 line = 0;
    qint32 column = 0;
};
