/*
 * Holds two DOM trees, a template and a working document, and makes a new working document from a
 * clone of the template. Imports are filled first, by moving or copying elements found in the
 * previous working document or else in the new one, and macro elements are then replaced by text.
 * Elements that are brought in leave the tree they came from, so the previous document is used up
 * on the way. Loading runs through the preprocessor, and the result is written as ASCII HTML.
 */
#include "TemplateDocument.h"

#include "HException.h"
#include "HtmlOutput.h"
#include "PreprocessedDomLoading.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

namespace {

bool matches(const QDomNode &node, const QString &tag, const QString &attributeName,
             const QString &attributeValue)
{
    // An empty value asks for the tag alone. Otherwise a missing attribute reads as empty and so
    // cannot equal the value.
    return node.nodeName() == tag &&
           (attributeValue.isEmpty() || node.toElement().attribute(attributeName) == attributeValue);
}

bool isSelfOrAncestor(const QDomNode &candidate, QDomNode node)
{
    for (; !node.isNull(); node = node.parentNode()) {
        if (node == candidate)
            return true;
    }
    return false;
}

// The node as a node of the document: itself when it belongs there, else a deep copy.
QDomNode adopted(QDomDocument document, const QDomNode &node)
{
    // The copy leaves the original where it was, so the caller has to remove that itself.
    return node.ownerDocument() == document ? node : document.importNode(node, true);
}

} // namespace

// Walks the tree without recursion: down to the first child, else on to the next sibling, else up
// until an ancestor has one. When nothing matches, the output node is left untouched.
bool findDomElement(const QDomNode &first, const QString &tag, const QString &attributeName,
                    const QString &attributeValue, QDomNode &found)
{
    const QDomNode top = first.parentNode();
    QDomNode node = first;
    while (!node.isNull()) {
        if (matches(node, tag, attributeName, attributeValue)) {
            found = node;
            return true;
        }
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (!node.isNull() && node.nextSibling().isNull()) {
            node = node.parentNode();
            // Climbing back to the parent of the starting node means its last sibling is done. For
            // a whole document that parent is null, and the climb ends on null in the same way.
            if (node == top)
                return false;
        }
        if (!node.isNull())
            node = node.nextSibling();
    }
    return false;
}

TemplateDocument::TemplateDocument()
{
    const QDate today = QDate::currentDate();
    setMacro(QStringLiteral("Day"), QString::number(today.day()));
    setMacro(QStringLiteral("Month"), QLocale().monthName(today.month(), QLocale::LongFormat));
    setMacro(QStringLiteral("Year"), QString::number(today.year()));
}

void TemplateDocument::setMacro(const QString &name, const QString &value)
{
    macros.insert(name, value);
}

void TemplateDocument::clearDocuments()
{
    // Only the trees are dropped; the macros and the template's time stay.
    templateDom.clear();
    workingDom.clear();
}

void TemplateDocument::loadTemplate(const QString &path)
{
    // A failed load throws before either assignment, so the earlier template and its time remain
    // together. Mode 0 leaves the "output" variable unset.
    templateDom = readPreprocessedXmlFile(path, 0);
    templateTime = QFileInfo(path).lastModified();
}

void TemplateDocument::loadDocument(const QString &path, int outputMode)
{
    workingDom = readPreprocessedXmlFile(path, outputMode);
}

void TemplateDocument::setDocumentText(const QString &text, int outputMode)
{
    workingDom = readPreprocessedXml(text, outputMode, QString());
}

void TemplateDocument::instantiate()
{
    if (templateDom.isNull())
        throw HException("no template file loaded");
    // This handle keeps the old tree alive once the working document is replaced.
    const QDomDocument previous = workingDom;
    // A deep clone, so the template itself keeps its import and macro elements for the next call.
    workingDom = templateDom.cloneNode(true).toDocument();
    // Imports go before macros, so that macro elements inside imported content are expanded too.
    importElements(workingDom, previous);
    expandMacroElements(workingDom);
}

