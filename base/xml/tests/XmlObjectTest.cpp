/*
 * Checks how QObjects are turned into XML elements and back through their Qt properties. The class
 * name becomes the tag, stored properties become attributes and child objects become nested
 * elements. On reading, a factory function turns tags into objects, and the caller's parent object
 * owns the results. The tests cover whole objects, changes against defaults, unknown classes,
 * class filters, files and error messages, using two small classes defined here.
 */
#include "HException.h"
#include "UnknownObject.h"
#include "XmlObject.h"
#include "XMLTestSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

// Offers one property for each kind of value the tests convert: text, number, flag and list, plus
// one marked as not stored. Since Q_OBJECT is used in a source file, the moc output has to be
// included at the end of it.
class Bookmark : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString file MEMBER file)
    Q_PROPERTY(int line MEMBER line)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(QStringList tags MEMBER tags)
    Q_PROPERTY(QString cache MEMBER cache STORED false)

public:
    explicit Bookmark(QObject *parent = nullptr) : QObject(parent) {}
    QString file;
    // The defaults here and below matter: the test for changes expects a line of 1 to be left out
    // and enabled=false to be written.
    int line = 1;
    bool enabled = true;
    QStringList tags;
    // Being STORED false, it is missing from written elements, and a cache attribute in the input
    // is ignored.
    QString cache;
};

// Adds one property below Bookmark, so that stop classes and class filters have an inheritance
// chain to work on.
class FlagBookmark : public Bookmark
{
    Q_OBJECT
    Q_PROPERTY(QString colour MEMBER colour)

public:
    using Bookmark::Bookmark;
    QString colour = "red";
};

namespace {

// The factory handed to the readers and to the writers of changes. Names must match exactly; null
// means the class is unknown, which leads to an UnknownObject or, in strict reading, to a skipped
// element.
QObject *makeObject(const char *className, QObject *parent)
{
    if (std::strcmp(className, "Bookmark") == 0)
        return new Bookmark(parent);
    if (std::strcmp(className, "FlagBookmark") == 0)
        return new FlagBookmark(parent);
    return nullptr;
}

// The attributes of an element as "name=value" in document order.
QStringList attributesOf(const QDomElement &element)
{
    QStringList texts;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        texts << attributes.item(i).nodeName() + "=" + attributes.item(i).nodeValue();
    // QDomNamedNodeMap keeps no dependable order, so the texts are sorted. Expected lists must be
    // in sorted order too.
    texts.sort();
    return texts;
}

// The document is passed twice, as the maker of nodes and as the parent to append to. The returned
// element is a counted handle, so it outlives the local document.
QDomElement written(const QObject &object, const char *stopClass)
{
    QDomDocument document("Test");
    QDomElement element;
    EXPECT_TRUE(XmlObject::writeObject(document, document, &object, element, stopClass));
    return element;
}

QDomElement parseElement(const QString &text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text));
    return document.documentElement();
}

} // namespace

TEST(XmlObject, WritesStoredPropertiesFromStopClass)
{
    FlagBookmark bookmark;
    bookmark.setObjectName("b1");
    bookmark.file = "main.c";
    // List entries are joined by line breaks, so the empty middle entry shows up as two breaks in
    // a row.
    bookmark.tags = QStringList{"a", "", "b"};
    const QStringList own{"colour=red"};
    const QStringList fromBookmark{"colour=red", "enabled=true", "file=main.c", "line=1",
                                   "tags=a\n\nb"};
    QStringList all = QStringList(fromBookmark) << "objectName=b1";
    all.sort();
    EXPECT_EQ(written(bookmark, nullptr).tagName(), "FlagBookmark");
    EXPECT_EQ(attributesOf(written(bookmark, nullptr)), all);
    // Properties are written from the named class down to the object's own class. Starting at
    // Bookmark leaves out objectName, which belongs to QObject, and starting at FlagBookmark
    // leaves only colour.
    EXPECT_EQ(attributesOf(written(bookmark, "Bookmark")), fromBookmark);
    EXPECT_EQ(attributesOf(written(bookmark, "FlagBookmark")), own);
    // A class outside the inheritance chain acts like no stop class at all.
    EXPECT_EQ(attributesOf(written(bookmark, "QWidget")), attributesOf(written(bookmark, nullptr)));
}

