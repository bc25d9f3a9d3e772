#include "DocGenPageWriter.h"

#include "AtomicFile.h"
#include "DocGenPathGuard.h"
#include "HException.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCodec>
#include <cstdio>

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
        AtomicFile file(place);
        if (!file.open(0666) || !file.write(bytes.constData(), size_t(bytes.size())) || !file.commit())
            throw HException(("cannot open " + page.fileName).toStdString());
    }
    fflush(stdout);
}
