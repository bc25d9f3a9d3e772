/*
 * Holds the XML checker against the external xmllint tool and against exact messages and positions
 * from Qt's DOM parser, then exercises the checker registry. The first test puts the same texts to
 * both judges, so it needs xmllint on the search path. The options test depends on the order of
 * its calls, because a checker remembers the last non-zero options. The registry is shared by the
 * whole process, so its test measures growth of the list against a size taken on the way.
 */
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
    // waitForFinished() also returns false when the program could not be started, so a missing
    // xmllint is reported as a failure here.
    EXPECT_TRUE(lint.waitForFinished(30000));
    // A crash counts as a refusal, whatever exit code comes with it.
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

QByteArray fileText(const char *path)
{
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}
} // namespace

TEST(XmlSyntaxCheck, VerdictMatchesXmllintBarTheDomParsersLeniencies)
{
    // The DOM parser does not resolve entities against a declaration, does not look for a repeated
    // attribute and takes any character reference: those texts pass here and fail xmllint.
    const struct {
        const char *text;
        bool valid;
        // Whether xmllint gives the same verdict as the valid field: the repeated attribute row
        // holds true and false, so xmllint must refuse a text that passes here.
        bool lintAgrees;
    } cases[] = {
        {"<a/>", true, true},
        {" <a>text</a>\n", true, true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a b='1' c=\"2\"><!-- note --><![CDATA[<x>]]><?pi data?></a>", true, true},
        {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;&amp;&#x41;</a>", true, true},
        {"<a:b/>", true, true},
        {"<a xmlns:p=\"urn:p\"><p:b/></a>", true, true},
        {"<a>caf\xc3\xa9</a>", true, true},
        {"", false, true},
        {"<?xml version=\"1.0\"?>", false, true},
        {"<a><b></a>", false, true},
        {"<a>", false, true},
        {"<a/><b/>", false, true},
        {"x<a/>", false, true},
        {"<a></a>trailing", false, true},
        {"<a x=\"1\" x=\"2\"/>", true, false},
        {"<a b=c/>", false, true},
        {"<a>&undefined;</a>", true, false},
        {"<a>&#0;</a>", true, false},
        {"<a><!-- a -- b --></a>", false, true},
        {"<a>]]></a>", false, true},
        {"<1a/>", false, true},
    };
    CodeSyntaxXMLChecker checker;
    for (const auto &c : cases) {
        const QByteArray bytes(c.text);
        ASSERT_EQ(xmllintAccepts(bytes) == c.valid, c.lintAgrees) << "xmllint's verdict: " << c.text;
        QString message;
        // Only a failed check writes the position, so both are read in the invalid branch alone; a
        // -1 left there means nothing was written.
        int line = -1, column = -1;
        EXPECT_EQ(checker.check(QString::fromUtf8(bytes), &message, &line, &column, 0), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(message, "Valid Syntax") << c.text;
        } else {
            EXPECT_FALSE(message.isEmpty()) << c.text;
            EXPECT_GE(line, 1) << c.text;
            EXPECT_GE(column, 1) << c.text;
        }
    }
    // Real files: the shipped colour schemes, and one broken by cutting it short.
    const QByteArray shipped = fileText(QUENMARK_SOURCE_DIR "/settings/data/color-schemes.xml");
    // No verdict is written down for either text; the checker just has to agree with xmllint on
    // both.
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
    // The parser's own message, line and column.
    const struct {
        const char *text;
        const char *message;
        int line, column;
    } errors[] = {
        {"", "unexpected end of file", 1, 1},
        {"<a><b></a>", "tag mismatch", 1, 10},
        {"<a>\n  <b>\n</a>", "tag mismatch", 3, 4},
        {"<a>\n", "unexpected end of file", 2, 1},
    };
    for (const auto &e : errors) {
        EXPECT_FALSE(checker.check(e.text, &message, &line, &column, 0)) << e.text;
        EXPECT_EQ(message, e.message) << e.text;
        EXPECT_EQ(line, e.line) << e.text;
        EXPECT_EQ(column, e.column) << e.text;
    }
    // Null outputs are allowed.
    EXPECT_FALSE(checker.check("", nullptr, nullptr, nullptr, 0));

    // Namespace processing: on with all four low bits, kept by options 0, off again with options 1.
    // A qualified name without a local part is refused only when names are split at the colon.
    const QString emptyLocalName = "<a:/>";
    EXPECT_TRUE(checker.check(emptyLocalName, nullptr, nullptr, nullptr, 0));
    EXPECT_FALSE(checker.check(emptyLocalName, &message, nullptr, nullptr, 15));
    EXPECT_TRUE(checker.namespaceProcessing());
    EXPECT_FALSE(checker.check(emptyLocalName, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(checker.options(), 15);
    EXPECT_TRUE(checker.check("<a xmlns:p=\"urn:p\"><p:b/></a>", nullptr, nullptr, nullptr, 0));
    EXPECT_TRUE(checker.check(emptyLocalName, nullptr, nullptr, nullptr, 1));
    EXPECT_FALSE(checker.namespaceProcessing());
    // 0x1F & 0xF is 0xF, so bits above the low four do not matter; 7 lacks the bit of value 8,
    // which turns namespace processing off.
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
    // This adds the same static object again, and the new suffix and name below point at it too,
    // so the list keeps its size.
    registerStandardSyntaxCheckers();
    registerSyntaxChecker({"XSD"}, "XML Schema", xml);
    EXPECT_EQ(syntaxCheckers().size(), listed);
    EXPECT_EQ(syntaxCheckers().count(xml), 1);
    EXPECT_EQ(checkerForSuffix("xsd"), xml);
    EXPECT_EQ(checkerForName("XML Schema"), xml);

    // A later registration of a suffix replaces the earlier.
    CodeSyntaxXMLChecker other;
    // A second checker is a new list item, so the size grows by one while the suffix moves over to
    // it.
    registerSyntaxChecker({"svd"}, "SVD", &other);
    EXPECT_EQ(checkerForSuffix("SVD"), &other);
    EXPECT_EQ(syntaxCheckers().size(), listed + 1);
    registerSyntaxChecker({"svd"}, "SVD", xml);
}
