/*
 * Exercises a template document: a template file is loaded, a page text becomes the working
 * document, and instantiate() builds a new working document from the template. Import elements are
 * filled with matches found in the page or in the template itself, macro elements from the macro
 * table. The page and the macros must be set before instantiate(), which takes its content from
 * them. Further cases search the working document and write it out as ASCII HTML.
 */
#include "HException.h"
#include "HtmlOutput.h"
#include "TemplateDocument.h"
#include "XMLTestSupport.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TemplateDocumentTest : public ::testing::Test
{
protected:
    QString file(const QString &name, const std::string &text)
    {
        return writeTestFile(dir.path(), name, text);
    }

    QString working() const { return templates.document().toString(-1); }

    // googletest builds a new fixture for each test, so files, macros and documents do not carry
    // over, and the folder is deleted together with the fixture.
    QTemporaryDir dir;
    TemplateDocument templates;
};

// Offline, the HTML DTD is not read, so xmllint mentions "&nbsp;" but accepts the file.
bool xmllintAcceptsOffline(const QString &path)
{
    QProcess lint;
    lint.start("xmllint", {"--noout", "--nonet", path});
    // A program that does not start or runs for more than a minute gives false, and the exit code
    // has a meaning only after a normal exit.
    return lint.waitForFinished(60000) && lint.exitStatus() == QProcess::NormalExit &&
           lint.exitCode() == 0;
}

} // namespace

TEST_F(TemplateDocumentTest, StartsWithDateMacrosAndNoDocuments)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(templates.macros.value("Day"), QString::number(today.day()));
    EXPECT_EQ(templates.macros.value("Year"), QString::number(today.year()));
    EXPECT_FALSE(templates.macros.value("Month").isEmpty());
    EXPECT_FALSE(templates.hasTemplate());
    EXPECT_TRUE(templates.document().isNull());
    EXPECT_FALSE(templates.templateModified().isValid());
    try {
        templates.instantiate();
        FAIL() << "instantiated without a template";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "no template file loaded");
    }
}

TEST_F(TemplateDocumentTest, InstantiatesImportsAndMacros)
{
    // The title and main imports bring the children of their match, while nav, with
    // import_root='yes', brings the div itself. The missing import has no match and leaves
    // nothing. The local one finds its div in the template, where only the content L remains of
    // it.
    templates.loadTemplate(file("template.xml",
        "<html><head><import element_type='title'/></head><body>"
        "<import element_type='div' attribute_name='id' attribute_value='main'/>"
        "<import element_type='div' attribute_name='id' attribute_value='nav' import_root='yes'/>"
        "<import element_type='missing'/>"
        "<p>(c) <macro name='Year'/> <macro name='Who'/><macro name='unknown'/></p>"
        "<div id='local'>L</div><import element_type='div' attribute_name='id' attribute_value='local'/>"
        "</body></html>"));
    EXPECT_TRUE(templates.hasTemplate());
    EXPECT_TRUE(templates.templateModified().isValid());
    templates.setDocumentText("<page><title>T<b>1</b></title><div id='nav'>N</div>"
                              "<div id='main'>M<i/></div></page>", 0);
    templates.setMacro("Who", "me");
    // The second value replaces the first, so the result says "us"; the macro named unknown has no
    // value and vanishes.
    templates.setMacro("Who", "us");
    templates.instantiate();
    const QString year = templates.macros.value("Year");
    EXPECT_EQ(working(), "<html><head>T<b>1</b></head><body>M<i/><div id=\"nav\">N</div>"
                         "<p>(c) " + year + " us</p>L</body></html>");
    // Only the children of title were brought over, so the result has no title element to read.
    EXPECT_EQ(templates.title(), "");
    // The template itself is untouched and can be instantiated again.
    EXPECT_EQ(templates.templateDocument().elementsByTagName("import").count(), 5);
}

TEST_F(TemplateDocumentTest, FindsElementsInDocumentOrder)
{
    templates.setDocumentText("<a><b k='1'><c k='2'/></b><c k='3'/><title>x<i>y</i></title></a>", 0);
    // An empty value accepts whatever k holds, and the nested c precedes the sibling of its parent
    // in document order.
    EXPECT_EQ(templates.findElement("c", "k", "").toElement().attribute("k"), "2");
    EXPECT_EQ(templates.findElement("c", "k", "3").toElement().attribute("k"), "3");
    EXPECT_TRUE(templates.findElement("c", "k", "4").isNull());
    // The text of nested elements is joined in: x, then the y inside i.
    EXPECT_EQ(templates.title(), "xy");
    // From a node: its descendants, then its following siblings, never its parent's.
    QDomNode found;
    // With an empty attribute name the tag alone decides.
    const QDomNode b = templates.findElement("b", "", "");
    EXPECT_TRUE(findDomElement(b.firstChild(), "c", "k", "", found));
    EXPECT_FALSE(findDomElement(b.firstChild(), "title", "", "", found));
    EXPECT_TRUE(findDomElement(b, "title", "", "", found));
}

// Each import takes its element away from the previous document, so two imports of one kind
// bring in two elements, whether they bring the element itself or its children.
TEST_F(TemplateDocumentTest, ImportsOfOneKindTakeSuccessiveElements)
{
    templates.loadTemplate(file("t.xml", "<a><import element_type='s' import_root='yes'/>"
                                         "<import element_type='s' import_root='yes'/>"
                                         "<import element_type='t'/><import element_type='t'/></a>"));
    templates.setDocumentText("<p><s>1</s><s>2</s><t>3</t><t>4</t></p>", 0);
    templates.instantiate();
    // The t imports bring the texts 3 and 4 without their elements, so the two stand side by side.
    EXPECT_EQ(working(), "<a><s>1</s><s>2</s>34</a>");
}

// An import whose match holds the import itself cannot move it inside itself.
TEST_F(TemplateDocumentTest, ImportOfAnEnclosingElementIsDropped)
{
    templates.loadTemplate(file("t.xml", "<a><s id='x'><import element_type='s'/>k</s></a>"));
    // No page text was set, so the match is the template's own s, the parent of the import.
    templates.instantiate();
    EXPECT_EQ(working(), "<a><s id=\"x\">k</s></a>");
}

TEST_F(TemplateDocumentTest, WritesAsciiHtml)
{
    // The UTF-8 bytes stand for U+00E9, U+00A0 and U+1D11E. The last takes two UTF-16 units in a
    // QString, yet must come out as the single reference 119070.
    templates.setDocumentText(QString::fromUtf8("<html><body>caf\xc3\xa9\xc2\xa0\xf0\x9d\x84\x9e</body></html>"), 0);
    EXPECT_EQ(templates.asciiText(-1), "<html><body>caf&#233;&nbsp;&#119070;</body></html>");
    const QString path = dir.filePath("page.html");
    templates.writeHtml(path, 1);
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                "\"http://www.w3.org/TR/html4/strict.dtd\">\n<html>"));
    EXPECT_TRUE(xmllintAcceptsOffline(path));

    // A document type already present is written in place of the HTML 4.01 one that the first page
    // received.
    templates.setDocumentText("<!DOCTYPE html><html/>", 0);
    templates.writeHtml(path, 1);
    // QFile cannot be opened while it is still open, and opening it anew starts reading at the
    // beginning of the rewritten file.
    page.close();
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), "<!DOCTYPE html>\n<html/>\n");

    const QString unwritable = dir.filePath("no/such/dir/page.html");
    EXPECT_THROW(templates.writeHtml(unwritable, 1), HException);
}
