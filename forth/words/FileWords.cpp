/*
 * These words open, create, close, delete and include host files, with names, file ids and results
 * passing through the data stack. The access words push a small bit mask, which openWith turns
 * into a C stdio mode string before it calls the interpreter's openFile. An ior of 0 means
 * success. The include words throw on a failed open instead of pushing an ior.
 */
#include "FileWords.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/input/ForthParser.h>
#include <forth/input/Source.h>

#include <cerrno>
#include <cstdio>

namespace {

// Separate bits, so that FBin can add Binary to any access: ReadOnly 2 with Binary 1 gives 3.
// ReadWrite is 2 + 4.
enum Method : qint64 { Binary = 1, ReadOnly = 2, WriteOnly = 4, ReadWrite = 6 };

// Pops fam, then the name; opens with the mode for fam (null: outside the accepted methods) and
// pushes the file id and the ior.
void openWith(ForthInterpreter &forth, const char *(*modeFor)(quint64 method))
{
    const quint64 method = quint64(forth.dataStack.pop().asInteger());
    const QString name = forth.dataStack.pop().asString();
    // The cast to unsigned turns a negative method into a huge one, so this single test keeps the
    // table index within 0 to 7.
    const char *mode = method <= 7 ? modeFor(method) : nullptr;
    const auto [fileId, ior] = mode ? forth.openFile(name, mode) : std::pair<qint64, qint64>{0, -1};
    forth.dataStack.push(ForthCell(fileId));
    forth.dataStack.push(ForthCell(ior));
}

// Writing never empties an existing file, so it opens for update.
const char *openingMode(quint64 method)
{
    // Indexed by the mask: odd entries are the binary ones, and from 4 up the write bit selects
    // "r+". So 5 gives "r+b", and a write-only file can be read too. Neither "r" nor "r+" creates
    // a missing file.
    static const char *const modes[] = {"r", "rb", "r", "rb", "r+", "r+b", "r+", "r+b"};
    return modes[method];
}

const char *creatingMode(quint64 method)
{
    // Only the Binary bit counts here: 2, 4 and 6 all give "w", which empties an existing file.
    return method & Binary ? "wb" : "w";
}

void includeOpened(ForthInterpreter &forth, qint64 fileId, qint64 error)
{
    // Tested before the id is used, since a failed open has no file to include.
    if (error != 0)
        throw ForthException(ForthException::Abort, QStringLiteral("i/o error %1").arg(error));
    forth.includeFile(fileId);
}

void includeNamed(ForthInterpreter &forth, const QString &name)
{
    const auto [fileId, error] = forth.openFile(name, "r");
    includeOpened(forth, fileId, error);
}

void pushMethod(ForthInterpreter &forth, qint64 method)
{
    forth.dataStack.push(ForthCell(method));
}

} // namespace

void FRO::execute(ForthInterpreter &forth)
{
    pushMethod(forth, ReadOnly);
}

void FWO::execute(ForthInterpreter &forth)
{
    pushMethod(forth, WriteOnly);
}

void FRW::execute(ForthInterpreter &forth)
{
    pushMethod(forth, ReadWrite);
}

void FBin::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(forth.dataStack.pop().bitOr(ForthCell(qint64(Binary))));
}

void FOpenFile::execute(ForthInterpreter &forth)
{
    openWith(forth, openingMode);
}

void FCreateFile::execute(ForthInterpreter &forth)
{
    openWith(forth, creatingMode);
}

void FCloseFile::execute(ForthInterpreter &forth)
{
    const qint64 fileId = forth.dataStack.pop().asInteger();
    // Looked up before closeFile, because the ior tells whether the id was open when the word
    // began.
    const bool open = forth.openFileSource(fileId);
    forth.closeFile(fileId);
    forth.dataStack.push(ForthCell(qint64(open ? 0 : -1)));
}

void FDeleteFile::execute(ForthInterpreter &forth)
{
    const QString name = forth.dataStack.pop().asString();
    errno = 0;
    const int failed = std::remove(name.toLatin1().constData());
    forth.dataStack.push(ForthCell(qint64(failed ? errno : 0)));
}

void FFilePosition::execute(ForthInterpreter &forth)
{
    const qint64 fileId = forth.dataStack.pop().asInteger();
    // The result for an id that is not open: position 0 with ior -1.
    qint64 position = 0, ior = -1;
    if (FileSource *entry = forth.openFileSource(fileId)) {
        errno = 0;
        position = std::ftell(entry->file);
        ior = position < 0 ? errno : 0;
    } else if (fileId == 0) {
        // Id 0 needs no open file: it answers position 0 and success.
        ior = 0;
    }
    forth.dataStack.push(ForthCell(position));
    forth.dataStack.push(ForthCell(ior));
}

void FIncludeFile::execute(ForthInterpreter &forth)
{
    forth.includeFile(forth.dataStack.pop().asInteger());
}

void FInclude::execute(ForthInterpreter &forth)
{
    // The word's name is upper-cased like every parsed word, which finds the file only where names
    // ignore case; elsewhere the name as typed is tried first.
    const QString typed = parseWord(forth, ' ', false, true);
    const QString upper = upperCase(typed);
    const auto [fileId, error] = forth.openFile(typed, "r");
    // When both spellings are equal a second attempt would only repeat the first, so its error is
    // reported at once. When they differ, an error comes from the upper-case attempt.
    if (error == 0 || typed == upper)
        includeOpened(forth, fileId, error);
    else
        includeNamed(forth, upper);
}

void FIncluded::execute(ForthInterpreter &forth)
{
    includeNamed(forth, forth.dataStack.pop().asString());
}

void FRepositionFile::execute(ForthInterpreter &forth)
{
    forth.dataStack.pop().asInteger();
}