TEST(XmlObject, ReadsPropertiesByType)
{
    Bookmark bookmark;
    // The tag must equal the object's class name; a derived class name is refused and the object
    // stays as it was.
    EXPECT_FALSE(XmlObject::readObject(parseElement("<FlagBookmark file='x'/>"), &bookmark));
    EXPECT_TRUE(bookmark.file.isEmpty());

    // Only the exact word true switches the flag on. An empty tags attribute gives an empty list,
    // not a list with one empty entry. The line breaks are character references because a parser
    // turns raw ones in attributes into spaces.
    const struct { const char *element; bool enabled; int tags; } cases[] = {
        {"<Bookmark enabled='true' tags='a&#10;&#10;b'/>", true, 3},
        {"<Bookmark enabled='True' tags=''/>", false, 0},
        {"<Bookmark enabled='1' tags='one'/>", false, 1},
    };
    for (const auto &c : cases) {
        // Old entries show that reading replaces the list and does not add to it.
        bookmark.tags = QStringList{"old", "old"};
        EXPECT_TRUE(XmlObject::readObject(parseElement(c.element), &bookmark));
        EXPECT_EQ(bookmark.enabled, c.enabled) << c.element;
        EXPECT_EQ(bookmark.tags.size(), c.tags) << c.element;
    }
    EXPECT_EQ(bookmark.tags, QStringList{"one"});

    bookmark.line = 7;
    EXPECT_TRUE(XmlObject::readObject(parseElement("<Bookmark file='f.c' cache='c'/>"), &bookmark));
    EXPECT_EQ(bookmark.file, "f.c");
    // A property without an attribute keeps its value, so 7 is still there.
    EXPECT_EQ(bookmark.line, 7);
    EXPECT_TRUE(bookmark.cache.isEmpty());
    EXPECT_TRUE(XmlObject::readObject(parseElement("<Bookmark line='42'/>"), &bookmark));
    EXPECT_EQ(bookmark.line, 42);
}

TEST(XmlObject, UnknownElementsRoundTripOrAreSkippedWhenStrict)
{
    const QString text = "<!DOCTYPE Session><objects><!-- kept by hand -->"
                         "<Mystery z='1' a='2'><Bookmark file='in.c'/><Other/></Mystery>"
                         "<Bookmark file='top.c'/></objects>";
    // As parent of the objects read below, it frees them when the test ends.
    QObject owner;
    QList<QObject *> objects;
    EXPECT_TRUE(XmlObject::readObjectsText(text, "Session", makeObject, &owner, objects, false));
    ASSERT_EQ(objects.size(), 2);
    auto *unknown = qobject_cast<XmlObject::UnknownObject *>(objects[0]);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->objectName(), "UnknownObject");
    EXPECT_EQ(unknown->tagName, "Mystery");
    EXPECT_EQ(unknown->attribute("a"), "2");
    // A missing attribute gives a null string, which can be told apart from an empty one.
    EXPECT_TRUE(unknown->attribute("b").isNull());
    // Known classes are still created inside an unknown element, so the first child is a real
    // Bookmark.
    ASSERT_EQ(unknown->children().size(), 2);
    EXPECT_EQ(qobject_cast<Bookmark *>(unknown->children()[0])->file, "in.c");
    EXPECT_EQ(objects[1]->parent(), &owner);

    QString again;
    EXPECT_TRUE(XmlObject::objectsToText(again, "Session", objects));
    const QDomElement mystery = parseElement(again).firstChildElement();
    EXPECT_EQ(mystery.tagName(), "Mystery");
    EXPECT_EQ(attributesOf(mystery), QStringList({"a=2", "z=1"}));
    EXPECT_EQ(mystery.firstChildElement().tagName(), "Bookmark");
    EXPECT_EQ(mystery.lastChildElement().tagName(), "Other");
    // Mystery follows the root directly, which shows that the XML comment is not carried over.
    EXPECT_TRUE(again.startsWith("<!DOCTYPE Session>\n<objects>\n <Mystery"));

    QList<QObject *> strict;
    // Strict reading skips Mystery with everything in it, including the Bookmark for in.c, yet
    // still reports success.
    EXPECT_TRUE(XmlObject::readObjectsText(text, "Session", makeObject, &owner, strict, true));
    ASSERT_EQ(strict.size(), 1);
    EXPECT_EQ(qobject_cast<Bookmark *>(strict[0])->file, "top.c");
}

