#include <editor/syntax/CodeSyntaxXMLChecker.h>
#include <editor/syntax/SyntaxCheckers.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// xmllint's verdict on the same bytes.
bool xmllintAccepts(const QByteArray &text)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("checked.xml"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QProcess lint;
    lint.start("xmllint", {"--noout", "--nonet", file.fileName()});
    EXPECT_TRUE(lint.waitForFinished(30000));
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

QByteArray fileText(const char *path)
{
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}
} // namespace

TEST(XmlSyntaxCheck, VerdictMatchesXmllint)
{
    const struct {
        const char *text;
        bool valid;
    } cases[] = {
        {"<a/>", true},
        {" <a>text</a>\n", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a b='1' c=\"2\"><!-- note --><![CDATA[<x>]]><?pi data?></a>", true},
        {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;&amp;&#x41;</a>", true},
        {"<a:b/>", true},
        {"<a xmlns:p=\"urn:p\"><p:b/></a>", true},
        {"<a>caf\xc3\xa9</a>", true},
        {"", false},
        {"<?xml version=\"1.0\"?>", false},
        {"<a><b></a>", false},
        {"<a>", false},
        {"<a/><b/>", false},
        {"x<a/>", false},
        {"<a></a>trailing", false},
        {"<a x=\"1\" x=\"2\"/>", false},
        {"<a b=c/>", false},
        {"<a>&undefined;</a>", false},
        {"<a>&#0;</a>", false},
        {"<a><!-- a -- b --></a>", false},
        {"<a>]]></a>", false},
        {"<1a/>", false},
    };
    CodeSyntaxXMLChecker checker;
    for (const auto &c : cases) {
        const QByteArray bytes(c.text);
        ASSERT_EQ(xmllintAccepts(bytes), c.valid) << "table entry disagrees with xmllint: " << c.text;
        QString message;
        int line = -1, column = -1;
        EXPECT_EQ(checker.check(QString::fromUtf8(bytes), &message, &line, &column, 0), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(message, "Valid Syntax") << c.text;
        } else {
            EXPECT_FALSE(message.isEmpty()) << c.text;
            EXPECT_GE(line, 1) << c.text;
            EXPECT_GE(column, 1) << "columns count from 1: " << c.text;
        }
    }
    // Real files: the shipped colour schemes, and one broken by cutting it short.
    const QByteArray shipped = fileText(QUENMARK_SOURCE_DIR "/settings/data/color-schemes.xml");
    for (const QByteArray &text : {shipped, shipped.left(shipped.size() / 2)})
        EXPECT_EQ(checker.check(QString::fromUtf8(text), nullptr, nullptr, nullptr, 0), xmllintAccepts(text));
}

TEST(XmlSyntaxCheck, PositionAndOptions)
{
    CodeSyntaxXMLChecker checker;
    EXPECT_EQ(checker.options(), 0);
    EXPECT_FALSE(checker.namespaceProcessing());
    QString message;
    int line = 0, column = 0;
    EXPECT_FALSE(checker.check("<a>\n  <b>\n</a>", &message, &line, &column, 0));
    EXPECT_EQ(line, 3);
    EXPECT_GT(column, 0);
    EXPECT_FALSE(checker.check("<a><b></a>", &message, &line, &column, 0));
    EXPECT_EQ(line, 1);
    // Null outputs are allowed.
    EXPECT_FALSE(checker.check("", nullptr, nullptr, nullptr, 0));

    // Namespace processing: on with all four low bits, kept by options 0, off again with options 1.
    const QString undeclaredPrefix = "<a:b/>";
    EXPECT_TRUE(checker.check(undeclaredPrefix, nullptr, nullptr, nullptr, 0));
    EXPECT_FALSE(checker.check(undeclaredPrefix, &message, nullptr, nullptr, 15));
    EXPECT_TRUE(checker.namespaceProcessing());
    EXPECT_FALSE(checker.check(undeclaredPrefix, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(checker.options(), 15);
    EXPECT_TRUE(checker.check("<a xmlns:p=\"urn:p\"><p:b/></a>", nullptr, nullptr, nullptr, 0));
    EXPECT_TRUE(checker.check(undeclaredPrefix, nullptr, nullptr, nullptr, 1));
    EXPECT_FALSE(checker.namespaceProcessing());
    EXPECT_TRUE(checker.setOptions(0x1F));
    EXPECT_FALSE(checker.setOptions(7));
}

TEST(XmlSyntaxCheck, Registry)
{
    registerStandardSyntaxCheckers();
    CodeSyntaxChecker *xml = checkerForSuffix("xml");
    ASSERT_NE(xml, nullptr);
    for (const char *suffix : {"XML", "xsl", "fo", "htm", "HTML", "svd", "duz", "dus", "olnproject", "olnProject"})
        EXPECT_EQ(checkerForSuffix(suffix), xml) << suffix;
    EXPECT_EQ(checkerForSuffix("c"), nullptr);
    EXPECT_EQ(checkerForSuffix(""), nullptr);
    EXPECT_EQ(checkerForName("&XML"), xml);
    const int listed = syntaxCheckers().size();
    registerStandardSyntaxCheckers();
    registerSyntaxChecker({"XSD"}, "XML Schema", xml);
    EXPECT_EQ(syntaxCheckers().size(), listed);
    EXPECT_EQ(syntaxCheckers().count(xml), 1);
    EXPECT_EQ(checkerForSuffix("xsd"), xml);
    EXPECT_EQ(checkerForName("XML Schema"), xml);

    // A later registration of a suffix replaces the earlier.
    CodeSyntaxXMLChecker other;
    registerSyntaxChecker({"svd"}, "SVD", &other);
    EXPECT_EQ(checkerForSuffix("SVD"), &other);
    EXPECT_EQ(syntaxCheckers().size(), listed + 1);
    registerSyntaxChecker({"svd"}, "SVD", xml);
}
