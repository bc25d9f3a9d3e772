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
    EXPECT_EQ(line, 3);
    EXPECT_EQ(column, 0);
    EXPECT_FALSE(setBoundedDomContent(document, QString::fromStdString(deep)));
    QBuffer device;
    device.setData(bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_FALSE(setBoundedDomContent(document, &device));

    // Colour schemes, stored objects, help pages, templates, GUI definitions and key bindings.
    const std::string thrown = "elements nested too deeply line: 3 column: 0";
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
    // Its verdict stands for every fault, so Qt's reader never meets a text it did not check.
    EXPECT_FALSE(checkXmlNesting("<a>\n<b></a>", &message, &line, &column));
    EXPECT_EQ(message, "tagName mismatch");
    EXPECT_EQ(line, 2);
}
