/*
 * Loads a page into a DOM tree, replaces macro references in its text and attributes, and writes
 * it back as pure ASCII. Expansion happens once, inside load, with the macros set by then, so
 * setMacro has to come before load to affect the page. Saving serializes the tree through toText
 * and replaces the target file.
 */
#include "XhtmlDocument.h"

#include "BoundedDomContent.h"
#include "FileFunctions.h"
#include "HException.h"
#include "SystemMacros.h"

#include <QDate>
#include <QFile>
#include <QLocale>

XhtmlDocument::XhtmlDocument()
{
    const QDate today = QDate::currentDate();
    macros.insert("Day", QString::number(today.day()));
    // The C locale gives English month names, such as "March", whatever the system language is.
    macros.insert("Month", QLocale::c().monthName(today.month(), QLocale::LongFormat));
    macros.insert("Year", QString::number(today.year()));
}

void XhtmlDocument::setMacro(const QString &name, const QString &value)
{
    macros.insert(name, value);
}

void XhtmlDocument::expandNode(QDomNode node) const
{
    // Built on the first call and shared by all later ones, including the recursive calls.
    static const SystemMacros table;
    for (; !node.isNull(); node = node.nextSibling()) {
        if (node.isText() || node.isCDATASection()) {
            node.setNodeValue(table.replaceMacros(macros, node.nodeValue(), false, false));
        } else if (node.isElement()) {
            const QDomNamedNodeMap attributes = node.attributes();
            for (int i = 0; i < attributes.count(); ++i) {
                QDomAttr attribute = attributes.item(i).toAttr();
                // QDom handles share their node, so setting the value on this local attribute
                // changes the document itself.
                attribute.setValue(table.replaceMacros(macros, attribute.value(), false, false));
            }
            // The loop covers siblings and the recursion covers depth, so starting at the
            // document's first child reaches the whole tree.
            expandNode(node.firstChild());
        }
    }
}

void XhtmlDocument::load(const QString &path, bool expandMacros)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HException(("cannot open xml file " + path).toLocal8Bit().toStdString());
    QString message;
    int line = 0;
    int column = 0;
    if (!setBoundedDomContent(document, file.readAll(), &message, &line, &column))
        throw HException((path + ": " + message).toLocal8Bit().toStdString(), line, column);
    if (expandMacros)
        expandNode(document.firstChild());
}

QString XhtmlDocument::toText(int indent) const
{
    const QString text = document.toString(indent);
    QString result;
    result.reserve(text.size());
    // U+00E9 becomes "&#233;", while a no-break space gets its named form. Markup characters were
    // already escaped by toString and pass through unchanged.
    for (const QChar c : text) {
        if (c.unicode() == 0xA0)
            result += QLatin1String("&nbsp;");
        else if (c.unicode() > 127)
            result += QStringLiteral("&#%1;").arg(c.unicode());
        else
            result += c;
    }
    return result;
}

void XhtmlDocument::save(const QString &path, int indent) const
{
    QByteArray bytes;
    // A document type from the loaded page is already part of toText's output; the default is
    // added only when there is none, so the file never gets two.
    if (document.doctype().name().isEmpty())
        bytes = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n";
    bytes += toText(indent).toUtf8();
    if (!QTx::replaceFile(path, bytes))
        throw HException(("cannot open " + path).toLocal8Bit().toStdString());
}
