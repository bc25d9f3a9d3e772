/*
 * Runs objdump over a program file and turns its output into the text of the view. generateListing
 * passes each output line through listingLine, which gives back exactly one listing line and
 * records instructions in a new map. Because no line is dropped or added, the line numbers in the
 * map match the text. The map is sorted and set before the text is replaced.
 */
#include "ObjdumpDisassemblyCodeEdit.h"

#include <base/qtx/ExternalPrograms.h>

#include <QDir>

namespace {
// Sixteen digits are eight bytes; a longer run is not cut but pushes the instruction text to the
// right.
constexpr int kByteColumnWidth = 16;

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
} // namespace

ObjdumpDisassemblyCodeEdit::ObjdumpDisassemblyCodeEdit(QWidget *window, const QString &file,
                                                       const QString &objdumpProgram, bool interleaveSource,
                                                       Qt::WindowFlags flags)
    : FileDisassemblyCodeEdit(window, file, nullptr, flags), objdumpProgram(objdumpProgram),
      interleaveSource(interleaveSource)
{
}

// Unlike the disassembly window's, the view keeps its top line.
void ObjdumpDisassemblyCodeEdit::setLines(const QStringList &lines)
{
    beginEdit();
    FileDisassemblyCodeEdit::setLines(lines);
    endEdit();
}

QString ObjdumpDisassemblyCodeEdit::listingLine(const QString &line, int lineNumber, DisassemblyLineMap &map)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    // Only a tab directly behind the first colon marks an instruction, so "401000 <_init>:" and
    // source text pass unchanged.
    if (colon < 0 || colon + 1 >= line.size() || line[colon + 1] != QLatin1Char('\t'))
        return line;
    int start = colon;
    while (start > 0 && isHexDigit(line[start - 1]))
        --start;
    if (start > 0 && line[start - 1] != QLatin1Char(' '))
        return line;
    bool ok = false;
    // Full 64-bit addresses: a native program's code may lie above 4 GiB.
    const uint64_t address = line.mid(start, colon - start).toULongLong(&ok, 16);
    // With no digits before the colon the empty string fails to convert, and the line stays as it
    // is.
    if (!ok)
        return line;
    const int bytesStart = colon + 2;
    const int tab = line.indexOf(QLatin1Char('\t'), bytesStart);
    QString bytes = line.mid(bytesStart, tab < 0 ? -1 : tab - bytesStart);
    bytes.remove(QLatin1Char(' '));
    bytes = bytes.toUpper();
    // Two digits make a byte: "48 83 ec 08" has become "4883EC08", which is 4 bytes.
    map.addLine(lineNumber, address, int(bytes.size() / 2));
    return QStringLiteral("    ") + bytes.leftJustified(kByteColumnWidth, QLatin1Char(' ')) + QLatin1Char(' ') +
           (tab < 0 ? QString() : line.mid(tab + 1));
}

bool ObjdumpDisassemblyCodeEdit::generateListing()
{
    // Dropping the old map first keeps its addresses from applying to the error text below.
    setLineMap(nullptr);
    const QString program = QDir::cleanPath(objdumpProgram);
    QStringList command = {program, QStringLiteral("-d")};
    if (interleaveSource)
        command.append(QStringLiteral("-S"));
    command.append(QDir::cleanPath(fileName));
    QStringList output;
    if (QTx::runProcess(command, true, QString(), &output, nullptr, nullptr) != 0) {
        showText(QStringLiteral("error: cannot start '") + program + QLatin1Char('\''));
        return false;
    }
    auto map = std::make_unique<DisassemblyLineMap>();
    QStringList listing;
    listing.reserve(output.size());
    for (int i = 0; i < output.size(); ++i)
        listing.append(listingLine(output[i], i + 1, *map));
    map->sort();
    setLineMap(std::move(map));
    setLines(listing);
    return true;
}
