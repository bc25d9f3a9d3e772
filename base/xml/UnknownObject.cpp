/*
 * Holds an element as a tag name plus a sorted attribute map, filled from one QDomElement and
 * later turned into a new element of whichever document write() is given.
 */
#include "UnknownObject.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>

namespace XmlObject {

UnknownObject::UnknownObject(const QString &tagName, QObject *parent)
    : QObject(parent), tagName(tagName)
{
    setObjectName(QStringLiteral("UnknownObject"));
}

void UnknownObject::setAttributesFromElement(const QDomElement &element)
{
    const QDomNamedNodeMap nodes = element.attributes();
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomAttr attr = nodes.item(i).toAttr();
        attributes.insert(attr.name(), attr.value());
    }
}

QString UnknownObject::attribute(const QString &name) const
{
    return attributes.value(name);
}

bool UnknownObject::write(QDomDocument &document, QDomNode parent, QDomElement &element) const
{
    // `element` is an output: the caller gets the new element back and can append children to it.
    element = document.createElement(tagName);
    parent.appendChild(element);
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        element.setAttribute(it.key(), it.value());
    return true;
}

} // namespace XmlObject
