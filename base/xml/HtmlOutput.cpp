#include "HtmlOutput.h"

#include "HException.h"

#include <QDomDocument>
#include <QSaveFile>

QString asciiDomText(const QDomDocument &document, int indentation)
{
    const QString text = document.toString(indentation);
    QString ascii;
    ascii.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        uint code = c.unicode();
        if (code <= 127) {
            ascii.append(c);
            continue;
        }
        if (code == 0xa0) {
            ascii.append(QLatin1String("&nbsp;"));
            continue;
        }
        // A reference names a whole character: a surrogate pair is one reference, and a
        // lone surrogate (no character at all) becomes the replacement character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        else if (c.isSurrogate())
            code = 0xfffd;
        ascii.append(QLatin1String("&#") + QString::number(code) + QLatin1Char(';'));
    }
    return ascii;
}

void writeHtmlFile(const QString &path, const QDomDocument &document, int indentation)
{
    // Written whole or not at all, and a failed write is an error.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw HException("cannot open " + path.toLocal8Bit().toStdString());
    QByteArray bytes;
    if (document.doctype().isNull() || document.doctype().name().isEmpty()) {
        bytes = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                "\"http://www.w3.org/TR/html4/strict.dtd\">\n";
    }
    bytes += asciiDomText(document, indentation).toLatin1();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw HException("cannot write " + path.toLocal8Bit().toStdString());
}
