/*
 * Builds a symbol archive from named files and folders, and writes the symbol file of a single
 * program. ELF input goes through writeSymbolFile; any other file is taken for a finished symbol
 * file, of which symbolFileModule supplies just the member name. The archive is saved under a
 * partial name and takes its final name as the last step.
 */
#include "SymbolArchiveWriting.h"

#include "SymbolArchive.h"
#include "SymbolFileWriter.h"

#include <base/core/AtomicFile.h>
#include <base/core/HException.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

bool isElf(const QString &path)
{
    QFile file(path);
    // The literal is split because "E" would otherwise be read as a further hex digit of the
    // escape. A file that cannot be opened, or is shorter than four bytes, counts as not ELF.
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f" "ELF");
}

} // namespace

void writeSymbolArchive(const QString &archivePath, const QStringList &paths)
{
    const QString partial = archivePath + QStringLiteral(".part");
    try {
        SymbolArchive archive;
        archive.setVersion(2);
        for (const QString &path : paths) {
            // A folder contributes the ELF files it holds; one that has no symbols to file is passed by.
            const bool folder = QFileInfo(path).isDir();
            QStringList files;
            if (folder) {
                for (const QFileInfo &entry : QDir(path).entryInfoList(QDir::Files, QDir::Name))
                    if (isElf(entry.filePath()))
                        files << entry.filePath();
            } else {
                files << path;
            }
            for (const QString &file : files) {
                try {
                    if (isElf(file)) {
                        const SymbolFile symbols = writeSymbolFile(file);
                        archive.addData(symbols.text.toUtf8(), QDateTime::currentDateTimeUtc(), 0644,
                                        SymbolArchive::memberName(symbols.debugFile, symbols.debugIdentifier), false);
                    } else {
                        // Written by the build as its program was linked: filed as it stands.
                        const SymbolFile written = symbolFileModule(file);
                        archive.addFile(file, SymbolArchive::memberName(written.debugFile, written.debugIdentifier));
                    }
                } catch (const HException &e) {
                    // One bad file in a folder costs just its own member; a named one ends the
                    // whole run through the outer handler.
                    if (!folder)
                        throw;
                    std::fprintf(stderr, "warning: %s\n", e.message.c_str());
                }
            }
        }
        archive.save(partial, 9);
        // QFile::rename does not replace an existing file, so the old archive has to go first.
        QFile::remove(archivePath);
        if (!QFile::rename(partial, archivePath))
            throw HException("cannot write " + archivePath.toStdString());
    } catch (const HException &) {
        QFile::remove(partial);
        throw;
    }
}

void writeModuleSymbolFile(const QString &outputPath, const QString &elfPath)
{
    // The text is complete before the output is opened, so a program without symbols throws with
    // outputPath untouched.
    const QByteArray text = writeSymbolFile(elfPath).text.toUtf8();
    AtomicFile output(outputPath);
    if (!output.open(0644) || !output.write(text.constData(), size_t(text.size())) || !output.commit())
        throw HException("cannot write " + outputPath.toStdString());
}
