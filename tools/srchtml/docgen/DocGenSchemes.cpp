// The key and message schemes from which pages tell how to invoke an action, and the menu
// definitions that give its menu path.
#include "DocGen.h"

#include "ProductInformation.h"
#include "SystemMacros.h"
#include "XmlPP.h"

#include <QDebug>
#include <cstdio>

// Fills the table from the items of the first element of that tag in the document.
static void readSchemeItems(const QDomDocument &document, const QString &tag)
{
    // Without such an element item(0) is a null node, and the loops below simply do not run.
    const QDomElement scheme = document.elementsByTagName(tag).item(0).toElement();
    for (QDomElement item = scheme.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        if (item.tagName() != QLatin1String("item"))
            continue;
        const QString name = item.attribute(QStringLiteral("name"));
        for (QDomElement child = item.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QDomNode first = child.firstChild();
            // The key joins item name and child tag: <item name="open"><text>Open</text></item> is
            // stored as "open.text" with the value "Open". Both schemes fill this one table, and a
            // child that does not start with text gets a null string.
            DocGen::schemeTable.insert(name + QLatin1Char('.') + child.tagName(), first.isText() ? first.nodeValue() : QString());
        }
    }
}

// The preprocessor cannot expand without a macro table: a run without a context gets a plain one.
static SystemMacros *contextOrDefault(SystemMacros *context)
{
    // It is static because loadMessageScheme stores the returned pointer beyond the call.
    static SystemMacros plain;
    return context ? context : &plain;
}

static QString schemeDefinitions()
{
    return QStringLiteral("CORVEL_NAME=") + QLatin1String(corvelName());
}

void DocGen::loadKeyScheme(SystemMacros *context, const QString &fileName)
{
    // This document is local: only the items copied into schemeTable outlive the call. If loading
    // fails, the table is left as it was.
    XmlPP preprocessor(contextOrDefault(context));
    if (preprocessor.loadPreprocessedXML(fileName, schemeDefinitions(), false, nullptr, nullptr, nullptr))
        readSchemeItems(preprocessor.document, QStringLiteral("keyscheme"));
}

void DocGen::loadMessageScheme(SystemMacros *context, const QString &fileName)
{
    // The message document is kept, unlike the key document, because menuPath later searches its
    // menus. It also keeps the macro pointer, so a caller's context must outlive its use.
    schemeDocument().macroTable = contextOrDefault(context);
    if (schemeDocument().loadPreprocessedXML(fileName, schemeDefinitions(), false, nullptr, nullptr, nullptr))
        readSchemeItems(schemeDocument().document, QStringLiteral("messagescheme"));
}

// Searches depth first in document order and returns the first match, or a null node when there is
// none.
QDomNode DocGen::findMenuItem(const QDomNode &node, const QString &action)
{
    const QString tag = node.isElement() ? node.toElement().tagName() : QString();
    // An item counts only directly under a menu element. Items of the same name in the message
    // scheme are thereby passed over.
    const bool inMenu = tag == QLatin1String("definemenu") || tag == QLatin1String("menu") || tag == QLatin1String("definemenubar");
    for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (inMenu && child.tagName() == QLatin1String("item") && child.attribute(QStringLiteral("name")) == action)
            return child;
        const QDomNode found = findMenuItem(child, action);
        if (!found.isNull())
            return found;
    }
    return QDomNode();
}

QString DocGen::menuPath(const QString &action)
{
    // The caption comes from the message scheme and the position from the menus; if either is
    // missing the path is empty, which chooseText takes as "no menu".
    QString text = schemeTable.value(action + QLatin1String(".text"));
    if (text.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Can't find ") + action + QLatin1String(" in message scheme");
        return QString();
    }
    QDomNode node = findMenuItem(schemeDocument().document, action);
    if (node.isNull()) {
        qDebug().noquote() << QStringLiteral("Can't find ") + action + QLatin1String(" in any menu");
        return QString();
    }
    // Climbs from the item, putting each caption in front. "Open" in a menu "&Recent" inside a
    // definemenu "&File" becomes "Recent > Open" and then "File > Recent > Open".
    for (;;) {
        const QDomElement parent = node.parentNode().toElement();
        const QString caption = parent.attribute(QStringLiteral("caption")).remove(QLatin1Char('&'));
        if (parent.tagName() == QLatin1String("definemenu"))
            return caption + QLatin1String(" > ") + text;
        // Any other parent ends the climb with the text gathered so far. A parent that is not an
        // element has an empty tag and ends here too, so the loop cannot run past the root.
        if (parent.tagName() != QLatin1String("menu")) {
            qDebug().noquote() << QStringLiteral("Unprocessed tag") + parent.tagName();
            return text;
        }
        text = caption + QLatin1String(" > ") + text;
        node = parent;
    }
}

QString DocGen::chooseText(const QString &action, const QString &menuPhrase, const QString &keyPhrase)
{
    // The scheme texts are the IDE's own and go into the page as they stand.
    const QString path = menuPath(action);
    const QString key = schemeTable.value(action + QLatin1String(".key"));
    // Errors are printed and also returned as visible text, so generation goes on and the page
    // shows the place.
    if (action.isEmpty()) {
        printf("error: docgen: choose has empty action name\n");
        return QStringLiteral("***ERROR***");
    }
    if (path.isEmpty() && key.isEmpty()) {
        printf("error: docgen: missing both menu path and accelerator for %s\n", action.toLocal8Bit().constData());
        return QStringLiteral("***ERROR***");
    }
    // From here at least one of the two is present.
    if (path.isEmpty())
        return keyPhrase + QStringLiteral(" <b>%1</b>").arg(key);
    if (key.isEmpty())
        return menuPhrase + QStringLiteral(" <b>%1</b>").arg(path);
    // The key phrase now stands in mid-sentence, hence the lower case: "Choose" and "Press" with
    // "File > Open" and "Ctrl+O" give "Choose <b>File > Open</b> or press <b>Ctrl+O</b>".
    return menuPhrase + QStringLiteral(" <b>%1</b>").arg(path) + QLatin1String(" or ") + keyPhrase.toLower() + QStringLiteral(" <b>%1</b>").arg(key);
}
