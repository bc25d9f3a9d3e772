/*
 * Maps objects to DOM elements and back: the class name becomes the tag, stored properties become
 * attributes and child objects become nested elements. Writing goes through writeTree, which takes
 * the step for known objects as a parameter, so full and changes-only output share one traversal.
 * Reading goes through objectFromElement, which asks the factory for each object, fills it with
 * readObject and recurses. The text and file functions wrap both directions in a document with an
 * "objects" root.
 */
#include "XmlObject.h"

#include "BoundedDomContent.h"
#include "DomLoading.h"
#include "HException.h"
#include "UnknownObject.h"
#include "VariantText.h"

#include <QDomDocument>
#include <QMetaProperty>
#include <QSaveFile>
#include <QStringList>

#include <cstring>
#include <memory>

namespace XmlObject {

namespace {

// A null filter accepts every object; otherwise the class itself and its subclasses pass.
bool passesFilter(const QObject *object, const char *classFilter)
{
    return object && (!classFilter || object->inherits(classFilter));
}

// Property indexes run from the base class down. If QObject has index 0, A adds two properties and
// B, derived from A, adds more, then the stop class "A" yields 1 and "B" yields 3. A name not
// found in the chain yields 0, so everything is written.
int firstPropertyWritten(const QMetaObject *meta, const char *stopClass)
{
    if (!stopClass)
        return 0;
    for (const QMetaObject *m = meta; m; m = m->superClass()) {
        if (std::strcmp(m->className(), stopClass) == 0)
            return m->propertyOffset();
    }
    return 0;
}

// XML 1.0 has no way to write most control characters, even as references: one of them
// would make the whole file unreadable, so it becomes the replacement character.
QString storableText(QString text)
{
    for (QChar &c : text) {
        const ushort u = c.unicode();
        // Tab, line feed and carriage return are the control characters below 0x20 that XML 1.0
        // allows, so they are kept.
        if ((u < 0x20 && u != 0x09 && u != 0x0a && u != 0x0d) || u == 0xfffe || u == 0xffff)
            c = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// Used both for writing and for comparing with defaults, so two values count as equal when they
// would be stored as the same text.
QString propertyText(const QObject *object, const char *name)
{
    return storableText(variantToText(object->property(name)));
}

QDomElement appendClassElement(QDomDocument &document, QDomNode parent, const QObject *object)
{
    QDomElement element = document.createElement(QLatin1String(object->metaObject()->className()));
    // The handle returned shares its node with the tree, so attributes set after the append still
    // end up in the document.
    parent.appendChild(element);
    return element;
}

// The property's current value only supplies the target type. For an int property the text "12"
// becomes the number 12.
QVariant valueFromText(const QString &text, const QVariant &current)
{
    switch (current.userType()) {
    case QMetaType::Bool:
        // The match is exact: "True" and "1" both read as false.
        return text == QLatin1String("true");
    case QMetaType::QStringList:
        // Splitting an empty string would give a list with one empty entry, so an empty list is
        // returned explicitly.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    default: {
        QVariant value(text);
        value.convert(current.userType());
        return value;
    }
    }
}

using WriteOne = std::function<bool(QDomDocument &, QDomNode, const QObject *)>;

// A document with the type and an "objects" root holding each object; false when one
// of them cannot be written.
bool objectsDocument(QDomDocument &document, const QString &documentType,
                     const QList<QObject *> &objects, const WriteOne &writeOne)
{
    document = QDomDocument(documentType);
    QDomElement root = document.createElement(QStringLiteral("objects"));
    document.appendChild(root);
    for (const QObject *object : objects) {
        // Stops at the first object that cannot be written and leaves the document partly filled;
        // callers use it only when the result is true.
        if (!writeOne(document, root, object))
            return false;
    }
    return true;
}

// Written whole or not at all, so a failed save keeps the previous file.
void writeTextFile(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw HException("Cannot open " + path.toLocal8Bit().toStdString() + " for writing");
    const QByteArray bytes = text.toUtf8();
    // A short write throws before commit, and a QSaveFile destroyed without commit discards its
    // temporary data.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw HException("Cannot write " + path.toLocal8Bit().toStdString());
}

bool writeObjectsDocumentFile(const QString &path, const QString &documentType,
                              const QList<QObject *> &objects, const WriteOne &writeOne)
{
    QDomDocument document;
    // The document is complete before the file is opened, so a rejected object leaves the disk
    // untouched.
    if (!objectsDocument(document, documentType, objects, writeOne))
        return false;
    writeTextFile(path, document.toString(1));
    return true;
}

void readObjectElements(QDomDocument &document, const Factory &factory, QObject *parent,
                        QList<QObject *> &list, bool strict)
{
    // Under any other root name this is a null element, the loop does not run and the list stays
    // as it was, without an error.
    const QDomElement root = document.firstChildElement(QStringLiteral("objects"));
    for (QDomElement element = root.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement())
        appendObjectFromElement(document, element, factory, parent, list, strict);
}

// Writes the object itself (an unknown one as it was read) and then its children.
template <typename WriteKnown>
bool writeTree(QDomDocument &document, QDomNode parent, const QObject *object,
               const char *classFilter, WriteKnown writeKnown)
{
    if (!passesFilter(object, classFilter))
        return false;
    QDomElement element;
    // Either branch has to set `element`, because the children are attached to it.
    if (const auto *unknown = qobject_cast<const UnknownObject *>(object))
        unknown->write(document, parent, element);
    else
        writeKnown(parent, object, element);
    // The results of children are ignored: one that fails the filter is left out with its whole
    // subtree, even if a grandchild would pass, and the parent still counts as written.
    for (const QObject *child : object->children())
        writeTree(document, element, child, classFilter, writeKnown);
    return true;
}

} // namespace

bool writeObject(QDomDocument &document, QDomNode parent, const QObject *object,
                 QDomElement &element, const char *stopClass)
{
    const QMetaObject *meta = object->metaObject();
    element = appendClassElement(document, parent, object);
    for (int i = firstPropertyWritten(meta, stopClass); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Properties declared as not stored are left out here, and readObject applies the same
        // test.
        if (property.isStored(object))
            element.setAttribute(QLatin1String(property.name()), propertyText(object, property.name()));
    }
    return true;
}

bool readObject(const QDomElement &element, QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    if (element.tagName() != QLatin1String(meta->className()))
        return false;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QLatin1String(property.name());
        // A missing attribute leaves the property at its present value. This is what lets files
        // with only the changed properties be read back: the rest keep what the factory gave the
        // object.
        if (!property.isStored(object) || !element.hasAttribute(name))
            continue;
        property.write(object, valueFromText(element.attribute(name), property.read(object)));
    }
    return true;
}

bool writeObjectTree(QDomDocument &document, QDomNode parent, const QObject *object,
                     const char *classFilter)
{
    return writeTree(document, parent, object, classFilter,
                     [&document](QDomNode into, const QObject *known, QDomElement &element) {
                         // No stop class is passed, so inherited properties such as objectName are
                         // written too.
                         writeObject(document, into, known, element);
                     });
}

bool writeObjectTreeChanges(QDomDocument &document, QDomNode parent, const QObject *object,
                            const Factory &factory, const char *classFilter)
{
    auto writeChanges = [&document, &factory](QDomNode into, const QObject *known,
                                              QDomElement &element) {
        const QMetaObject *meta = known->metaObject();
        // A fresh object of the same class supplies the defaults. It gets no parent, so it never
        // joins a tree, and the unique_ptr deletes it once this object is written.
        const std::unique_ptr<QObject> defaults(factory ? factory(meta->className(), nullptr)
                                                        : nullptr);
        // Without a factory, or for a class it does not know, there is nothing to compare with, so
        // all stored properties are written.
        if (!defaults) {
            writeObject(document, into, known, element);
            return;
        }
        element = appendClassElement(document, into, known);
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.isStored(known))
                continue;
            const QString text = propertyText(known, property.name());
            // With a default width of 10, an object of width 10 gets no attribute and one of width
            // 12 gets width="12". Reading back gives the same object only while the factory's
            // defaults stay the same; changing a default changes what older files mean.
            if (text != propertyText(defaults.get(), property.name()))
                element.setAttribute(QLatin1String(property.name()), text);
        }
    };
    return writeTree(document, parent, object, classFilter, writeChanges);
}

