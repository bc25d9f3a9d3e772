/*
 * Runs tree lookups, the template name splitter, the scan of raw XML text for document type and
 * root name, and the byte streams against small inputs. Tree lookups take a node and go on through
 * its later siblings, so the queries are handed a child and not its parent. The scanners need no
 * tree: they take text with its length, or a path.
 */
#include "HByteStream.h"
#include "HException.h"
#include "TemplateName.h"
#include "XMLDocument.h"
#include "XMLElement.h"
#include "XMLSniffing.h"
#include "XMLTestSupport.h"

#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {
TEST(XMLQueries, FindAndCollect)
{
    XMLDocument document;
    ASSERT_TRUE(document.parse("<r><a n='1'>x<b n='2'/>y</a><b n='3'><a n='4'/></b><a n='5'/></r>"));
    XMLNode *first = document.root->firstChild;
    EXPECT_STREQ(XMLElement::findChild(first, "b")->attribute("n"), "3");
    EXPECT_EQ(XMLElement::findChild(first, "c"), nullptr);
    // The first chain wins when it holds a match: b 3 is a sibling of first, so b 2 in the second
    // chain is not used. In the next call the first chain has no a, and the second supplies a 1.
    EXPECT_STREQ(XMLElement::findChildWithFallback(first, first->firstChild, "b")->attribute("n"), "3");
    EXPECT_STREQ(XMLElement::findChildWithFallback(first->firstChild, first, "a")->attribute("n"), "1");
    // The deep search enters a node's children before going to its next sibling, so it meets b 2
    // inside a 1 ahead of b 3.
    EXPECT_STREQ(XMLElement::findElement(first, "b", true)->attribute("n"), "2");
    EXPECT_STREQ(XMLElement::findElement(first, "b", false)->attribute("n"), "3");
    std::string order;
    for (XMLElement *element : XMLElement::collectElements(first, "a", true))
        order += element->attribute("n");
    EXPECT_EQ(order, "145");
    EXPECT_EQ(XMLElement::collectElements(first, "a", false).size(), 2u);
    // A chain that starts mid-list does not climb out of its parent.
    EXPECT_EQ(XMLElement::collectElements(first->nextSibling, "a", true).size(), 2u);

    XMLDocument withText(true);
    ASSERT_TRUE(withText.parse("<a>x<!--c--><b>no</b>y&amp;</a>"));
    // Only the element's own text is joined: the comment and the text of the nested b are left
    // out, and the entity is decoded.
    EXPECT_EQ(XMLElement::text(withText.root), "xy&");
}

TEST(XMLQueries, SplitTemplateName)
{
    EXPECT_EQ(splitTemplateName("vector<int, alloc<int> >"), QStringList({"vector", "int", " alloc<int> "}));
    EXPECT_TRUE(splitTemplateName("plain").isEmpty());
    // An empty argument is kept before a comma but dropped before the closing bracket. With no
    // closing bracket the last argument is lost, so b is missing from the third result.
    EXPECT_EQ(splitTemplateName("m<,a>"), QStringList({"m", "", "a"}));
    EXPECT_EQ(splitTemplateName("m<a,>"), QStringList({"m", "a"}));
    EXPECT_EQ(splitTemplateName("m<a,b"), QStringList({"m", "a"}));
}

struct SniffCase
{
    const char *text;
    const char *documentType;  // null for none
    const char *rootName;
};

TEST(XMLQueries, Sniffing)
{
    const SniffCase cases[] = {
        {"<?xml version='1.0'?>\n<!DOCTYPE  Map_File>\n<!-- c --><Root a='1'/>", "Map_File", "Root"},
        {"<!-- c --><!DOCTYPE Map><r/>", "Map", "r"},
        {"<?xml version='1.0'?><?style x?>\n<!-- <!DOCTYPE Not> -->\n<!DOCTYPE Real_File><r/>", "Real_File", "r"},
        {"<!-- unterminated <!DOCTYPE X>", nullptr, nullptr},
        {"<!DOCTYPE Map", nullptr, nullptr},
        {"<!DOCTYPE    ", nullptr, nullptr},
        {"<!DOCTYPE >", "", nullptr},
        {"< spaced-name/>", nullptr, "spaced"},
        {"</x>", nullptr, ""},
        {"<abc", nullptr, nullptr},
        {"no markup", nullptr, nullptr},
    };
    for (const SniffCase &c : cases) {
        const char *type = xmlDocumentType(c.text, std::strlen(c.text));
        // The type is still read after this call, so neither function may overwrite the other's
        // result.
        const char *root = xmlRootElementName(c.text, std::strlen(c.text));
        // Null becomes a visible word because std::string cannot be built from it, and so that
        // nothing found stays distinct from an empty name.
        EXPECT_EQ(type ? std::string(type) : "(null)", c.documentType ? c.documentType : "(null)") << c.text;
        EXPECT_EQ(root ? std::string(root) : "(null)", c.rootName ? c.rootName : "(null)") << c.text;
    }
    // An overlong name is cut to 1023 characters, not rejected.
    std::string longName = "<" + std::string(3000, 'n') + "/>";
    EXPECT_EQ(std::strlen(xmlRootElementName(longName.data(), longName.size())), 1023u);

    QTemporaryDir dir;
    QString path = writeTestFile(dir.path(), "f.xml", "<!DOCTYPE Linker_Placement_File>\n<Root/>");
    EXPECT_STREQ(xmlFileDocumentType(path.toLocal8Bit().constData()), "Linker_Placement_File");
    EXPECT_STREQ(xmlFileRootElementName(path.toLocal8Bit().constData()), "Root");
    EXPECT_EQ(xmlFileDocumentType("/nonexistent/f.xml"), nullptr);
    // A licence comment of a few kilobytes before the declaration is looked past.
    QString late = writeTestFile(dir.path(), "late.xml",
                                 "<!--" + std::string(4000, 'c') + "-->\n<!DOCTYPE Late_File>\n<Root/>");
    EXPECT_STREQ(xmlFileDocumentType(late.toLocal8Bit().constData()), "Late_File");
    EXPECT_EQ(xmlFileRootElementName("/nonexistent/f.xml"), nullptr);
}

TEST(XMLQueries, FileByteStream)
{
    HByteStream empty;
    EXPECT_EQ(empty.capacity, 1024);
    EXPECT_EQ(empty.bufferEnd - empty.buffer, 1024);
    EXPECT_EQ(empty.dataEnd, empty.buffer);

    QTemporaryDir dir;
    // The length is given because the text holds a zero byte: 5 + 1 + 8 = 14. Without it the
    // string would end after 5 characters.
    std::string contents("bytes\0and more", 14);
    QString path = writeTestFile(dir.path(), "data.bin", contents);
    HFileInputByteStream stream(path.toStdString());
    EXPECT_EQ(std::string(reinterpret_cast<char *>(stream.buffer), size_t(stream.dataEnd - stream.buffer)), contents);
    EXPECT_EQ(stream.readPosition, stream.buffer);
    EXPECT_EQ(stream.bufferEnd, stream.dataEnd);
    EXPECT_EQ(stream.capacity, 14);
    try {
        HFileInputByteStream missing(dir.path().toStdString() + "/none");
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "can't open file " + dir.path().toStdString() + "/none");
    }
    EXPECT_THROW(HFileInputByteStream(dir.path().toStdString()), HException);  // a folder cannot be read
}
}
