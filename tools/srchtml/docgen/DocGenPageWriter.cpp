#include "DocGenPageWriter.h"

#include "DocGenPathGuard.h"
#include "FileSystemOperations.h"
#include "HException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// The page shell declares ISO-8859-1 whatever the locale writes: characters beyond ASCII go out as
// character references, which every browser reads alike under any declared encoding.
static QString asciiText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    const QVector<uint> characters = text.toUcs4();
    for (uint character : characters) {
        if (character < 0x80)
            result += QChar(character);
        else
            result += QStringLiteral("&#x%1;").arg(character, 0, 16);
    }
    return result;
}

DocGenPageWriter::DocGenPageWriter(const QString &outputDirectory, bool verbose)
    : m_directory(QDir::cleanPath(QFileInfo(outputDirectory).absoluteFilePath())), m_verbose(verbose)
{
}

QString DocGenPageWriter::placeOf(const QString &fileName) const
{
    const QString inside = m_directory + QLatin1Char('/');
    const QString place = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    if (place.startsWith(inside))
        return place;
    // Pages that markup names by a bare page name belong in the output directory too.
    if (QFileInfo(fileName).isRelative() && DocGenPathGuard::isContained(fileName))
        return QDir::cleanPath(inside + fileName);
    return QString();
}

// A page is regenerated output, not a user's file: it is replaced in place, with no temporary copy
// and no flush to the disk. The old name is removed first and the new file made exclusively, so a
// link left at that name is replaced as a name and never written through.
bool DocGenPageWriter::writePage(const QString &place, const QByteArray &bytes)
{
    QTx::removeFile(place);
    const int descriptor = open(QFile::encodeName(place).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            close(descriptor);
            return false;
        }
        data += written;
        left -= written;
    }
    return close(descriptor) == 0;
}

void DocGenPageWriter::write(const QList<DocGenPage> &pages) const
{
    for (const DocGenPage &page : pages) {
        if (QFileInfo(page.fileName).suffix() != QLatin1String("htm"))
            continue;
        if (m_verbose)
            printf("Outputting %s\n", page.fileName.toUtf8().constData());
        const QString place = placeOf(page.fileName);
        if (place.isEmpty())
            throw HException(("cannot open " + page.fileName + ": the page lies outside the output directory").toStdString());
        const QByteArray bytes = QTextCodec::codecForLocale()->fromUnicode(asciiText(page.text));
        if (!writePage(place, bytes))
            throw HException(("cannot open " + page.fileName).toStdString());
    }
    fflush(stdout);
}
