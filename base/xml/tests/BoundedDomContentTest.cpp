/*
 * Checks that XML nested too deeply is refused with the same message by the loaders tried here,
 * and that input within the bound gives the same DOM tree as Qt's own reader. The nested helper
 * builds the deep input, which the first test sends through the bounded loader, several other
 * loaders and XmlPP. The second test pins down the exact limit, how levels are counted and where
 * faults are placed.
 */
#include "BoundedDomContent.h"
#include "DomLoading.h"
#include "HException.h"
#include "PreprocessedDomLoading.h"
#include "SystemMacros.h"
#include "XMLTestSupport.h"
#include "XhtmlDocument.h"
#include "XmlObject.h"
#include "XmlPP.h"

#include <QBuffer>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

namespace {

// Qt's own reader ends the program well before this depth.
std::string nested(int depth, const char *inner = "")
{
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE Deep>\n";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

} // namespace

TEST(BoundedDomContent, DeepXmlIsRefusedByEveryReaderOfOutsideFiles)
{
    QTemporaryDir dir;
    const std::string deep = nested(30000);
    const QString path = writeTestFile(dir.path(), "deep.xml", deep);
    const QByteArray bytes = QByteArray::fromStdString(deep);

    QDomDocument document;
    QString message;
    int line = -1, column = -1;
    EXPECT_FALSE(setBoundedDomContent(document, bytes, &message, &line, &column));
    EXPECT_EQ(message, "elements nested too deeply");
    // The start tag one level past the bound.
    EXPECT_EQ(line, 3);
    // Each start tag is 3 characters, so 1000 of them fill columns 1 to 3000 and tag 1001 starts
    // at 3001.
    EXPECT_EQ(column, 3001);
    EXPECT_FALSE(setBoundedDomContent(document, QString::fromStdString(deep)));
    QBuffer device;
    device.setData(bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_FALSE(setBoundedDomContent(document, &device));

    // Colour schemes, stored objects, help pages, templates, GUI definitions and key bindings.
    const std::string thrown = "elements nested too deeply line: 3 column: 3001";
    EXPECT_EQ(loadError([&] { loadDomDocument(document, path, "Deep"); }), thrown);
    QList<QObject *> objects;
    EXPECT_EQ(loadError([&] {
        XmlObject::readObjectsText(QString::fromStdString(deep), "Deep", nullptr, nullptr, objects, false);
    }),
              thrown);
    EXPECT_NE(loadError([&] { XhtmlDocument().load(path); }).find("elements nested too deeply"), std::string::npos);
    EXPECT_NE(loadError([&] { readPreprocessedXmlFile(path, 0); }).find("elements nested too deeply"),
              std::string::npos);
    SystemMacros macros;
    XmlPP preprocessor(&macros);
    // Cleared so that the text left by the first check cannot satisfy the comparison below.
    message.clear();
    EXPECT_FALSE(preprocessor.loadPreprocessedXML(path, QString(), false, &message, &line, &column));
    EXPECT_EQ(message, "elements nested too deeply");
    EXPECT_FALSE(preprocessor.setContent(QString::fromStdString(deep), false, nullptr, nullptr, nullptr, QString()));
}

TEST(BoundedDomContent, WhatTheBoundedReaderAcceptsQtReadsAsBefore)
{
    const QString text = QStringLiteral("<!-- c -->\n<!DOCTYPE T>\n<t a=\"&amp;\xe9\"><![CDATA[<x>]]> <u>&#x41;</u></t>");
    QDomDocument expected;
    ASSERT_TRUE(expected.setContent(text));
    const QByteArray utf16 = QTextCodec::codecForName("UTF-16")->fromUnicode(text);
    // The same text as UTF-8 without and with a byte order mark and as UTF-16; each must give the
    // tree Qt builds from the string.
    const QByteArray inputs[] = {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), utf16};
    for (const QByteArray &input : inputs) {
        QDomDocument document;
        QString message;
        EXPECT_TRUE(setBoundedDomContent(document, input, &message)) << message.toStdString();
        EXPECT_EQ(document.toString(), expected.toString());
    }

    QString message;
    int line = 0, column = 0, depth = 0;
    EXPECT_TRUE(checkXmlNesting(QByteArray::fromStdString(nested(1000, "text")), &message, &line, &column, &depth));
    EXPECT_EQ(depth, 1000);
    EXPECT_FALSE(checkXmlNesting(QByteArray::fromStdString(nested(1001)), &message, &line, &column));
    // Markup that holds no level, and end tags that do not match, are counted as Qt's reader reads
    // up to its first fault.
    const char *flat[] = {
        "<!DOCTYPE d [<!ENTITY e '<a>]>'> <!-- ' --> <?p <a> ?>]><d><![CDATA[<a>]]><!--<a>--><e x='>'/><f/></d>",
        "<a></b><c></d><e></f>",
    };
    for (const char *text : flat) {
        // The first text has depth 1 because the empty elements e and f add no level inside d, and
        // an a inside an entity value, comment, instruction or CDATA section is no element. In the
        // second, an end tag closes a level even under another name.
        EXPECT_TRUE(checkXmlNesting(text, &message, &line, &column, &depth)) << text;
        EXPECT_EQ(depth, 1) << text;
    }
    // A fault is Qt's to word, whatever the bound.
    QDomDocument document;
    EXPECT_FALSE(setBoundedDomContent(document, QByteArray("<a>\n<b></a>"), &message, &line, &column));
    EXPECT_EQ(message, "tag mismatch");
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 7);
    // Qt's reader reads past an entity it does not know, so the bound holds past it too.
    QByteArray deepAfterEntity = "<b>&undeclared;";
    for (int i = 0; i < 1001; ++i)
        deepAfterEntity += "<a>";
    EXPECT_FALSE(setBoundedDomContent(document, deepAfterEntity, &message, &line, &column));
    EXPECT_EQ(message, "elements nested too deeply");
    // The b and the entity reference take 15 columns, so the first a starts at 16. As b is level
    // 1, 999 more reach 1000, and the next a, at 16 + 2997 = 3013, is refused.
    EXPECT_EQ(column, 16 + 3 * 999);
}
