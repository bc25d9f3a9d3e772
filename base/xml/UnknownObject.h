#pragma once
// An element of a class that the factory does not know, kept so that it can be written
// back unchanged.
#include <QDomElement>
#include <QMap>
#include <QObject>

namespace XmlObject {

class UnknownObject : public QObject
{
    Q_OBJECT

public:
    UnknownObject(const QString &tagName, QObject *parent);

    // Copies every attribute of the element; names already present take the new value.
    void setAttributesFromElement(const QDomElement &element);
    // A null string when there is no attribute of that name.
    QString attribute(const QString &name) const;
    // Appends an element with the stored tag and attributes (in name order) to the parent.
    bool write(QDomDocument &document, QDomNode parent, QDomElement &element) const;

    QString tagName;
    QMap<QString, QString> attributes;
};

} // namespace XmlObject