TEST(XmlObject, WritesOnlyChangesAgainstDefaults)
{
    Bookmark bookmark;
    bookmark.file = "main.c";
    bookmark.enabled = false;
    // The child has only default values. It must still appear as an element without attributes, or
    // the tree would lose an object.
    new FlagBookmark(&bookmark);
    QDomDocument document("Test");
    EXPECT_TRUE(XmlObject::writeObjectTreeChanges(document, document, &bookmark, makeObject));
    const QDomElement element = document.documentElement();
    EXPECT_EQ(attributesOf(element), QStringList({"enabled=false", "file=main.c"}));
    EXPECT_EQ(element.firstChildElement().tagName(), "FlagBookmark");
    EXPECT_TRUE(element.firstChildElement().attributes().isEmpty());

    // A fresh object fills the gaps: line was not written, so it keeps its default of 1.
    Bookmark reread;
    EXPECT_TRUE(XmlObject::readObject(element, &reread));
    EXPECT_EQ(reread.file, bookmark.file);
    EXPECT_EQ(reread.enabled, bookmark.enabled);
    EXPECT_EQ(reread.line, bookmark.line);
}

TEST(XmlObject, ClassFilterAndNullObjects)
{
    Bookmark bookmark;
    QObject plain;
    QString text = "unchanged";
    // A null object or one outside the class filter makes the whole call fail, and the output text
    // is left alone.
    EXPECT_FALSE(XmlObject::objectsToText(text, "T", {&bookmark, nullptr}));
    EXPECT_FALSE(XmlObject::objectsToText(text, "T", {&plain}, "Bookmark"));
    EXPECT_EQ(text, "unchanged");
    // Nested objects are treated differently from listed ones: this plain child is dropped without
    // failing the call, so one child element remains.
    new QObject(&bookmark);
    new FlagBookmark(&bookmark);
    EXPECT_TRUE(XmlObject::objectsToText(text, "T", {&bookmark}, "Bookmark"));
    const QDomElement element = parseElement(text).firstChildElement();
    EXPECT_EQ(element.childNodes().count(), 1);
    EXPECT_EQ(element.firstChildElement().tagName(), "FlagBookmark");
}

