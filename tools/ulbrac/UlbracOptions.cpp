/*
 * Turns the simulator host's words into options and its memory options into segments. `parse`
 * sorts the words and checks the instruction limit; the segment texts are stored as typed and are
 * only examined when `addOptionSegments` turns them into address ranges. `segmentSpecification`
 * then writes such a list in the form the simulator takes.
 */
#include "UlbracOptions.h"

#include "base/loadfile/MemorySegment.h"
#include "base/loadfile/MemorySegmentList.h"

#include <utility>

bool parseNumber(const QString &text, unsigned long long &value)
{
    bool ok = false;
    value = text.trimmed().toULongLong(&ok, 0);
    return ok;
}

bool UlbracOptions::parse(const QStringList &words, QString &error)
{
    const std::pair<const char *, QString UlbracOptions::*> valued[] = {
        {"-arch", &UlbracOptions::architecture},     {"-end", &UlbracOptions::endSymbol},
        {"-max", &UlbracOptions::instructionLimit},  {"-memory-segments", &UlbracOptions::memorySegments},
        {"-segments", &UlbracOptions::segments},     {"-stackpointer", &UlbracOptions::stackPointerSymbol},
        {"-startup", &UlbracOptions::startupSymbol}, {"-trace", &UlbracOptions::traceFile},
        {"-values", &UlbracOptions::wordValues},     {"-values2", &UlbracOptions::halfWordValues},
    };
    // Gives an empty name when there are no words at all; the loop then has nothing to do.
    fileName = words.value(0);
    for (int i = 1; i < words.size(); ++i) {
        const QString &word = words[i];
        if (word == QLatin1String("-counts")) {
            counts = true;
            continue;
        }
        bool matched = false;
        // Names must match exactly. With "-max 500 x", the value 500 is stored and `++i` steps
        // past it, so only "x" reaches the program. A value may itself start with "-", as in
        // "-trace -", and a repeated option keeps its last value.
        for (const auto &[name, member] : valued) {
            if (word != QLatin1String(name))
                continue;
            if (i + 1 >= words.size()) {
                error = word + QStringLiteral(" requires argument");
                return false;
            }
            this->*member = words[++i];
            matched = true;
        }
        // Words that match no option, including unknown ones with a leading "-", are passed on to
        // the program.
        if (!matched)
            programArguments << word;
    }
    // A count that is no number would otherwise mean no limit at all; the simulator reads it as
    // decimal, so "0x1000" or "010" would mean no limit or another one.
    bool decimal = true;
    // Only the validity is tested here; the limit stays in its text form.
    if (!instructionLimit.isEmpty())
        instructionLimit.trimmed().toULongLong(&decimal, 10);
    if (!decimal) {
        error = QStringLiteral("-max requires a number of instructions, not \"%1\"").arg(instructionLimit);
        return false;
    }
    return true;
}

bool UlbracOptions::addOptionSegments(MemorySegmentList &list, QString &error) const
{
    // "-segments" wins when both options are given, and the other list is then not read.
    if (!segments.isEmpty()) {
        QStringList numbers = segments.split(QLatin1Char(';'));
        // A closing ';' is accepted: "0x0;0x100;" splits into three parts, and the empty last one
        // is dropped.
        if (numbers.size() > 1 && numbers.last().isEmpty())
            numbers.removeLast();
        // A start without its size, or a word that is no number, would simulate memory nobody asked for.
        if (numbers.size() % 2 != 0) {
            error = QStringLiteral("-segments requires a size after each start");
            return false;
        }
        for (int i = 0; i < numbers.size(); i += 2) {
            unsigned long long start = 0, size = 0;
            // The end address is inclusive: start 0x08000000 with size 0x10000 ends at 0x0800ffff.
            // A size of 0 would put the end below the start, so it is refused. Pairs before a bad
            // one are already in `list` when this returns false.
            if (!parseNumber(numbers[i], start) || !parseNumber(numbers[i + 1], size) || size == 0) {
                error = QStringLiteral("-segments requires numbers 'start;size', not \"%1;%2\"")
                            .arg(numbers[i], numbers[i + 1]);
                return false;
            }
            list.addReadWrite(start, start + size - 1, true);
        }
        return true;
    }
    for (const QString &segment : memorySegments.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList entries = segment.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        unsigned long long start = 0, size = 0;
        // Start and size are taken from the end, so the optional access word does not shift them.
        // The name and access are not used: every segment is added as read-write.
        if ((entries.size() != 3 && entries.size() != 4) || !parseNumber(entries[entries.size() - 2], start) ||
            !parseNumber(entries.last(), size) || size == 0) {
            error = QStringLiteral("-memory-segments requires 3 or 4 entries per segment: 'name [access] start size'");
            return false;
        }
        list.addReadWrite(start, start + size - 1, true);
    }
    return true;
}

QString segmentSpecification(const MemorySegmentList &list)
{
    QStringList items;
    // A segment at 0x20000000 of 0x10000 bytes becomes "RWX 0x20000000 0x10000"; an empty list
    // gives an empty string.
    for (const auto &segment : list)
        items << QStringLiteral("RWX 0x%1 0x%2").arg(segment->start(), 0, 16).arg(segment->size(), 0, 16);
    return items.join(QLatin1Char(';'));
}
