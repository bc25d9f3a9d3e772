#pragma once
// A line of a source file as diagnostics and listings print it: "main.c(12)".
#include <QByteArray>
#include <QTextStream>
#include <cstdint>

// The file a position refers to; many positions share one record.
struct SourceFileRecord
{
    QByteArray name;
};

struct SourcePosition
{
    int32_t line = 0;
    const SourceFileRecord *file = nullptr;
};

// The file's name, or "<no file>", then the line in parentheses; nothing else.
QTextStream &operator<<(QTextStream &stream, const SourcePosition &position);
