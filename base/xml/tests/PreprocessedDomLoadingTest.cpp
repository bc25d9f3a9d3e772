/*
 * Loads XML from a string or a file, preprocessing it on the way, and compares the resulting
 * QDomDocument, or the error message on failure, with the expected text.
 */
#include "HException.h"
#include "PreprocessedDomLoading.h"
#include "XMLTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PreprocessedDomLoading, OutputModeReachesConditionals)
{
    const QString text = "<page><if output='html'><h/></if><if output='print'><p/></if></page>";
    // Mode 2 satisfies output='html', mode 1 output='print' and mode 0 neither, which leaves an
    // empty page. toString(-1) adds no line breaks or indentation, so the texts compare exactly.
    EXPECT_EQ(readPreprocessedXml(text, 2, "").toString(-1), "<page><h/></page>");
    EXPECT_EQ(readPreprocessedXml(text, 1, "").toString(-1), "<page><p/></page>");
    EXPECT_EQ(readPreprocessedXml(text, 0, "").toString(-1), "<page/>");
}

TEST(PreprocessedDomLoading, KeepsWhitespaceText)
{
    const QDomDocument document = readPreprocessedXml("<a>\n  <b/> <c/>\n</a>", 0, "");
    // Whitespace, b, whitespace, c, whitespace: the single space between the two elements is a
    // node as well.
    EXPECT_EQ(document.documentElement().childNodes().count(), 5);
    EXPECT_EQ(document.toString(-1), "<a>\n  <b/> <c/>\n</a>");
}

TEST(PreprocessedDomLoading, ReadsFilesWithIncludes)
{
    QTemporaryDir dir;
    writeTestFile(dir.path(), "parts/body.xml", "<body>b\xc3\xa9</body>");
    // The leading byte-order mark leaves no trace in the result, and the include path is taken
    // from the folder of page.xml.
    const QString page = writeTestFile(dir.path(), "page.xml",
                                       "\xef\xbb\xbf<html><include filename='parts/body.xml'/></html>");
    EXPECT_EQ(readPreprocessedXmlFile(page, 0).toString(-1),
              QString::fromUtf8("<html><body>b\xc3\xa9</body></html>"));
}

TEST(PreprocessedDomLoading, ReportsFailures)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.xml");
    EXPECT_EQ(loadError([&] { readPreprocessedXmlFile(missing, 0); }),
              "cannot open xml file " + missing.toStdString());
    const std::string stringError = loadError([] { readPreprocessedXml("<a><b></a>", 0, ""); });
    // Columns count from 1 and point at the closing bracket of the mismatched end tag: the tenth
    // character here, the seventh of the second line in the file below.
    EXPECT_EQ(stringError, "Cannot load xml string: tag mismatch line: 1 column: 10");
    const QString bad = writeTestFile(dir.path(), "bad.xml", "<a>\n<b></a>");
    const std::string fileError = loadError([&] { readPreprocessedXmlFile(bad, 0); });
    EXPECT_EQ(fileError, "Cannot load xml file: " + bad.toStdString() + " - tag mismatch line: 2 column: 7");
}
