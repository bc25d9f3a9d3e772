/*
 * Turns XML text into a DOM document by way of the preprocessor, with a fresh macro table for each
 * call, so no variable carries over from one text to the next. The file variant only reads the
 * text and passes its path on as the source name. Both report a parse failure through the same
 * HException.
 */
#include "PreprocessedDomLoading.h"

#include "FileObservations.h"
#include "HException.h"
#include "SystemMacros.h"
#include "XmlPP.h"

#include <QFile>
#include <QTextStream>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

QDomDocument readPreprocessedXml(const QString &text, int outputMode, const QString &sourceName)
{
    SystemMacros macroTable;
    XmlPP preprocessor(&macroTable);
    if (outputMode == 1)
        preprocessor.setVariable(QStringLiteral("output"), QStringLiteral("print"));
    else if (outputMode == 2)
        preprocessor.setVariable(QStringLiteral("output"), QStringLiteral("html"));

    QXmlInputSource source;
    source.setData(text);
    QXmlSimpleReader reader;
    // Together these two settings make the reader report names as written, prefix included, and
    // keep namespace declarations as ordinary attributes.
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    // Without this, text made only of white space would not be reported, and spacing between
    // elements would be lost.
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), true);
    reader.setFeature(QStringLiteral("http://qt-project.org/xml/features/report-start-end-entity"), true);

    QString message;
    int line = 0;
    int column = 0;
    if (!preprocessor.setContent(&source, &reader, false, &message, &line, &column, sourceName)) {
        if (message.isEmpty())
            message = QStringLiteral("No error");
        // The wording depends on whether there is a source name; line and column travel separately
        // in the exception.
        const std::string what = sourceName.isEmpty()
            ? "Cannot load xml string: " + message.toLocal8Bit().toStdString()
            : "Cannot load xml file: " + sourceName.toLocal8Bit().toStdString() + " - " +
                  message.toLocal8Bit().toStdString();
        throw HException(what, line, column);
    }
    // The returned handle shares the tree by reference count, so the tree outlives the local
    // preprocessor.
    return preprocessor.document;
}

QDomDocument readPreprocessedXmlFile(const QString &path, int outputMode)
{
    FileObservations::note(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException("cannot open xml file " + path.toLocal8Bit().toStdString());
    QTextStream stream(&file);
    return readPreprocessedXml(stream.readAll(), outputMode, path);
}