void TemplateDocument::importElements(QDomNode first, const QDomDocument &source)
{
    for (QDomNode node = first; !node.isNull();) {
        // Fetched first, because a node that has been replaced or removed no longer has a next
        // sibling.
        const QDomNode next = node.nextSibling();
        if (node.isElement() && node.nodeName() == QLatin1String("import")) {
            // What an import brings in is not searched again, and the removed import's own
            // children are not searched at all.
            importElement(node.toElement(), source);
        } else {
            importElements(node.firstChild(), source);
        }
        node = next;
    }
}

void TemplateDocument::importElement(QDomElement import, const QDomDocument &source)
{
    const QString tag = import.attribute(QStringLiteral("element_type"));
    const QString attributeName = import.attribute(QStringLiteral("attribute_name"));
    const QString attributeValue = import.attribute(QStringLiteral("attribute_value"));
    QDomDocument working = import.ownerDocument();
    QDomNode found;
    // The previous document wins; the new document's own elements serve as the fallback, as they
    // do when there is no previous document yet.
    if (!findDomElement(source, tag, attributeName, attributeValue, found))
        findDomElement(working, tag, attributeName, attributeValue, found);
    QDomNode parent = import.parentNode();
    // An element that holds the import cannot take its place.
    if (found.isNull() || isSelfOrAncestor(found, import)) {
        parent.removeChild(import);
        return;
    }
    // Any non-empty value counts. For a found "ul" with two "li" children, the import becomes the
    // "ul" itself with this attribute set, and just the two "li" without it.
    if (!import.attribute(QStringLiteral("import_root")).isEmpty()) {
        // The element moves: taken from the previous document too, so a later import of the
        // same kind brings in the next one.
        const QDomNode replacement = adopted(working, found);
        found.parentNode().removeChild(found);
        parent.replaceChild(replacement, import);
        return;
    }
    QDomDocumentFragment fragment = working.createDocumentFragment();
    for (QDomNode child = found.firstChild(); !child.isNull();) {
        // Appending a child of the same document moves it out of its parent, so its sibling must
        // be read beforehand.
        const QDomNode nextChild = child.nextSibling();
        fragment.appendChild(adopted(working, child));
        child = nextChild;
    }
    parent.replaceChild(fragment, import);
    // Removed in this case too, although only its children were used, so that a later import does
    // not find it again.
    found.parentNode().removeChild(found);
}

void TemplateDocument::expandMacroElements(QDomNode first)
{
    for (QDomNode node = first; !node.isNull();) {
        const QDomNode next = node.nextSibling();
        if (node.isElement() && node.nodeName() == QLatin1String("macro")) {
            const auto it = macros.constFind(node.toElement().attribute(QStringLiteral("name")));
            // The value goes in as a text node, so markup inside it stays plain text and is not
            // expanded again. An undefined macro removes the element with all its content.
            if (it != macros.constEnd())
                node.parentNode().replaceChild(node.ownerDocument().createTextNode(it.value()), node);
            else
                node.parentNode().removeChild(node);
        } else {
            expandMacroElements(node.firstChild());
        }
        node = next;
    }
}

QDomNode TemplateDocument::findElement(const QString &tag, const QString &attributeName,
                                       const QString &attributeValue) const
{
    QDomNode found;
    findDomElement(workingDom, tag, attributeName, attributeValue, found);
    // A null node when nothing matched.
    return found;
}

QString TemplateDocument::title() const
{
    // Without such an element the chain of null nodes yields an empty string.
    return workingDom.elementsByTagName(QStringLiteral("title")).at(0).toElement().text();
}

QString TemplateDocument::asciiText(int indentation) const
{
    return asciiDomText(workingDom, indentation);
}

void TemplateDocument::writeHtml(const QString &path, int indentation) const
{
    writeHtmlFile(path, workingDom, indentation);
}
