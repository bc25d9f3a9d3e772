#include "BoundedDomContent.h"

#include "XMLDocument.h"
#include "XMLElement.h"

#include <QDomDocument>
#include <QIODevice>
#include <QTextCodec>

namespace {
// The bounded reader reads 8-bit text; a file in UTF-16 or UTF-32, which Qt's reader takes by its
// byte order mark, is handed over as UTF-8.
QByteArray eightBitText(const QByteArray &text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        return text.mid(3);
    if (QTextCodec *codec = QTextCodec::codecForUtfText(text, nullptr))
        return codec->toUnicode(text).toUtf8();
    return text;
}

int depthOf(const XMLNode *root)
{
    int deepest = 0;
    int depth = 1;
    for (const XMLNode *node = root; node;) {
        if (dynamic_cast<const XMLElement *>(node) && depth > deepest)
            deepest = depth;
        if (node->firstChild) {
            node = node->firstChild;
            ++depth;
            continue;
        }
        while (node && node != root && !node->nextSibling) {
            node = node->parent;
            --depth;
        }
        node = node == root ? nullptr : node->nextSibling;
    }
    return deepest;
}

template <typename Text>
bool setCheckedContent(QDomDocument &document, const QByteArray &checked, const Text &text, QString *message,
                       int *line, int *column)
{
    if (!checkXmlNesting(checked, message, line, column))
        return false;
    return document.setContent(text, false, message, line, column);
}
}

bool checkXmlNesting(const QByteArray &text, QString *message, int *line, int *column, int *depth)
{
    XMLDocument checked;
    const bool ok = checked.parse(eightBitText(text).constData());
    if (ok && depth)
        *depth = depthOf(checked.root);
    if (!ok) {
        if (message)
            *message = QString::fromUtf8(checked.errorText);
        if (line)
            *line = checked.errorLine;
        if (column)
            *column = 0;
    }
    return ok;
}

bool setBoundedDomContent(QDomDocument &document, const QByteArray &text, QString *message, int *line, int *column)
{
    return setCheckedContent(document, text, text, message, line, column);
}

bool setBoundedDomContent(QDomDocument &document, const QString &text, QString *message, int *line, int *column)
{
    return setCheckedContent(document, text.toUtf8(), text, message, line, column);
}

bool setBoundedDomContent(QDomDocument &document, QIODevice *device, QString *message, int *line, int *column)
{
    return setBoundedDomContent(document, device->readAll(), message, line, column);
}
