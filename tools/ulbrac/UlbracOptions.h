#pragma once
// The command line of the simulator host: the ELF file first, then its options mixed with the
// program's own arguments, which keep their order.
#include <QString>
#include <QStringList>
#include <vector>

class MemorySegmentList;

struct UlbracOptions
{
    QString fileName, architecture, startupSymbol, stackPointerSymbol, endSymbol, instructionLimit, wordValues,
        halfWordValues, traceFile, segments, memorySegments;
    bool counts = false;
    QStringList programArguments;

    // False with the message in `error` (a line for standard error) when an option lacks its value
    // or "-max" is not a number.
    bool parse(const QStringList &words, QString &error);
    // The "-segments" or "-memory-segments" list added to `list`; false with `error` set when malformed.
    bool addOptionSegments(MemorySegmentList &list, QString &error) const;
    bool tracing() const { return !traceFile.isEmpty(); }
    bool hasSegmentOption() const { return !segments.isEmpty() || !memorySegments.isEmpty(); }
};

// The simulator's memory specification: "RWX 0xstart 0xsize" items joined by ";".
QString segmentSpecification(const MemorySegmentList &list);
// A number as C writes it: "0x" hexadecimal, leading "0" octal, otherwise decimal.
bool parseNumber(const QString &text, unsigned long long &value);
