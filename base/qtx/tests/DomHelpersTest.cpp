/*
 * Checks the DOM search, text and copy helpers on short XML texts, and the list and hash helpers
 * at the end. Most searches run on one shared tree whose elements carry ids, so a result is
 * compared as a list of ids in document order. The tree mixes in a comment, a text, nested
 * elements of the same name and a name differing only in case, which a search by name has to pass
 * over.
 */
#include "ContainerHelpers.h"
#include "DomHelpers.h"

#include <QDomDocument>
#include <QRegExp>

#include <gtest/gtest.h>

namespace {

QDomDocument parse(const char *text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(QString(text)));
    return document;
}

QStringList ids(const QList<QDomElement> &elements)
{
    QStringList found;
    for (const QDomElement &element : elements)
        found << element.attribute("id");
    return found;
}

// The root's children named "a" are 1, 3 and 4; 5 lies inside 4 and 6 inside 5, so a search that
// went deeper than one level would show it.
const char *const tree = "<r><!-- c -->text<a id='1' k='x'/><b id='2'/><a id='3'/>"
                         "<a id='4' k=''><a id='5'><c id='6'/></a></a><A id='7' k='x'/></r>";

} // namespace

TEST(DomHelpers, FindChildren)
{
    // The document is a temporary; the element handle keeps its own subtree alive after it.
    const QDomElement root = parse(tree).documentElement();
    EXPECT_EQ(QTx::findChildElement(root, "a").attribute("id"), "1");
    EXPECT_TRUE(QTx::findChildElement(root, "c").isNull());
    EXPECT_TRUE(QTx::findChildElement(root, "").isNull());
    EXPECT_TRUE(QTx::findChildElement(QDomNode(), "a").isNull());
    EXPECT_EQ(QTx::findChildElementWithAttribute(root, "a", "k", "x").attribute("id"), "1");
    // A missing attribute is the empty text.
    EXPECT_EQ(QTx::findChildElementWithAttribute(root, "a", "k", "").attribute("id"), "3");
    EXPECT_TRUE(QTx::findChildElementWithAttribute(root, "a", "k", "X").isNull());
    EXPECT_EQ(ids(QTx::childElements(root, "a")), QStringList({"1", "3", "4"}));
    // The pattern fits "x" on 1, the missing attribute on 3 and the empty one on 4.
    EXPECT_EQ(ids(QTx::childElementsMatching(root, "a", "k", QRegExp("x?"))),
              QStringList({"1", "3", "4"}));
    EXPECT_EQ(ids(QTx::childElementsMatching(root, "a", "id", QRegExp("[13]"))),
              QStringList({"1", "3"}));
    // An empty pattern would be found inside any text, so the empty result shows that the whole
    // value has to match.
    EXPECT_TRUE(QTx::childElementsMatching(root, "a", "id", QRegExp("")).isEmpty());
    // Elements 1 and 3 have no children; only 4 contributes, with 5.
    EXPECT_EQ(ids(QTx::childElementsOfEach(QTx::childElements(root, "a"), "a")),
              QStringList({"5"}));
    EXPECT_TRUE(QTx::childElementsOfEach({}, "a").isEmpty());
}

TEST(DomHelpers, FindAncestor)
{
    const QDomDocument document = parse(tree);
    const QDomElement c = document.elementsByTagName("c").at(0).toElement();
    EXPECT_EQ(QTx::findAncestorElement(c, "a").attribute("id"), "5");
    const QDomElement inner = QTx::findAncestorElement(c, "a");
    // The search starts at the parent: from 5 it gives 4, not 5 itself.
    EXPECT_EQ(QTx::findAncestorElement(inner, "a").attribute("id"), "4");
    EXPECT_EQ(QTx::findAncestorElement(c, "r").tagName(), "r");
    EXPECT_TRUE(QTx::findAncestorElement(c, "c").isNull());
}

TEST(DomHelpers, NodeToStringHoldsOnlyChildren)
{
    const QDomDocument document = parse("<r><x a='1'>t</x><!--c--><y/></r>");
    EXPECT_EQ(QTx::domNodeToString(document.documentElement()),
              "<x a=\"1\">t</x>\n<!--c-->\n<y/>\n");
    EXPECT_EQ(QTx::domNodeToString(document.elementsByTagName("y").at(0)), "");
}

TEST(DomHelpers, CopyChildElementsAppendsDeepCopiesOfElementsOnly)
{
    QDomDocument destinationDocument = parse("<menu><own/></menu>");
    QDomNode destination = destinationDocument.documentElement();
    {
        // A source document that is gone before the copies are read.
        const QDomDocument source = parse("<m>lead<a k='1'>t<b><![CDATA[x]]></b><!--c--></a>tail<c/></m>");
        QTx::copyChildElements(source.documentElement(), destination);
        QDomElement copy = destination.firstChildElement("a");
        // Changing the copy must leave the source's "1" alone, which a shared node would not.
        copy.setAttribute("k", "2");
        EXPECT_EQ(source.documentElement().firstChildElement("a").attribute("k"), "1");
    }
    // The direct texts "lead" and "tail" are left out, but text, CDATA and comment inside the
    // copied element stay.
    EXPECT_EQ(QTx::domNodeToString(destination).toStdString(),
              "<own/>\n<a k=\"2\">t<b><![CDATA[x]]></b>\n<!--c-->\n</a>\n<c/>\n");

    const QDomDocument textOnly = parse("<m>only text</m>");
    QTx::copyChildElements(textOnly.documentElement(), destination);
    EXPECT_EQ(destination.childNodes().count(), 3);

    QDomDocument same = parse("<m><a/>t<b/></m>");
    QDomNode root = same.documentElement();
    // Source and destination are the same node: a walk that also followed the nodes it had just
    // appended would not end.
    QTx::copyChildElements(root, root);
    EXPECT_EQ(QTx::domNodeToString(root).toStdString(), "<a/>t<b/>\n<a/>\n<b/>\n");
}

TEST(ContainerHelpers, SortAndHashKeys)
{
    QStringList list{"a", "B", "b", "aa"};
    QTx::sortDescending(list);
    // Order goes by character code, so "b" and "a" stand above "B", and "aa" above its prefix "a".
    EXPECT_EQ(list, QStringList({"b", "aa", "a", "B"}));
    const QHash<QString, int> hash{{"z", 1}, {"m", 2}, {"a", 3}};
    EXPECT_EQ(QTx::sortedHashKeys(hash), QStringList({"a", "m", "z"}));
    // QHash has no fixed order, so the expected key is taken from the hash's own iterator.
    EXPECT_EQ(QTx::firstHashKey(hash), hash.constBegin().key());
    EXPECT_TRUE(QTx::firstHashKey(QHash<QString, int>()).isNull());
}