bool objectsToText(QString &text, const QString &documentType, const QList<QObject *> &objects,
                   const char *classFilter)
{
    QDomDocument document;
    const bool written = objectsDocument(
        document, documentType, objects,
        [classFilter](QDomDocument &d, QDomNode root, const QObject *object) {
            return writeObjectTree(d, root, object, classFilter);
        });
    // The caller's text is replaced only on success.
    if (written)
        text = document.toString(1);
    return written;
}

bool writeObjectsFile(const QString &path, const QString &documentType,
                      const QList<QObject *> &objects, const char *classFilter)
{
    return writeObjectsDocumentFile(
        path, documentType, objects,
        [classFilter](QDomDocument &d, QDomNode root, const QObject *object) {
            return writeObjectTree(d, root, object, classFilter);
        });
}

bool writeObjectsFileChanges(const QString &path, const QString &documentType,
                             const QList<QObject *> &objects, const Factory &factory,
                             const char *classFilter)
{
    // The lambda holds the factory by reference, which is enough because it runs before this call
    // returns.
    return writeObjectsDocumentFile(
        path, documentType, objects,
        [&factory, classFilter](QDomDocument &d, QDomNode root, const QObject *object) {
            return writeObjectTreeChanges(d, root, object, factory, classFilter);
        });
}

