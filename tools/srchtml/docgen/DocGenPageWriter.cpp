#include "DocGenPageWriter.h"

#include "AtomicFile.h"
#include "DocGenPathGuard.h"
#include "HException.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCodec>
#include <cstdio>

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
        const QByteArray bytes = QTextCodec::codecForLocale()->fromUnicode(page.text);
        AtomicFile file(place);
        if (!file.open(0666) || !file.write(bytes.constData(), size_t(bytes.size())) || !file.commit())
            throw HException(("cannot open " + page.fileName).toStdString());
    }
    fflush(stdout);
}