TEST(XmlObject, ObjectsFilesRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bookmarks.xml");
    Bookmark first;
    // Mixes two-byte and three-byte UTF-8 characters with markup characters and quotes, so both
    // encoding and escaping are tested.
    first.file = QString::fromUtf8("caf\xc3\xa9 \xe4\xb8\xad <&> \"q\".c");
    first.tags = QStringList{"x", "", "y"};
    FlagBookmark second;
    second.colour = "blue";
    EXPECT_TRUE(XmlObject::writeObjectsFile(path, "Bookmarks", {&first, &second}));
    EXPECT_TRUE(xmllintAccepts(path));

    QObject owner;
    QList<QObject *> objects;
    EXPECT_TRUE(XmlObject::readObjectsFile(path, "Bookmarks", makeObject, &owner, objects, true));
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(qobject_cast<Bookmark *>(objects[0])->file, first.file);
    EXPECT_EQ(qobject_cast<Bookmark *>(objects[0])->tags, first.tags);
    EXPECT_EQ(qobject_cast<FlagBookmark *>(objects[1])->colour, "blue");

    const QString changes = dir.filePath("changes.xml");
    EXPECT_TRUE(XmlObject::writeObjectsFileChanges(changes, "Bookmarks", {&second}, makeObject));
    EXPECT_TRUE(xmllintAccepts(changes));

    // Characters that XML cannot hold must not make the file unreadable.
    const QString controls = dir.filePath("controls.xml");
    Bookmark odd;
    // XML 1.0 allows neither of these two control characters, but it does allow the tab. Each
    // forbidden one comes back as U+FFFD, so the text keeps its length.
    odd.file = QString("a") + QChar(0x01) + "b" + QChar(0x0c) + "c\td";
    EXPECT_TRUE(XmlObject::writeObjectsFile(controls, "Bookmarks", {&odd}));
    EXPECT_TRUE(xmllintAccepts(controls));
    // A separate list is used because reading appends to the list it is given.
    QList<QObject *> reread;
    EXPECT_TRUE(XmlObject::readObjectsFile(controls, "Bookmarks", makeObject, &owner, reread, true));
    ASSERT_EQ(reread.size(), 1);
    EXPECT_EQ(qobject_cast<Bookmark *>(reread[0])->file,
              QString("a") + QChar(0xfffd) + "b" + QChar(0xfffd) + "c\td");

    QFile file(changes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the exact bytes: one space of indentation, and only the colour, since blue differs
    // from the default red.
    EXPECT_EQ(file.readAll(), "<!DOCTYPE Bookmarks>\n<objects>\n <FlagBookmark colour=\"blue\"/>\n</objects>\n");

    // A list that cannot be written leaves the file as it was.
    EXPECT_FALSE(XmlObject::writeObjectsFile(changes, "Bookmarks", {&first, nullptr}));
    EXPECT_TRUE(XmlObject::readObjectsFile(changes, "Bookmarks", makeObject, &owner, objects, true));
    // Two objects from the first read plus the one FlagBookmark still in the file.
    EXPECT_EQ(objects.size(), 3);
}

TEST(XmlObject, ReportsFileAndParseErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("objects.xml");
    Bookmark bookmark;
    ASSERT_TRUE(XmlObject::writeObjectsFile(path, "Bookmarks", {&bookmark}));
    QList<QObject *> objects;
    // Turns the outcome into text, so that a call that fails to throw shows up as a mismatch.
    const auto message = [&](const std::function<void()> &call) {
        try {
            call();
        } catch (const HException &e) {
            return e.message;
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { XmlObject::readObjectsFile(path, "Session", makeObject, nullptr, objects, false); }),
              "Cannot load " + path.toStdString() + ".<p>The document is not of type Session.");
    // The folder does not exist either, so opening for writing fails as well as opening for
    // reading.
    const QString missing = dir.filePath("missing/objects.xml");
    EXPECT_EQ(message([&] { XmlObject::readObjectsFile(missing, "S", makeObject, nullptr, objects, false); }),
              "Cannot open " + missing.toStdString() + " for reading");
    EXPECT_EQ(message([&] { XmlObject::writeObjectsFile(missing, "S", {&bookmark}); }),
              "Cannot open " + missing.toStdString() + " for writing");
    // The text ends after the three characters of the second line, hence column 4. It has no
    // document type either, but the parse error is the one reported.
    EXPECT_EQ(message([&] { XmlObject::readObjectsText("<objects>\n<a>", "S", makeObject, nullptr, objects, false); }),
              "unexpected end of file line: 2 column: 4");
    // None of the failed reads may leave an object in the list.
    EXPECT_TRUE(objects.isEmpty());
}

#include "XmlObjectTest.moc"
