#pragma once
// Objects described by their stored Qt properties, written to and read from Qt DOM
// elements and "objects" files: one element per object, named after its class.
#include <QList>
#include <QString>

#include <functional>

class QDomDocument;
class QDomElement;
class QDomNode;
class QObject;

namespace XmlObject {

// Makes a new object of the named class with the parent, or null for an unknown class.
using Factory = std::function<QObject *(const char *className, QObject *parent)>;

// With a stop class in the object's class chain, only the properties from that class on.
bool writeObject(QDomDocument &document, QDomNode parent, const QObject *object,
                 QDomElement &element, const char *stopClass = nullptr);
// False, with nothing changed, when the element is not named after the object's class.
bool readObject(const QDomElement &element, QObject *object);

// False when the object is null or does not inherit the filter class; children that do
// not pass are skipped.
bool writeObjectTree(QDomDocument &document, QDomNode parent, const QObject *object,
                     const char *classFilter = nullptr);
// As writeObjectTree, but only the properties that differ from a new default object.
bool writeObjectTreeChanges(QDomDocument &document, QDomNode parent, const QObject *object,
                            const Factory &factory, const char *classFilter = nullptr);

bool objectsToText(QString &text, const QString &documentType, const QList<QObject *> &objects,
                   const char *classFilter = nullptr);
// Throw HException when the file cannot be written.
bool writeObjectsFile(const QString &path, const QString &documentType,
                      const QList<QObject *> &objects, const char *classFilter = nullptr);
bool writeObjectsFileChanges(const QString &path, const QString &documentType,
                             const QList<QObject *> &objects, const Factory &factory,
                             const char *classFilter = nullptr);

// Unknown classes become UnknownObject, or in strict mode are skipped with their subtree.
QObject *objectFromElement(QDomDocument &document, const QDomElement &element, QObject *parent,
                           const Factory &factory, bool strict);
bool appendObjectFromElement(QDomDocument &document, const QDomElement &element,
                             const Factory &factory, QObject *parent, QList<QObject *> &list,
                             bool strict);
// Throw HException when the text or file cannot be read or parsed (or the file is of
// another document type).
bool readObjectsText(const QString &text, const QString &documentType, const Factory &factory,
                     QObject *parent, QList<QObject *> &list, bool strict);
bool readObjectsFile(const QString &path, const QString &documentType, const Factory &factory,
                     QObject *parent, QList<QObject *> &list, bool strict);

// The text of the node's own "title" child element; empty when it has none.
QString elementTitle(const QDomNode &node);

} // namespace XmlObject
