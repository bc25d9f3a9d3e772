// xmlcopy as a build command runs it: the XML form through the preprocessor, the XHTML form
// through the page loader, and their failures.
#include "ToolRun.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class XmlcopyTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    ToolResult xmlcopy(const QStringList &arguments) { return runTool("xmlcopy", arguments, dir.path()); }
    QTemporaryDir dir;
};
}

TEST_F(XmlcopyTest, XmlThroughThePreprocessor)
{
    writeWholeFile(path("in.xml"), "<Root a=\"$(A)\" b=\"$(B:none)\"><Item/></Root>");
    ASSERT_EQ(xmlcopy({"in.xml", "out.xml", "A=1;B=2"}).status, 0);
    EXPECT_EQ(readWholeFile(path("out.xml")), "<Root a=\"1\" b=\"2\">\n  <Item/>\n</Root>\n");
    ASSERT_EQ(xmlcopy({"in.xml", "out.xml"}).status, 0);
    EXPECT_TRUE(readWholeFile(path("out.xml")).startsWith("<Root a=\"$(A)\" b=\"none\""));
    ASSERT_EQ(xmlcopy({"in.xml", "out.xml", "", "Board_Memory_Definition_File"}).status, 0);
    EXPECT_TRUE(readWholeFile(path("out.xml")).startsWith("<!DOCTYPE Board_Memory_Definition_File>\n<Root"));

    // Directive, load and save failures write nothing.
    writeWholeFile(path("out.xml"), "old");
    writeWholeFile(path("directive.xml"), "<Root><include/></Root>");
    ToolResult result = xmlcopy({"directive.xml", "out.xml"});
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(result.err.isEmpty());
    EXPECT_FALSE(result.err.startsWith("error: "));
    // A text that is not well-formed XML is refused with what was wrong and the line.
    const struct {
        const char *text;
        const char *error;
    } broken[] = {
        {"<Root>\n<a>\n</Root>", "load error tagName mismatch at 3\n"},
        {"<Root>\n  <Item/>\n", "load error element <Root> is not closed at 3\n"},
        {"<Root/>\ntrailing", "load error text after the root element at 2\n"},
        {"<Root a='1' a='2'/>", "load error attribute a appears twice in <Root> at 1\n"},
        {"", "load error no root element at 1\n"},
    };
    for (const auto &b : broken) {
        writeWholeFile(path("broken.xml"), b.text);
        result = xmlcopy({"broken.xml", "out.xml"});
        EXPECT_EQ(result.status, 1) << b.text;
        EXPECT_EQ(result.err.toStdString(), b.error);
        EXPECT_EQ(readWholeFile(path("out.xml")), "old");
    }
    EXPECT_EQ(xmlcopy({"missing.xml", "out.xml"}).err.toStdString(), "load error couldn't read missing.xml at 0\n");
    result = xmlcopy({"in.xml", "none/out.xml"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.startsWith("error: ")) << result.err.toStdString();
    EXPECT_EQ(readWholeFile(path("out.xml")), "old");
}

// What xmllint reads as the text of a file's root element, blanks between elements left out.
QString textContent(const QString &file)
{
    return runTool("/usr/bin/xmllint", {"--noblanks", "--xpath", "string(/*)", file}).out;
}

TEST_F(XmlcopyTest, TheCopyKeepsTheTextOfItsElements)
{
    if (!QFileInfo::exists("/usr/bin/xmllint"))
        GTEST_SKIP() << "xmllint missing";
    // xmllint reads the same text in the copy as in the original.
    writeWholeFile(path("text.xml"), "<Root><!-- a note --><Name>hello &amp; <![CDATA[<raw>]]> goodbye</Name>"
                                     "<Lines>one\n  two</Lines><Mixed>one <b>two</b> three</Mixed><Space> </Space></Root>");
    ASSERT_EQ(xmlcopy({"text.xml", "out.xml"}).status, 0);
    EXPECT_EQ(textContent(path("out.xml")).toStdString(), "hello & <raw> goodbyeone\n  twoone two three \n");
    EXPECT_EQ(textContent(path("out.xml")), textContent(path("text.xml")));
    // The line breaks and indentation between elements are the input's layout: the copy lays its elements out anew.
    writeWholeFile(path("text.xml"), "<Root>\n  <!-- a note -->\n  <Name>hello</Name>\n  <Mixed>one <b>two</b> three</Mixed>\n</Root>\n");
    ASSERT_EQ(xmlcopy({"text.xml", "out.xml"}).status, 0);
    EXPECT_EQ(readWholeFile(path("out.xml")).toStdString(), "<Root>\n  <Name>hello</Name>\n  <Mixed>one <b>two</b> three</Mixed>\n</Root>\n");

    // Text inside directives comes through as the directives leave it.
    writeWholeFile(path("directives.xml"), "<Root>\n  <if X=\"1\"><Kept>in $(X)</Kept></if>\n  <ifnot X=\"1\"><Gone>out</Gone></ifnot>\n"
                                           "  <include filename=\"part.xml\"/>\n</Root>\n");
    writeWholeFile(path("part.xml"), "<Part>from the part</Part>\n");
    ASSERT_EQ(xmlcopy({"directives.xml", "out.xml", "X=1"}).status, 0);
    EXPECT_EQ(readWholeFile(path("out.xml")).toStdString(), "<Root>\n  <Kept>in $(X)</Kept>\n  <Part>from the part</Part>\n</Root>\n");
}

TEST_F(XmlcopyTest, LoopsCopyTheirBodyWithItsText)
{
    // The text, layout and comments that the copy keeps do not hide a loop's body; each copy keeps its text
    // as written, only its attributes take the pass's values.
    writeWholeFile(path("loops.xml"),
                   "<Root><for index=\"i\" start=\"0\" end=\"2\" incr=\"1\"><E n=\"$(i)\"/></for>\n"
                   "  <foreach v=\"a,b\">\n    <!-- each -->\n    <F v=\"$(v)\">text <b>$(v)</b></F>\n    <G/>\n  </foreach>\n"
                   "  <After/>\n</Root>\n");
    ASSERT_EQ(xmlcopy({"loops.xml", "out.xml"}).status, 0);
    EXPECT_EQ(readWholeFile(path("out.xml")).toStdString(),
              "<Root>\n  <E n=\"0\" />\n  <E n=\"1\" />\n  <F v=\"a\">text <b>$(v)</b></F>\n  <G/>\n"
              "  <F v=\"b\">text <b>$(v)</b></F>\n  <G/>\n  <After/>\n</Root>\n");
}

TEST_F(XmlcopyTest, XhtmlThroughThePageLoader)
{
    writeWholeFile(path("page.html"), "<html><body><p>$(X) $(Y) $(Day)\xc2\xa0\xc3\xa9</p></body></html>");
    ASSERT_EQ(xmlcopy({"-xhtml", "page.html", "out.html", "X=1;Y"}).status, 0);
    EXPECT_EQ(readWholeFile(path("out.html")).toStdString(),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
              "<html>\n  <body>\n    <p>1 $(Y) " +
                  std::to_string(QDate::currentDate().day()) + "&nbsp;&#233;</p>\n  </body>\n</html>\n");
    writeWholeFile(path("out.html"), "old");
    EXPECT_EQ(xmlcopy({"-xhtml", "page.html", "none/out.html"}).err.toStdString(),
              "error: cannot open none/out.html\n");
    EXPECT_EQ(xmlcopy({"-xhtml", "missing.html", "out.html"}).err.toStdString(), "error: cannot open xml file missing.html\n");
    EXPECT_EQ(readWholeFile(path("out.html")), "old");
    // "-xhtml" counts only as the first word.
    EXPECT_EQ(xmlcopy({"page.html", "-xhtml"}).status, 0);
    EXPECT_TRUE(QFileInfo::exists(path("-xhtml")));
}

TEST_F(XmlcopyTest, TooFewWords)
{
    for (const QStringList &arguments : {QStringList{}, QStringList{"in.xml"}, QStringList{"-xhtml", "in.xml"}}) {
        const ToolResult result = xmlcopy(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.endsWith(": <infile> <outfile> [macro1=value;macro2=value;..]\n"));
    }
}
