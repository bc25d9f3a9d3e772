/*
 * Reads and writes the header that marks a package archive as a symbol archive, and builds the
 * member names under which symbols are filed. The header is a fixed block of magic number, version
 * and text length, followed by the build text itself. Reading and writing both leave that text in
 * build, and any failure closes the file and throws.
 */
#include "SymbolArchive.h"

#include <base/core/HException.h>

#include <QDateTime>
#include <QtEndian>

namespace {

const quint32 Magic = 0x004D7953; // "SyM" and a zero byte
// Magic number (4 bytes), version (1) and text length (4) take up nine bytes; the last four are
// written as zero and not examined on reading.
const int HeaderSize = 13;

// The file is closed before the throw, so nothing may use or close it afterwards.
[[noreturn]] void fail(FILE *file, const char *message)
{
    fclose(file);
    throw HException(message);
}

} // namespace

SymbolArchive::SymbolArchive(const QString &path) : PackageArchive()
{
    // Opened here rather than by the base, whose constructor cannot reach this class's hooks.
    if (!path.isEmpty())
        open(path);
}

// Only the last part loses ".pdb", in any letter case: "App.PDB" with identifier "AB1" gives
// "App.PDB/AB1/App.sym", while "libc.so.6" gives "libc.so.6/AB1/libc.so.6.sym".
// SimpleSymbolSupplier builds its paths with this too, so folders and archives must keep the same
// layout.
QString SymbolArchive::memberName(const QString &debugFile, const QString &debugIdentifier)
{
    QString file = debugFile;
    if (file.endsWith(QLatin1String(".pdb"), Qt::CaseInsensitive))
        file.chop(4);
    return debugFile + QLatin1Char('/') + debugIdentifier + QLatin1Char('/') + file + QLatin1String(".sym");
}

void SymbolArchive::readUserHeader(FILE *file)
{
    unsigned char header[HeaderSize];
    if (fread(header, 1, sizeof header, file) != sizeof header)
        fail(file, "cannot read user header header");
    if (qFromLittleEndian<quint32>(header) != Magic)
        fail(file, "not a symbol file");
    if (header[4] != 1)
        fail(file, "invalid symbol file version");
    const quint32 length = qFromLittleEndian<quint32>(header + 5);
    // The length is checked against the file before anything of that size is made.
    const long here = ftell(file);
    if (here < 0 || fseek(file, 0, SEEK_END) != 0)
        fail(file, "cannot read build version string");
    const long end = ftell(file);
    // A stated length of 50 with only 40 bytes left is refused here. The seek goes back to the
    // start of the text, since measuring moved the position to the end.
    if (end < here || quint64(end - here) < length || fseek(file, here, SEEK_SET) != 0)
        fail(file, "cannot read build version string");
    QByteArray text(int(length), '\0');
    if (fread(text.data(), 1, length, file) != length)
        fail(file, "cannot read build version string");
    build = QString::fromLatin1(text);
}

void SymbolArchive::writeUserHeader(FILE *file)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Converted to Latin-1 before the length is taken, so that the header states the number of
    // bytes really written.
    const QByteArray text = ("OS: Linux x64\nDate: " + now.date().toString() + " " + now.time().toString()).toLatin1();
    unsigned char header[HeaderSize] = {};
    qToLittleEndian<quint32>(Magic, header);
    header[4] = 1;
    qToLittleEndian<quint32>(quint32(text.size()), header + 5);
    if (fwrite(header, 1, sizeof header, file) != sizeof header)
        fail(file, "cannot write user header");
    if (fwrite(text.constData(), 1, size_t(text.size()), file) != size_t(text.size()))
        fail(file, "cannot write build version string");
    build = QString::fromLatin1(text);
}
