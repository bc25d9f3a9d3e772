// The HTML writer: block switching, pages and the contents list, coloured code, comment stars
// and the grouped API table.
#include "DocGen.h"

#include <gtest/gtest.h>

namespace {

TEST(DocGenWriter, BlockSwitchesWriteTheirClosingAndOpeningSequences)
{
    // Each row gives the mode to leave, the mode to enter, the body before the switch and the body
    // after it. Leaving Code also trims the trailing &nbsp;, break and newlines, so "x&nbsp;<br/>"
    // ends as "x</pre>".
    struct Case {
        int from, to;
        const char *before, *expected;
    } cases[] = {
        {DocGen::BulletList, DocGen::Paragraph, "", ""},
        {DocGen::Paragraph, DocGen::BulletList, "", "</p><ul><li>"},
        {DocGen::Code, DocGen::None, "x&nbsp;<br/>\n\n", "x</pre>"},
        {DocGen::NumberedList, DocGen::DefinitionList, "", "</li></ol><dl><dt>"},
        {DocGen::Table, DocGen::Code, "", "</td></tr></table>\n<pre class=\"vur-code\">"},
    };
    for (const Case &c : cases) {
        DocGen doc;
        DocGen::paragraphTag = QStringLiteral("p");
        doc.blockMode = c.from;
        doc.body = QString::fromLatin1(c.before);
        doc.setBlockMode(c.to);
        EXPECT_EQ(doc.body, QString::fromLatin1(c.expected)) << c.from << " to " << c.to;
        // Asking for Paragraph from a mode other than None does not change the mode: BulletList to
        // Paragraph stays BulletList and writes nothing. The other rows end in the mode asked for.
        EXPECT_EQ(doc.blockMode, c.to == DocGen::Paragraph && c.from != DocGen::None ? c.from : c.to);
    }
}

TEST(DocGenWriter, MatrixOpensWithItsColumns)
{
    DocGen doc;
    // Column count and width are set before the switch because opening the matrix writes the col
    // elements at once: three columns of 33 give three elements with width 33%.
    doc.matrixColumns = 3;
    doc.matrixColumnWidth = 33;
    doc.setBlockMode(DocGen::Matrix, QStringLiteral("3"), QStringLiteral("2in,2in,2in"));
    EXPECT_TRUE(doc.body.endsWith(QLatin1String("fm_widths=\"2in,2in,2in\">\n<col width=\"33%\"/><col width=\"33%\"/><col width=\"33%\"/>")));
}

TEST(DocGenWriter, StaticWriters)
{
    // Heading levels count from zero, so level 0 becomes h1 and level 4 becomes h5.
    EXPECT_EQ(DocGen::headingHtml(0, QStringLiteral("a<b")), QStringLiteral("<h1>a&lt;b</h1>"));
    EXPECT_EQ(DocGen::headingHtml(4, QStringLiteral("x")), QStringLiteral("<h5>x</h5>"));
    // Text that looks like a QString::arg place marker must come out as it went in; filling a
    // template in several passes could replace the %1 that belongs to the heading.
    EXPECT_EQ(DocGen::headingHtml(1, QStringLiteral("%1 and %3 %")), QStringLiteral("<h2>%1 and %3 %</h2>"));
    // A middle dot (0xB7) becomes a non-breaking space, while a plain < passes through here
    // without being escaped.
    EXPECT_EQ(DocGen::characterHtml(QChar(0xB7)), QStringLiteral("&#160;"));
    EXPECT_EQ(DocGen::characterHtml(QLatin1Char('<')), QStringLiteral("<"));
    EXPECT_EQ(DocGen::codeClassName(3), QStringLiteral("keyword"));
    // Codes 12 and 17 have no class name and give an empty string.
    EXPECT_EQ(DocGen::codeClassName(12), QString());
    EXPECT_EQ(DocGen::codeClassName(17), QString());
    // With "cpp" as the language the text is only escaped: there are no spans and \vdots stays as
    // typed. The next test passes "c" and gets both colours and the replaced dots.
    EXPECT_EQ(DocGen::highlightCode(QStringLiteral("a<b \\vdots"), QStringLiteral("cpp")), QStringLiteral("a&lt;b \\vdots"));
}

TEST(DocGenWriter, CodeIsColouredLineByLine)
{
    const QString c = DocGen::highlightCode(QStringLiteral("int a; // x<y\nreturn \\vdots;"), QStringLiteral("c"));
    EXPECT_TRUE(c.startsWith(QLatin1String("<span class=\"vur-code-keyword\">int</span>"))) << c.toStdString();
    EXPECT_TRUE(c.contains(QLatin1String("x&lt;y"))) << c.toStdString();
    EXPECT_TRUE(c.contains(QLatin1String("&#x205e;"))) << c.toStdString();
    // The input has one newline between its two lines; the second comes from the last line, which
    // is terminated too.
    EXPECT_EQ(c.count(QLatin1Char('\n')), 2);
    EXPECT_EQ(c.count(QLatin1String("<span")), c.count(QLatin1String("</span>")));

    // Once the tags are removed, the line numbers 10 and 20 are gone and the comment line is
    // empty, but its newline remains. The regular expression works on a copy because remove
    // changes the string in place.
    const QString basic = DocGen::highlightCode(QStringLiteral("10 PRINT X\n20 '"), QStringLiteral("basic"));
    EXPECT_EQ(QString(basic).remove(QRegExp(QStringLiteral("<[^>]*>"))), QStringLiteral("PRINT X\n\n"));
}

TEST(DocGenWriter, PagesAreQueuedWithTheirShell)
{
    QList<DocGenPage> pages;
    DocGen doc;
    // The writer only points to this list, so the list is declared first and outlives it.
    doc.pages = &pages;
    doc.pageName = QStringLiteral("intro");
    doc.title = QStringLiteral("A & B");
    doc.body = QStringLiteral("<p>x</p>");
    doc.finishPage();
    // A name that already ends in .htm is not given the suffix a second time.
    doc.pageName = QStringLiteral("intro.htm");
    doc.body = QStringLiteral("y");
    doc.finishPage();
    // The previous finishPage emptied the body, so this page has a name but no text and is not
    // queued. Three calls therefore leave two pages.
    doc.pageName = QStringLiteral("empty");
    doc.finishPage();
    // ASSERT stops the test on a wrong size, since the lines below index both entries.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].fileName, QStringLiteral("intro.htm"));
    EXPECT_EQ(pages[1].fileName, QStringLiteral("intro.htm"));
    EXPECT_TRUE(pages[0].text.contains(QLatin1String("<title style=\"\">A &amp; B</title>\n")));
    EXPECT_TRUE(pages[0].text.startsWith(QLatin1String("<html>\n<!--\n")));
    EXPECT_TRUE(pages[0].text.endsWith(QLatin1String("<body>\n<p>x</p></body>\n</html>\n")));
    // The skipped page has its name cleared as well, so nothing carries over to the next one.
    EXPECT_TRUE(doc.pageName.isEmpty() && doc.title.isEmpty() && doc.body.isEmpty());
}

TEST(DocGenWriter, StartingPagesNestsContentsByLevel)
{
    DocGen same;
    same.pageName = QStringLiteral("a");
    // A page at the level of the one before closes that entry first and then opens its own.
    same.startPage(QStringLiteral("b"), false);
    EXPECT_EQ(same.contents, QStringList({"</content>", "<content url=\"b.htm\">"}));

    DocGen deeper;
    deeper.pageName = QStringLiteral("a");
    deeper.contentsLevel = 1;
    // One level further down, the entry of page a stays open and b is nested in it. Going back to
    // level 0 and closing must then end both, hence two closing tags after the opening one.
    deeper.startPage(QStringLiteral("b"), false);
    EXPECT_EQ(deeper.contents, QStringList({"<content url=\"b.htm\">"}));
    deeper.contentsLevel = 0;
    deeper.closeContents();
    EXPECT_EQ(deeper.contents.mid(1), QStringList({"</content>", "</content>"}));

    DocGen hidden;
    // The true flag keeps the page out of the contents list, yet it still becomes the current
    // page.
    hidden.startPage(QStringLiteral("c"), true);
    EXPECT_TRUE(hidden.contents.isEmpty());
    EXPECT_EQ(hidden.pageName, QStringLiteral("c"));
}

TEST(DocGenWriter, CommentStarsAreStrippedOnlyFromDecoratedBlocks)
{
    // Only the star goes; the blanks on both sides of it stay, which is why two spaces precede
    // each word.
    EXPECT_EQ(DocGen::stripCommentStars(QStringLiteral("!\n * word\n * more\n")), QStringLiteral("!\n  word\n  more\n"));
    // A single line without a leading star means the stars may be content, such as a list, so the
    // whole block is returned unchanged.
    const QString plain = QStringLiteral("!\n * word\n plain\n");
    EXPECT_EQ(DocGen::stripCommentStars(plain), plain);
    EXPECT_EQ(DocGen::stripCommentStars(QStringLiteral("!\n *\n*/")), QStringLiteral("!\n\n /"));
}

TEST(DocGenWriter, GroupTableFollowsTheOrderThenFirstSeen)
{
    // These lists are static, so they are cleared before and after to keep entries from leaking
    // between tests.
    DocGen::apiEntries.clear();
    DocGen::apiGroups = QStringList({"Memory", "Strings", "Empty"});
    DocGen::apiGroupOrder = QStringList({"Strings"});
    DocGen::apiEntries.insert(QStringLiteral("strlen"), {"strlen", "Strings", "Length of a<b"});
    DocGen::apiEntries.insert(QStringLiteral("memcpy"), {"memcpy", "Memory", "Copies"});
    const QString table = DocGen::apiGroupTable();
    // Building the table also completes the order list: groups it lacks are appended in the order
    // of apiGroups, so Strings stays first and Memory and Empty follow.
    EXPECT_EQ(DocGen::apiGroupOrder, QStringList({"Strings", "Memory", "Empty"}));
    EXPECT_LT(table.indexOf(QLatin1String("strlen")), table.indexOf(QLatin1String("memcpy")));
    EXPECT_TRUE(table.contains(QLatin1String("<tr><td valign=\"center\"><a href=\"strlen.htm\" style=\"Heading\">strlen</a></td>")
                               + QString(28, QLatin1Char(' ')) + QLatin1String("<td width=\"100%\">Length of a&lt;b</td></tr>\n")));
    // A group without entries still gets its heading row.
    EXPECT_TRUE(table.contains(QLatin1String("<b>Empty</b></td></tr>\n</table>")));
    DocGen::apiGroups.clear();
    DocGen::apiGroupOrder.clear();
    DocGen::apiEntries.clear();
}

} // namespace
