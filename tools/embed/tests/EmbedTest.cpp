// embed as a build command runs it: the array against xxd -i, the preprocessed forms, the
// command line and its failures.
#include "ToolRun.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each test gets its own temporary directory, in which the tool also runs, so the tests can pass
// bare file names and read the results back through path().
class EmbedTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    ToolResult embed(const QStringList &arguments) { return runTool("embed", arguments, dir.path()); }
    QTemporaryDir dir;
};

// The byte values of a C array initialiser, in order, upper case.
QStringList byteValues(const QByteArray &source)
{
    QStringList values;
    // Only two-digit hex values match, so the decimal length that xxd adds after its array is not
    // taken for a byte.
    QRegularExpressionMatchIterator it = QRegularExpression("0x([0-9a-fA-F]{2})\\b").globalMatch(QString::fromLatin1(source));
    while (it.hasNext())
        values.append(it.next().captured(1).toUpper());
    return values;
}
}

TEST_F(EmbedTest, PlainArrayMatchesXxd)
{
    QByteArray bytes;
    // Each byte value occurs once, from 255 down to 0. Row one therefore ends with 0xF0 and row
    // two starts with 0xEF, and values above 0x7F show up any sign extension.
    for (int i = 0; i < 256; ++i)
        bytes += char(255 - i);
    writeWholeFile(path("data"), bytes);
    ASSERT_EQ(embed({"data", "data", "data.c"}).status, 0);
    const QByteArray ours = readWholeFile(path("data.c"));
    EXPECT_TRUE(ours.startsWith("static const unsigned char data[] = {\n  0xFF, 0xFE, 0xFD,"));
    EXPECT_TRUE(ours.contains(", 0xF0,\n  0xEF, "));
    EXPECT_TRUE(ours.endsWith(", 0x00\n};\n"));
    const ToolResult peer = runTool("/usr/bin/xxd", {"-i", "data"}, dir.path());
    ASSERT_EQ(peer.status, 0);
    // Only the values are compared, as the two tools differ in declaration, letter case and row
    // length.
    EXPECT_EQ(byteValues(ours), byteValues(peer.out));
    EXPECT_EQ(byteValues(ours).size(), 256);
    if (QFileInfo::exists("/usr/bin/gcc")) {
        // Nothing in the generated file uses the static array, hence the switched-off warning.
        EXPECT_EQ(runTool("/usr/bin/gcc", {"-fsyntax-only", "-Wall", "-Wno-unused-const-variable", path("data.c")}).status, 0);
    }

    // One byte more than a full row: the comma stays at the end of the first row and 0x21, the
    // "!", stands alone on the second.
    writeWholeFile(path("seventeen"), QByteArray(16, '\xAB') + "!");
    ASSERT_EQ(embed({"v", "seventeen", "s.c"}).status, 0);
    EXPECT_EQ(readWholeFile(path("s.c")), "static const unsigned char v[] = {\n  " +
                                              QByteArray("0xAB, ").repeated(15) + "0xAB,\n  0x21\n};\n");
    writeWholeFile(path("empty"), "");
    ASSERT_EQ(embed({"e", "empty", "e.c"}).status, 0);
    EXPECT_EQ(readWholeFile(path("e.c")), "static const unsigned char e[] = {\n\n};\n");
}

TEST_F(EmbedTest, PreprocessedForms)
{
    writeWholeFile(path("page.xml"), "<Root><Item/><Item/><Item/><Item/></Root>");
    // The option sits between the names to show that its position is free.
    ASSERT_EQ(embed({"x", "page.xml", "-xmlpp", "x.c"}).status, 0);
    const QByteArray xml = readWholeFile(path("x.c"));
    // The values spell "<Root>", a newline and two blanks: the one-line input has been laid out
    // again. The rows themselves are not indented in this mode.
    EXPECT_TRUE(xml.startsWith("static const unsigned char x[] = {\n0x3C, 0x52, 0x6F, 0x6F, 0x74, 0x3E, 0x0A, 0x20, 0x20,"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(",\n0x"));

    writeWholeFile(path("page.html"), "<html><body><p>$(Year) caf\xc3\xa9</p></body></html>");
    // Both mode options are given, and the later -xhtmlpp takes effect.
    ASSERT_EQ(embed({"-xmlpp", "-xhtmlpp", "h", "page.html", "h.c"}).status, 0);
    QByteArray text;
    for (const QString &value : byteValues(readWholeFile(path("h.c"))))
        text += char(value.toInt(nullptr, 16));
    // The macro becomes the current year, and the two UTF-8 bytes C3 A9 are read as one character,
    // U+00E9, written as the reference 233.
    EXPECT_EQ(text.toStdString(), "<html>\n  <body>\n    <p>" + std::to_string(QDate::currentDate().year()) +
                                      " caf&#233;</p>\n  </body>\n</html>\n");

    writeWholeFile(path("broken.xml"), "<Root>\n<Item>\n</Root>");
    const ToolResult result = embed({"-xmlpp", "b", "broken.xml", "b.c"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.startsWith("error: Cannot load xml file: broken.xml - ")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(" line: 3 column: "));
    EXPECT_FALSE(QFileInfo::exists(path("b.c")));
}

TEST_F(EmbedTest, CommandLineAndFailures)
{
    writeWholeFile(path("in"), "x");
    // Existing content that has to survive all the failing runs below.
    writeWholeFile(path("out.c"), "old");
    const struct
    {
        QStringList arguments;
        const char *out;
        const char *err;
    } cases[] = {
        {{"v", "in"}, "usage: embed variable_name input_file output_file\n", ""},
        {{"v", "in", "out.c", "more"}, "usage: embed variable_name input_file output_file\n", ""},
        {{"v", "in", "out.c", "-bogus"}, "", "error: unknown option option -bogus\n"},
        {{"v", "missing", "out.c"}, "", "error: cannot open input file\n"},
        {{"-xhtmlpp", "v", "missing", "out.c"}, "", "error: cannot open xml file missing\n"},
        {{"v", "in", "none/out.c"}, "", "error: cannot open output file\n"},
    };
    for (const auto &c : cases) {
        const ToolResult result = embed(c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments.join(' ').toStdString();
        // Both streams are compared whole, so a message on the wrong one, or an extra line, fails
        // the test.
        EXPECT_EQ(result.out.toStdString(), c.out);
        EXPECT_EQ(result.err.toStdString(), c.err);
    }
    EXPECT_EQ(readWholeFile(path("out.c")), "old");
}
