// API summary pages of C headers: declaration pages, the summary page and the contents file.
#include "DocGen.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Generates pages from a header and hands them back for inspection. Each test gets its own fixture
// object, hence a fresh temporary directory that is removed with it.
class DocGenHeader : public ::testing::Test
{
protected:
    QList<DocGenPage> run(const QString &header, const QStringList &names = QStringList())
    {
        QList<DocGenPage> pages;
        DocGen doc;
        // The tag is static and could carry over from an earlier document, so each run sets it to
        // a known value.
        DocGen::paragraphTag = QStringLiteral("p");
        doc.run(Path(header), QStringLiteral("out"), &pages, names);
        // The API model must be gone once the run has returned.
        EXPECT_FALSE(doc.apiModel);
        return pages;
    }
    QString written(const char *name, const char *text)
    {
        // The local QFile closes when this method returns, which flushes the text before a run
        // reads the path.
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(DocGenHeader, PagesSummaryAndContentsOfTheTestHeader)
{
    // The extra name goes with the link to subtract.htm expected further down, although no page of
    // that name is among the results.
    const QList<DocGenPage> pages = run(QStringLiteral(QUENMARK_TEST_DATA "/docset/sample.h"), {"subtract"});
    QStringList names;
    for (const DocGenPage &page : pages)
        names.append(page.fileName);
    // Declarations whose comment writes no text get a page with their brief, since the summary links them.
    EXPECT_EQ(names, QStringList({"out/SAMPLE_MAX.htm", "out/point.htm", "out/sample_count.htm", "out/colour_t.htm", "out/add.htm",
                                  "out/sample_h.htm", "out/sample.xml"}));
    // An assertion that stops the test, since the fixed indexes below would otherwise reach
    // outside the list.
    ASSERT_EQ(pages.size(), 7);
    EXPECT_TRUE(pages[0].text.contains(QLatin1String("<body>\n<p>The largest sample value.</p></body>")));

    const QString &add = pages[4].text;
    // Indexes follow the order of the names above: 4 is the page of add, 5 the summary and 6 the
    // contents file.
    EXPECT_EQ(pages[4].title, QStringLiteral("add"));
    EXPECT_TRUE(add.contains(QLatin1String("<h5>Synopsis</h5><pre>"))) << add.toStdString();
    EXPECT_TRUE(add.contains(QLatin1String("<p><tt>add</tt> adds </p><p><b>a</b> &mdash; the first")));
    EXPECT_TRUE(add.contains(QLatin1String("<pre>#define SAMPLE_MAX 100;</pre>"))) << add.toStdString();
    EXPECT_TRUE(add.contains(QLatin1String("<a href=\"subtract.htm\">subtract</a>")));

    const QString &summary = pages[5].text;
    EXPECT_EQ(pages[5].title, QStringLiteral("sample.h"));
    EXPECT_TRUE(summary.contains(QLatin1String("<title style=\"\">&lt;sample.h&gt;</title>")));
    EXPECT_TRUE(summary.contains(QLatin1String("<body>\n<p>The sample library: <b>small</b> helpers.\n<h3>API Summary</h3><table"))) << summary.toStdString();
    // The explicit order comes first, the unassigned group after it.
    const int arithmetic = summary.indexOf(QLatin1String("<b>Arithmetic</b>"));
    const int types = summary.indexOf(QLatin1String("<b>Types</b>"));
    const int unassigned = summary.indexOf(QLatin1String("<b>*** UNASSIGNED GROUP ***</b>"));
    // indexOf gives -1 for a missing heading. Requiring the first to be above 0 and the others to
    // ascend therefore proves that all three are present as well as ordered.
    EXPECT_TRUE(arithmetic > 0 && arithmetic < types && types < unassigned);
    for (const char *name : {"add", "SAMPLE_MAX", "point", "colour_t", "sample_count"})
        EXPECT_TRUE(summary.contains(QStringLiteral("<a href=\"%1.htm\" style=\"Heading\">%1</a>").arg(QLatin1String(name)))) << name;
    // The name passed in may be linked from a page but must not be listed as an entry of this
    // header.
    EXPECT_FALSE(summary.contains(QLatin1String("subtract.htm")));
    EXPECT_FALSE(summary.contains(QLatin1String("undocumented")));
    EXPECT_FALSE(summary.contains(QLatin1String("\"x.htm")));

    // Entries are sorted by name with capitals first, so SAMPLE_MAX precedes add, while the pages
    // themselves came in another order. Comparing standard strings keeps a failure message
    // readable.
    EXPECT_EQ(pages[6].text.toStdString(),
              "<contents>\n<content url=\"sample_h.htm\">\n<content url=\"SAMPLE_MAX.htm\" />\n<content url=\"add.htm\" />\n"
              "<content url=\"colour_t.htm\" />\n<content url=\"point.htm\" />\n<content url=\"sample_count.htm\" />\n</content>\n</contents>");
}

TEST_F(DocGenHeader, ContentsAreSortedAndUndocumentedHeadersStillGetASummary)
{
    // The declarations are deliberately out of order: isalpha comes first here but last in the
    // expected contents, and isalnum precedes the longer isalnum_l.
    const QList<DocGenPage> sorted = run(written("ctype.h", "/*! \\brief a */\nint isalpha(int c);\n/*! \\brief b */\nint isalnum(int c);\n"
                                                            "/*! \\brief c */\nint isalnum_l(int c, int l);\n"));
    // last() needs a non-empty list, so the test stops here if there are no pages.
    ASSERT_FALSE(sorted.isEmpty());
    EXPECT_TRUE(sorted.last().text.contains(QLatin1String("<content url=\"isalnum.htm\" />\n<content url=\"isalnum_l.htm\" />\n<content url=\"isalpha.htm\" />")));

    // The group order outlives the inputs, and each of its groups keeps a heading row.
    DocGen::apiGroupOrder.clear();
    // An ordinary comment lacks the "!" that marks documentation, so f gets neither a page nor an
    // entry; only the summary and the contents file remain.
    const QList<DocGenPage> plain = run(written("plain.h", "/* nothing here */\nint f(void);\n"));
    ASSERT_EQ(plain.size(), 2);
    EXPECT_TRUE(plain[0].text.contains(QLatin1String("<body>\n<h3>API Summary</h3><table")));
    EXPECT_TRUE(plain[0].text.contains(QLatin1String("style=\"MultiHeadingTable\">\n</table></body>")));
    // With no entries, an empty line stands between the opening and closing content tags.
    EXPECT_EQ(plain[1].text, QStringLiteral("<contents>\n<content url=\"plain_h.htm\">\n\n</content>\n</contents>"));

    // A header that cannot be opened delivers no lines and no error, so it ends like an
    // undocumented one, with two pages.
    const QList<DocGenPage> missing = run(dir.filePath(QStringLiteral("missing.h")));
    EXPECT_EQ(missing.size(), 2);
    // This file does not exist either, yet it yields no pages where missing.h yields two: the
    // difference lies in the name's suffix, not in the absence of the file.
    EXPECT_TRUE(run(dir.filePath(QStringLiteral("notes.txt"))).isEmpty());
}

} // namespace
