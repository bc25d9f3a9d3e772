/*
 * Notes the path, opens the file, parses it behind the nesting check and last compares the
 * document type, leaving by exception at the first step that fails.
 */
#include "DomLoading.h"

#include "BoundedDomContent.h"
#include "FileObservations.h"
#include "HException.h"

#include <QDomDocument>
#include <QFile>

void loadDomDocument(QDomDocument &document, const QString &path, const QString &requiredType)
{
    // Noted before the open, so a path that cannot be opened is noted too.
    FileObservations::note(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException("Cannot open " + path.toLocal8Bit().toStdString() + " for reading");
    QString message;
    int line = 0;
    int column = 0;
    if (!setBoundedDomContent(document, &file, &message, &line, &column))
        throw HException(message.toLocal8Bit().toStdString(), line, column);
    file.close();
    // The parsed declaration, so comments or processing instructions before it do not matter.
    if (!requiredType.isEmpty() && document.doctype().name() != requiredType) {
        // A file with no document type declaration has an empty name here and is refused as well.
        // The caller's document is already filled by then.
        throw HException("Cannot load " + path.toLocal8Bit().toStdString() +
                         ".<p>The document is not of type " +
                         requiredType.toLocal8Bit().toStdString() + ".");
    }
}
