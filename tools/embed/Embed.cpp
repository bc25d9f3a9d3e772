/*
 * Reads the command line, gets the input's bytes in one of three modes and writes them out as
 * array source. The helpers report failure by throwing HException, which runEmbed turns into a
 * message on stderr and status 1. Writing is the last step in each mode, so an input that fails to
 * load leaves the output file untouched.
 */
#include "Embed.h"

#include "ArgumentWords.h"
#include "FileFunctions.h"
#include "HException.h"
#include "SystemMacros.h"
#include "XhtmlDocument.h"
#include "XmlPP.h"

#include <QFile>
#include <cstdio>

QByteArray cArraySource(const QString &name, const QByteArray &bytes, bool indent)
{
    QByteArray text = "static const unsigned char " + name.toLocal8Bit() + "[] = {\n";
    // Separators go before a row or value, never after, so the last value has no trailing comma.
    // Empty input skips the loop and leaves a blank line between the braces.
    for (int row = 0; row < bytes.size(); row += 16) {
        if (row > 0)
            text += ",\n";
        if (indent)
            text += "  ";
        for (int i = row; i < qMin(row + 16, bytes.size()); ++i) {
            if (i > row)
                text += ", ";
            // The cast keeps a byte such as 0xFF from becoming -1 where char is signed. Padding
            // follows the conversion, so 10 gives "A" and then "0x0A"; the prefix stays lower
            // case.
            text += "0x" + QByteArray::number(static_cast<unsigned char>(bytes[i]), 16).toUpper().rightJustified(2, '0');
        }
    }
    return text + "\n};\n";
}

void writeCArray(const QString &name, const QString &path, const QByteArray &bytes, bool indent)
{
    if (!QTx::replaceFile(path, cArraySource(name, bytes, indent)))
        throw HException("cannot open output file");
}

namespace {
enum Mode { Plain, Xml, Xhtml };

QByteArray preprocessedXml(const QString &input)
{
    SystemMacros macros;
    XmlPP preprocessor(&macros);
    QString message;
    int line = 0;
    int column = 0;
    if (!preprocessor.loadPreprocessedXML(input, QString(), true, &message, &line, &column))
        throw HException(QStringLiteral("Cannot load xml file: %1 - %2 line: %3 column: %4")
                             .arg(input, message)
                             .arg(line)
                             .arg(column)
                             .toLocal8Bit()
                             .toStdString());
    // The document is written out afresh with an indent of 2, so the embedded bytes follow that
    // layout and not the input's own spacing.
    return preprocessor.document.toString(2).toUtf8();
}
}

int runEmbed(const QStringList &arguments)
{
    try {
        Mode mode = Plain;
        QStringList positional;
        QTx::setArguments(arguments, QString());
        // Options may stand before, between or after the names, and the last mode option wins.
        // Only a null word ends the loop; an empty one that is not null counts as a name.
        for (QString word = QTx::takeArgument(QString()); !word.isNull(); word = QTx::takeArgument(QString())) {
            if (word == "-xmlpp")
                mode = Xml;
            else if (word == "-xhtmlpp")
                mode = Xhtml;
            else if (word.startsWith(QLatin1Char('-')))
                throw HException(("unknown option option " + word).toLocal8Bit().toStdString());
            else
                positional.append(word);
        }
        // Checked after the loop, so an unknown option is reported ahead of a wrong number of
        // names. The usage text goes to stdout, other failures to stderr.
        if (positional.size() != 3) {
            printf("usage: embed variable_name input_file output_file\n");
            return 1;
        }
        const QString &name = positional[0];
        const QString &input = positional[1];
        const QString &output = positional[2];
        if (mode == Xml) {
            writeCArray(name, output, preprocessedXml(input));
        } else if (mode == Xhtml) {
            XhtmlDocument page;
            page.load(input);
            writeCArray(name, output, page.toText(2).toUtf8());
        } else {
            QFile file(input);
            if (!file.open(QIODevice::ReadOnly))
                throw HException("cannot open input file");
            writeCArray(name, output, file.readAll(), true);
        }
    } catch (const HException &error) {
        fprintf(stderr, "error: %s\n", error.message.c_str());
        return 1;
    }
    return 0;
}
