#pragma once
// Session elements written by hand, as a saved session holds them.
#include <QDomDocument>
#include <QDomElement>
#include <QPair>
#include <QString>

#include <initializer_list>

// A new element `tag` with the attributes in their order, appended to `parent`.
inline QDomElement appendChildElement(QDomElement parent, const QString &tag,
                                      std::initializer_list<QPair<QString, QString>> attributes = {})
{
    QDomElement child = parent.ownerDocument().createElement(tag);
    for (const auto &attribute : attributes)
        child.setAttribute(attribute.first, attribute.second);
    parent.appendChild(child);
    return child;
}