// Builds one object and its descendants, parent first, so that each child can be created with its
// real parent. For <A><B/></A> the factory makes A under `parent`, then B under A. Without a
// factory the result is null even when not strict.
QObject *objectFromElement(QDomDocument &document, const QDomElement &element, QObject *parent,
                           const Factory &factory, bool strict)
{
    if (!factory)
        return nullptr;
    QObject *object = factory(element.tagName().toLatin1().constData(), parent);
    if (object) {
        readObject(element, object);
    } else if (strict) {
        // Returning before the child loop drops the subtree as well; the caller goes on with the
        // next sibling.
        return nullptr;
    } else {
        // The placeholder keeps the tag name and attributes, so writeTree can write the element
        // out again although its class is not known.
        auto *unknown = new UnknownObject(element.tagName(), parent);
        unknown->setAttributesFromElement(element);
        object = unknown;
    }
    // Only elements: a comment or text read as an element would come back as an element
    // without a name, which no XML reader accepts.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        objectFromElement(document, child, object, factory, strict);
    return object;
}

bool appendObjectFromElement(QDomDocument &document, const QDomElement &element,
                             const Factory &factory, QObject *parent, QList<QObject *> &list,
                             bool strict)
{
    // Only the object for this element is listed; its descendants are reached through children().
    // A skipped element adds nothing and still returns true.
    if (QObject *object = objectFromElement(document, element, parent, factory, strict))
        list.append(object);
    return true;
}

// The document type argument is not compared with the text; only the file version passes it on to
// the loader.
bool readObjectsText(const QString &text, const QString &, const Factory &factory,
                     QObject *parent, QList<QObject *> &list, bool strict)
{
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    // Parsing finishes before any object is created, so a syntax error leaves `parent` and the
    // list untouched.
    if (!setBoundedDomContent(document, text, &message, &line, &column))
        throw HException(message.toLocal8Bit().toStdString(), line, column);
    readObjectElements(document, factory, parent, list, strict);
    return true;
}

bool readObjectsFile(const QString &path, const QString &documentType, const Factory &factory,
                     QObject *parent, QList<QObject *> &list, bool strict)
{
    QDomDocument document;
    // Loading comes first and throws on failure, so no objects are made from a file that was
    // refused.
    loadDomDocument(document, path, documentType);
    readObjectElements(document, factory, parent, list, strict);
    return true;
}

QString elementTitle(const QDomNode &node)
{
    // Text inside nested elements is included: <title>a<b>c</b></title> gives "ac".
    return node.firstChildElement(QStringLiteral("title")).text();
}

} // namespace XmlObject
