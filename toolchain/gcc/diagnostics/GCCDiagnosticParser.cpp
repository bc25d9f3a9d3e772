/*
 * Turns one line of tool output into a bookmark by the rules of the tool that wrote it.
 * generatorId, held by the base class, picks the rules: 6 for the linker, 8 to 10 for the IAR
 * tools and other values for GCC-style output. The result says whether the line is to be listed.
 * The GCC-style rules also check files on disk, relative to workingDirectory, so the tool and the
 * directory must be set before the lines arrive.
 */
#include "GCCDiagnosticParser.h"
#include "Bookmark.h"
#include <project/diagnostics/DiagnosticLocation.h>

#include <QDir>
#include <QFileInfo>

namespace {
// The values are the numbers stored in Bookmark's kind, so they must stay in step with it.
enum Severity { None = 0, Context = 1, Note = 2, Warning = 3, Error = 4 };

bool isIarKind(int kind)
{
    return kind >= 8 && kind <= 10;
}

// The result is empty both when the text is missing and when nothing follows it. A caller that
// must tell these apart has to test for the text itself.
QString afterFirst(const QString &line, const QString &text)
{
    const int at = line.indexOf(text);
    return at < 0 ? QString() : line.mid(at + text.size());
}

// Cleaning folds "." and "..", so "src/../a.c" in "/p" becomes "/p/a.c".
QString resolvedAgainst(const QString &directory, const QString &file)
{
    return QDir::cleanPath(QDir::isAbsolutePath(file) ? file : directory + QLatin1Char('/') + file);
}
} // namespace

// Where the location found in the text ends, as an offset; -1 when the text holds none.
static int locationEnd(const QByteArray &text, QString &file, int &line, int &column)
{
    // The scan returns a pointer into these same bytes. The offset therefore counts UTF-8 bytes,
    // not QString characters, and may only cut the byte array.
    const char *end = parseLocation(text.constData(), file, line, column);
    return end ? int(end - text.constData()) : -1;
}

bool GCCDiagnosticParser::ignoreLine(const QString &line)
{
    if (isIarKind(generatorId))
        return line.contains(QLatin1String("IAR Assembler")) || line.contains(QLatin1String("IAR ANSI C/C++")) ||
               line.contains(QLatin1String("IAR ELF Linker")) || line.contains(QLatin1String("IAR Systems"));
    // Under a UTF-8 locale GCC quotes names with U+2018 instead of an apostrophe.
    static const QString contexts[] = {QStringLiteral(": In function '"), QStringLiteral(": In member function '"),
                                       QStringLiteral(": In function \u2018"),
                                       QStringLiteral(": In member function \u2018"),
                                       QStringLiteral(": At top level:")};
    // The function patterns include the opening quote, so a message such as "note: In function
    // names" is not dropped.
    for (const QString &context : contexts)
        if (line.contains(context))
            return true;
    return false;
}

