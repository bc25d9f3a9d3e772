#pragma once
// Searching Qt DOM trees by tag and attribute, for readers that use Qt's DOM classes.
#include <QDomElement>
#include <QList>

class QRegExp;

namespace QTx {

QDomElement findChildElement(const QDomNode &node, const QString &tagName);
// A missing attribute reads as the empty text.
QDomElement findChildElementWithAttribute(const QDomNode &node, const QString &tagName,
                                          const QString &attributeName,
                                          const QString &attributeValue);
// The nearest element above the node (never the node itself) with the tag name.
QDomElement findAncestorElement(const QDomNode &node, const QString &tagName);
QList<QDomElement> childElements(const QDomNode &node, const QString &tagName);
// Children whose attribute matches the pattern as a whole.
QList<QDomElement> childElementsMatching(const QDomNode &node, const QString &tagName,
                                         const QString &attributeName, const QRegExp &pattern);
QList<QDomElement> childElementsOfEach(const QList<QDomElement> &elements,
                                       const QString &tagName);
// The first element below the parent (any depth, document order) with the tag whose "name" attribute is
// the name; with an empty name the first element with the tag.
QDomElement findElementByName(const QDomElement &parent, const QString &tagName, const QString &name);
// The node's children as XML text, without the node itself.
QString domNodeToString(const QDomNode &node);
// Appends a deep copy of each child element of `source` (other children are skipped) to `destination`,
// after the children it has. Copying into `source` itself appends each original element once.
void copyChildElements(const QDomNode &source, QDomNode &destination);

} // namespace QTx
