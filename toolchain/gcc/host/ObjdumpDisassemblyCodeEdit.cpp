/*
 * Runs objdump on a file, rewrites its output line by line and puts the result in the view.
 * listingLine does the rewriting and records the address and byte count of instruction lines.
 * loadDisassembly discards the old map before the run, so after a failure the map is null and the
 * view holds an error text.
 */
#include "ObjdumpDisassemblyCodeEdit.h"
#include "ExternalPrograms.h"

#include <QDir>

namespace {
// Room for eight bytes at two digits each; longer byte strings are not cut and push the
// instruction text to the right.
constexpr int kByteColumnWidth = 16;

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
} // namespace

ObjdumpDisassemblyCodeEdit::ObjdumpDisassemblyCodeEdit(const Path &file, const QString &objdumpProgram,
                                                       bool interleaveSource)
    : file(file), objdumpProgram(objdumpProgram), interleaveSource(interleaveSource)
{}

ObjdumpDisassemblyCodeEdit::~ObjdumpDisassemblyCodeEdit() = default;

void ObjdumpDisassemblyCodeEdit::replaceLines(const QStringList &newLines)
{
    lines = newLines;
}

void ObjdumpDisassemblyCodeEdit::showText(const QString &text)
{
    replaceLines(text.split(QLatin1Char('\n')));
}

// For "  401000:<tab>55 <tab>push %rbp" the colon is at 8 and the digits reach back to 2, giving
// address 0x401000, bytes "55" and a count of 1. The result is the padded bytes followed by the
// instruction text, without the address.
QString ObjdumpDisassemblyCodeEdit::listingLine(const QString &line, int lineNumber, DisassemblyLineMap &map)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0 || colon + 1 >= line.size() || line[colon + 1] != QLatin1Char('\t'))
        return line;
    int start = colon;
    while (start > 0 && isHexDigit(line[start - 1]))
        --start;
    // The digits must start the line or follow a space; otherwise they are the tail of a longer
    // word and the line stays as it is.
    if (start > 0 && line[start - 1] != QLatin1Char(' '))
        return line;
    bool ok = false;
    // Full 64-bit addresses: a native program's code may lie above 4 GiB.
    const uint64_t address = line.mid(start, colon - start).toULongLong(&ok, 16);
    if (!ok)
        return line;
    const int bytesStart = colon + 2;
    const int tab = line.indexOf(QLatin1Char('\t'), bytesStart);
    // Without a second tab the rest of the line is bytes, as where objdump continues a long
    // instruction; such a line gets its own map entry.
    QString bytes = line.mid(bytesStart, tab < 0 ? -1 : tab - bytesStart);
    bytes.remove(QLatin1Char(' '));
    bytes = bytes.toUpper();
    map.addLine(lineNumber, address, int(bytes.size() / 2));
    return QStringLiteral("    ") + bytes.leftJustified(kByteColumnWidth, QLatin1Char(' ')) + QLatin1Char(' ') +
           (tab < 0 ? QString() : line.mid(tab + 1));
}

bool ObjdumpDisassemblyCodeEdit::loadDisassembly()
{
    lineMap.reset();
    const QString program = QDir::cleanPath(objdumpProgram);
    QStringList command = {program, QStringLiteral("-d")};
    if (interleaveSource)
        command.append(QStringLiteral("-S"));
    command.append(file.toString());
    QStringList output;
    if (QTx::runProcess(command, true, QString(), &output, nullptr, nullptr) != 0) {
        showText(QStringLiteral("error: cannot start '") + program + QLatin1Char('\''));
        return false;
    }
    auto map = std::make_unique<DisassemblyLineMap>();
    QStringList listing;
    listing.reserve(output.size());
    // Each output line gives one listing line, so the map's numbers, counted from 1, fit the
    // listing.
    for (int i = 0; i < output.size(); ++i)
        listing.append(listingLine(output[i], i + 1, *map));
    // The map is set before the lines, so an overriding replaceLines already finds the new one.
    lineMap = std::move(map);
    replaceLines(listing);
    return true;
}
