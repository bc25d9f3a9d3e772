#pragma once
// Qt DOM documents written as ASCII HTML: every character above 127 as a reference.
#include <QString>

class QDomDocument;

// Qt's serialisation with each character above 127 replaced: the no-break space by
// "&nbsp;", any other by "&#N;" with its code point.
QString asciiDomText(const QDomDocument &document, int indentation);
// Adds the HTML 4.01 Strict declaration when the document has no document type of its own.
// Throws HException when the file cannot be written.
void writeHtmlFile(const QString &path, const QDomDocument &document, int indentation);
