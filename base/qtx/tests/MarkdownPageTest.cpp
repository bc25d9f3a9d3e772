/*
 * Compares generated HTML with exact text or telling fragments for each combination of flags used
 * here. The title argument works both ways: it supplies the page title, or receives it from a
 * leading level-one heading.
 */
#include "base/qtx/MarkdownPage.h"

#include <gtest/gtest.h>

TEST(MarkdownPage, TitleAndPage)
{
    const QByteArray markdown("# Release notes\n\nSome *text* and ~~old~~.\n");
    QString title;
    // With the title taken, the heading moves into the head and no longer appears in the body.
    const QString page = markdownToHtmlPage(markdown, MarkdownTakeTitle | MarkdownMakePage, title);
    EXPECT_EQ(title, QStringLiteral("Release notes"));
    EXPECT_EQ(page, QStringLiteral("<!DOCTYPE html><html><head><title>Release notes</title><meta charset=\"utf-8\" /></head>"
                                   "<body><p>Some <em>text</em> and <del>old</del>.</p>\n</body></html>"));
}

TEST(MarkdownPage, BodyOnlyAndGivenTitle)
{
    const QString body = markdownToHtmlPage(QStringLiteral("# H\n"), 0);
    EXPECT_EQ(body, QStringLiteral("<h1>H</h1>\n"));

    QString title = QStringLiteral("Given");
    // Without MarkdownTakeTitle the given title is used for the page and left as it was.
    const QString page = markdownToHtmlPage(QStringLiteral("text"), MarkdownMakePage, title);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html><html><head><title>Given</title>")));
    EXPECT_EQ(title, QStringLiteral("Given"));

    // No leading level-one heading: the title holder keeps its value and the body stays whole.
    title = QStringLiteral("kept");
    EXPECT_EQ(markdownToHtmlPage(QByteArray("## Two\n"), MarkdownTakeTitle, title), QStringLiteral("<h2>Two</h2>\n"));
    EXPECT_EQ(title, QStringLiteral("kept"));
}

TEST(MarkdownPage, GitHubDialectAndUtf8)
{
    // The input starts with a UTF-8 byte order mark, which must not reach the page. A table, a
    // task item and a bare web address follow, none of which plain Markdown knows.
    const QString html = markdownToHtmlPage(QByteArray("\xef\xbb\xbf| a |\n|---|\n| \xc3\xa9 |\n\n- [x] done\n\nwww.example.com\n"), 0);
    EXPECT_FALSE(html.contains(QChar(0xFEFF)));
    EXPECT_TRUE(html.contains(QStringLiteral("<table>")));
    EXPECT_TRUE(html.contains(QString::fromUtf8("<td>\xc3\xa9</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("type=\"checkbox\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"http://www.example.com\"")));
    // XHTML output closes empty elements.
    EXPECT_TRUE(markdownToHtmlPage(QByteArray("a\n\n---\n"), 0).contains(QStringLiteral("<hr />")));
}