// The unnamed flag is not used: both output streams follow the same rules.
bool GCCDiagnosticParser::parse(const QString &text, Bookmark &bookmark, bool)
{
    // A line end written as CR LF leaves its CR; it is no part of the message.
    QString line = text;
    while (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    if (generatorId == 6)
        return parseLinkerLine(line, bookmark);
    if (generatorId == 8 || generatorId == 9)
        return parseIarLine(line, bookmark);
    // Only lines with "Error[" count here. They are listed whole and without a file; for other
    // lines the bookmark stays as it was.
    if (generatorId == 10) {
        if (!line.contains(QLatin1String("Error[")))
            return false;
        bookmark = Bookmark(QString(), 0, 0, line, Error);
        return true;
    }
    return parseGccLine(line, bookmark);
}

// Lists every line it gets: as an error when text follows the linker's name, else as a note.
bool GCCDiagnosticParser::parseLinkerLine(const QString &line, Bookmark &bookmark)
{
    QString rest = afterFirst(line, QStringLiteral("ld: "));
    if (!line.contains(QLatin1String("ld: ")))
        rest = afterFirst(line, QStringLiteral("ld.exe: "));
    if (rest.isEmpty()) {
        bookmark = Bookmark(QString(), 0, 0, line, Note);
        return true;
    }
    // Drops the object file's name, so "main.o: in function `g'" leaves " in function `g'" with
    // its leading space.
    if (rest.contains(QLatin1String(".o:")))
        rest = afterFirst(rest, QStringLiteral(".o:"));
    QString file;
    int number = -1, column = -1;
    locationEnd(rest.toUtf8(), file, number, column);
    bookmark = Bookmark(file, number, 0, rest, Error);
    return true;
}

bool GCCDiagnosticParser::parseIarLine(const QString &line, Bookmark &bookmark)
{
    const std::pair<const char *, int> tags[] = {
        {"Error[", Error}, {"Warning[", Warning}, {"Fatal error[", Error}, {"Remark[", Note}};
    int at = -1, severity = None;
    // The first tag in table order wins, not the leftmost in the line. The search is
    // case-sensitive, so "Fatal error[" is not taken for "Error[".
    for (const auto &[tag, kind] : tags) {
        at = line.indexOf(QLatin1String(tag));
        if (at >= 0) {
            severity = kind;
            break;
        }
    }
    // Leaves before the bookmark is written, so the caller's old content survives.
    if (at < 0)
        return false;
    const QString message = line.mid(at);
    const int comma = line.indexOf(QLatin1Char(','));
    QString file;
    int number = 0;
    if (comma >= 0) {
        file = line.left(comma).remove(QLatin1Char('"'));
        // In `"src/x.c",42  Error[Pe020]` the comma is at 9 and the tag at 14. The length is 14 -
        // 2 - 9 - 1 = 2, which cuts out "42" without the two spaces before the tag.
        if (comma < at)
            number = line.mid(comma + 1, qMax(0, at - 2 - comma - 1)).trimmed().toInt();
    }
    bookmark = Bookmark(file, number, 0, message, severity);
    return true;
}

// Tries the name as it stands first, then below the working directory. The joined path is not
// cleaned, and `line` may be set even when the result is empty.
QString GCCDiagnosticParser::contextFile(const QByteArray &text, int &line)
{
    QString file;
    int column = -1;
    if (locationEnd(text, file, line, column) < 0)
        return QString();
    QString resolved = file;
    if (!QFileInfo::exists(resolved))
        resolved = workingDirectory + QLatin1Char('/') + file;
    return QFileInfo::exists(resolved) ? resolved : QString();
}

// Works in stages, where a later one can override an earlier one: the location, a severity
// keyword, messages taken whole, context lines and last the template notes.
bool GCCDiagnosticParser::parseGccLine(const QString &line, Bookmark &bookmark)
{
    QString path, message;
    int number = -1, column = -1, severity = None;
    bool reported = false;

    QString file;
    const QByteArray utf8 = line.toUtf8();
    int end = locationEnd(utf8, file, number, column);
    QByteArray scanned = utf8;
    if (end < 0) {
        // The offset now counts within the joined text, so `scanned` has to change along with it.
        scanned = (workingDirectory + QLatin1Char('/') + line).toUtf8();
        end = locationEnd(scanned, file, number, column);
    }
    if (end >= 0) {
        path = resolvedAgainst(workingDirectory, file);
        const QFileInfo info(path);
        const QString suffix = info.suffix();
        // Only an existing file that is no linker input or output becomes the path. A rejected one
        // clears just the path; the line and column already read stay.
        if (!info.exists() || suffix == QLatin1String("o") || suffix == QLatin1String("elf") ||
            ((generatorId == 4 || generatorId == 5) && info.fileName() == QLatin1String("ld"))) {
            path.clear();
        } else {
            reported = true;
            int from = end;
            while (from < scanned.size() && (scanned[from] == ' ' || scanned[from] == ',' || scanned[from] == ':' ||
                                             (scanned[from] >= '0' && scanned[from] <= '9')))
                ++from;
            message = QString::fromUtf8(scanned.mid(from));
            // A line number followed by text counts as an error until a keyword below says
            // otherwise.
            severity = number > 0 && !message.isEmpty() ? Error : None;
        }
    }

    const std::pair<const char *, int> keywords[] = {{"error: ", Error},     {"Error: ", Error}, {"warning: ", Warning},
                                                     {"Warning: ", Warning}, {"note: ", Note},   {"Info: ", Note},
                                                     {"remark: ", Note}};
    bool keyword = false;
    // Table order decides when a line holds several keywords. "fatal error: " is covered too,
    // since it contains "error: ".
    for (const auto &[text, kind] : keywords) {
        const int at = line.indexOf(QLatin1String(text));
        if (at >= 0) {
            message = line.mid(at + int(qstrlen(text)));
            severity = kind;
            reported = keyword = true;
            break;
        }
    }
    bool whole = false;
    if (!keyword && severity == None && line.contains(QLatin1String("undefined reference to")))
        whole = true;
    else if (line.contains(QLatin1String("cannot open")) || line.contains(QLatin1String("is full")))
        whole = true;
    if (whole) {
        message = line;
        severity = Error;
        reported = true;
    } else if (severity == None) {
        // Both prefixes are 22 characters long, the second being 17 spaces and "from ", so one cut
        // serves both.
        const QString head = line.left(22);
        const bool included = head.compare(QLatin1String("In file included from "), Qt::CaseInsensitive) == 0 ||
                              head.compare(QLatin1String("                 from "), Qt::CaseInsensitive) == 0;
        const int at = line.indexOf(QLatin1String(" at "));
        const bool inlined = line.contains(QLatin1String("inlined from"), Qt::CaseInsensitive) && at >= 0;
        if (included || inlined) {
            // Kept apart from `number`, so a context file that is not found leaves the earlier
            // result alone.
            int contextLine = -1;
            const QString found = contextFile((included ? line.mid(22) : line.mid(at + 4)).toUtf8(), contextLine);
            if (!found.isEmpty()) {
                path = found;
                number = contextLine;
                message = (included ? QStringLiteral("Included From File '") : QStringLiteral("Inlined At '")) +
                          QFileInfo(found).fileName() + QLatin1Char('\'');
                severity = Context;
                reported = true;
            }
        } else if (line.contains(QLatin1String("In instantiation of"))) {
            severity = Note;
            reported = true;
        }
    }
    // Runs after the other rules and so turns even an error into a note.
    if (line.contains(QLatin1String("required from")) || line.contains(QLatin1String("In static member function"))) {
        severity = Note;
        reported = true;
    }
    if (severity != None && path.isEmpty()) {
        int link = line.indexOf(QLatin1String("http://"), 0, Qt::CaseInsensitive);
        if (link < 0)
            link = line.indexOf(QLatin1String("https://"), 0, Qt::CaseInsensitive);
        if (link >= 0) {
            const int space = line.indexOf(QLatin1Char(' '), link + 7);
            path = line.mid(link, space < 0 ? -1 : space - link);
        }
    }
    // For kind 11 a line that no rule took is listed whole with severity None, unless it holds a
    // caret.
    if (generatorId == 11 && !reported && !line.contains(QLatin1Char('^'))) {
        message = line;
        reported = true;
    }
    // Written even when the result is false, so callers must go by the return value.
    bookmark = Bookmark(path, number, column, message, severity);
    return reported;
}
