#pragma once
// The value that the Forth stacks hold: an integer, a float or a text, or a cleared cell. Copied by
// value; the text is shared by reference counting.
#include <QString>
#include <QtGlobal>

class ForthCell
{
public:
    enum Kind : qint32 { Empty = 0, DataAddress = 1, CodeAddress = 2, Integer = 3, Float = 4, String = 6 };

    ForthCell() = default;
    ForthCell(qint32 integer) : value(integer), kind(Integer) {}
    ForthCell(qint64 integer) : value(integer), kind(Integer) {}
    ForthCell(double number) : real(number), kind(Float) {}
    ForthCell(const QString &text) : kind(String), text(text) {}

    bool isInteger() const { return kind == Integer; }
    // Each throws -24 naming what it wanted when the cell is of another kind.
    qint64 asInteger() const;
    double asFloat() const;
    QString asString() const;

    qint64 value = 0;
    double real = 0;
    qint32 kind = Empty;
    QString text;
};
