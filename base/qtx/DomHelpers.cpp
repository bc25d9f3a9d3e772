#include "DomHelpers.h"

#include <QRegExp>
#include <QTextStream>

namespace QTx {

namespace {

// The children with the tag name that the test accepts, in document order; stops at the
// first one when only one is wanted.
template <typename Accept>
QList<QDomElement> matchingChildren(const QDomNode &node, const QString &tagName, bool firstOnly,
                                    Accept accept)
{
    QList<QDomElement> found;
    // Qt's own tag filter takes an empty name as "any": compare here instead.
    for (QDomElement child = node.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() != tagName || !accept(child))
            continue;
        found.append(child);
        if (firstOnly)
            break;
    }
    return found;
}

QDomElement firstOf(const QList<QDomElement> &elements)
{
    return elements.isEmpty() ? QDomElement() : elements.first();
}

bool any(const QDomElement &)
{
    return true;
}

} // namespace

QDomElement findChildElement(const QDomNode &node, const QString &tagName)
{
    return firstOf(matchingChildren(node, tagName, true, any));
}

QDomElement findChildElementWithAttribute(const QDomNode &node, const QString &tagName,
                                          const QString &attributeName,
                                          const QString &attributeValue)
{
    return firstOf(matchingChildren(node, tagName, true, [&](const QDomElement &child) {
        return child.attribute(attributeName) == attributeValue;
    }));
}

QDomElement findAncestorElement(const QDomNode &node, const QString &tagName)
{
    for (QDomNode up = node.parentNode(); !up.isNull(); up = up.parentNode()) {
        if (up.isElement() && up.toElement().tagName() == tagName)
            return up.toElement();
    }
    return QDomElement();
}

QList<QDomElement> childElements(const QDomNode &node, const QString &tagName)
{
    return matchingChildren(node, tagName, false, any);
}

QList<QDomElement> childElementsMatching(const QDomNode &node, const QString &tagName,
                                         const QString &attributeName, const QRegExp &pattern)
{
    return matchingChildren(node, tagName, false, [&](const QDomElement &child) {
        return pattern.exactMatch(child.attribute(attributeName));
    });
}

QList<QDomElement> childElementsOfEach(const QList<QDomElement> &elements,
                                       const QString &tagName)
{
    QList<QDomElement> found;
    for (const QDomElement &element : elements)
        found += childElements(element, tagName);
    return found;
}

QDomElement findElementByName(const QDomElement &parent, const QString &tagName, const QString &name)
{
    const QDomNodeList candidates = parent.elementsByTagName(tagName);
    for (int i = 0; i < candidates.count(); ++i) {
        QDomElement element = candidates.item(i).toElement();
        if (name.isEmpty() || element.attribute(QStringLiteral("name")) == name)
            return element;
    }
    return QDomElement();
}

QString domNodeToString(const QDomNode &node)
{
    QString text;
    QTextStream stream(&text);
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        child.save(stream, 0);
    stream.flush();
    return text;
}

void copyChildElements(const QDomNode &source, QDomNode &destination)
{
    // Stopping at the last original element keeps a copy into the source itself from running forever.
    const QDomElement last = source.lastChildElement();
    for (QDomElement child = source.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        destination.appendChild(child.cloneNode(true));
        if (child == last)
            break;
    }
}

} // namespace QTx
