// The markup file preprocessor: comment lines, edition conditionals, includes, definitions, the
// title pre-scan and the contents file of the input.
#include "DocGen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DocGenPreprocessor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        DocGen::paragraphTag = QStringLiteral("p");
    }
    void TearDown() override { QDir::setCurrent(previous); }

    static void write(const QString &name, const QString &text)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // The body of the one page the input makes.
    QString pageBody(const QString &markup)
    {
        write(QStringLiteral("guide.dg"), QStringLiteral("\\split page\n") + markup);
        pages.clear();
        DocGen doc;
        doc.outputDirectory = QStringLiteral("out");
        doc.pages = &pages;
        doc.processMarkupFile(Path(QStringLiteral("guide.dg")));
        titles = doc.pageTitles;
        if (pages.size() < 2)
            return QString();
        const QString text = pages.first().text;
        const int start = text.indexOf(QLatin1String("<body>\n")) + 7;
        return text.mid(start, text.indexOf(QLatin1String("</body>")) - start);
    }

    QTemporaryDir dir;
    QString previous;
    QList<DocGenPage> pages;
    QMap<QString, QString> titles;
};

TEST_F(DocGenPreprocessor, CommentsConditionalsAndDefinitions)
{
    struct Case {
        const char *markup, *body;
    } cases[] = {
        {"   % note\ntext % note", "<p>text % note</p>"},
        {"@arm\nA\n@else\nB\n@end", "<p>A</p>"},
        {"@linux\nA\n@else\nB\n@end", "<p>B</p>"},
        {"@linux\n@arm\nA\n@end\n@end\nC", "<p>C</p>"},
        {"@arm_riscv\nA\n@end\n@quenmark\nQ\n@end\n@arm extra\nE\n@print\nP\n@end", "<p>A\nQ\nE</p>"},
        {"@(name) passes", "<p>@(name) passes</p>"},
        {"@def NAME first \\\nsecond\nafter", "<p>after</p>"},
        {"@end\nA\n@else\nB\n@else\nC", "<p>A\nC</p>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pageBody(QString::fromUtf8(c.markup)).toStdString(), c.body) << c.markup;
}

TEST_F(DocGenPreprocessor, IncludesSpliceMarkupFilesOnly)
{
    write(QStringLiteral("part.dg"), QStringLiteral("P1\nP2"));
    EXPECT_EQ(pageBody(QStringLiteral("before\n\\include part.dg\nafter")), QStringLiteral("<p>before\nP1\nP2</p><p>after</p>"));
    EXPECT_EQ(pageBody(QStringLiteral("@linux\n\\include part.dg\n@end\nx")), QStringLiteral("<p>x</p>"));
    EXPECT_EQ(pageBody(QStringLiteral("\\include figure.png\nx")), QStringLiteral("<p>x</p>"));
    // The end of an included file restores the includer's skip state; its open conditional stays
    // on the stack for the includer's "@end".
    write(QStringLiteral("open.dg"), QStringLiteral("@linux\nL"));
    EXPECT_EQ(pageBody(QStringLiteral("\\include open.dg\nshown\n@end\n@end\nthen")), QStringLiteral("<p>shown\nthen</p>"));
    // A missing file gives its one empty line.
    EXPECT_EQ(pageBody(QStringLiteral("a\n\\include missing.dg\nb")), QStringLiteral("<p>a</p><p>b</p>"));
}

TEST_F(DocGenPreprocessor, IncludesOutsideTheTreeAndCyclesAreRefused)
{
    QDir().mkdir(QStringLiteral("inner"));
    QDir::setCurrent(QStringLiteral("inner"));
    write(QStringLiteral("../secret.dg"), QStringLiteral("SECRET"));
    testing::internal::CaptureStderr();
    const QString climbed = pageBody(QStringLiteral("a\n\\include ../secret.dg\n\\include ") + dir.path() + QStringLiteral("/secret.dg\nb"));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(climbed, QStringLiteral("<p>a\nb</p>"));
    EXPECT_NE(messages.find("refused ../secret.dg"), std::string::npos) << messages;
    EXPECT_NE(messages.find("/secret.dg: the path leaves the documentation tree"), std::string::npos) << messages;

    write(QStringLiteral("self.dg"), QStringLiteral("S\n\\include self.dg"));
    testing::internal::CaptureStderr();
    const QString looped = pageBody(QStringLiteral("\\include self.dg"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("included too deeply"), std::string::npos);
    EXPECT_TRUE(looped.startsWith(QLatin1String("<p>S\nS\n")));
}

TEST_F(DocGenPreprocessor, TitlesArePrescannedAndTheContentsFileQueued)
{
    pageBody(QStringLiteral("\\title{ Getting   started }\n\\split  odd\n\\title Other  page\nSee \\xref page."));
    EXPECT_EQ(titles.value(QStringLiteral("page")), QStringLiteral("Getting started"));
    EXPECT_EQ(titles.value(QString()), QStringLiteral("Other page"));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pages.last().fileName, QStringLiteral("out/guide.xml"));
    EXPECT_TRUE(pages.last().title.isEmpty());
    EXPECT_TRUE(pages.last().text.startsWith(QLatin1String("<content url=\"page.htm\">")));
    EXPECT_TRUE(pages.last().text.endsWith(QLatin1String("</content>")));
}

} // namespace
