// Printing an editor's document: pages of whole lines, each run in its style's font and colour.
#include "CodeEditWidgetSupport.h"

#include <gui/print/PrintContext.h>
#include <widget/StyledRuns.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <settings/ColorSchemes.h>

namespace {
// A white page with the editor's printing fonts set up for it.
PrintContext preparePage(CodeEdit &edit, QImage &page, QPainter &painter)
{
    // A new QImage holds undefined pixels, so the page is made white before anything is drawn; the
    // tests take every pixel that isn't white for print.
    page.fill(Qt::white);
    painter.begin(&page);
    PrintContext context;
    // The context keeps bare pointers to the caller's painter and page, so both must outlive it.
    // The painter is still active on return, and the caller ends it before reading the page.
    context.painter = &painter;
    context.device = &page;
    edit.prepare(context);
    return context;
}
} // namespace

TEST_F(CodeEditWidgetTest, PagesHoldWholeLinesAndRunsFollowOneAnotherInTheirColours)
{
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("int value%1 = %1;").arg(i);
    edit->setParser(&parser);
    edit->setLines(lines);
    QString text;
    // The runs come from the editor itself, so the keyword's style index is looked up here and not
    // assumed; it picks the scheme entry to recolour below.
    const QVector<StyledRun> runs =
        splitRuns(edit->lines.styledLineText(9, edit->columns.tabSize, false, edit->parseMode), text);
    ASSERT_GE(runs.size(), 2);
    ASSERT_EQ(text.mid(runs[0].start, runs[0].length), "int");

    // The scheme is shared by the whole process. Up to the restore at the end the checks are
    // EXPECTs, since a failing ASSERT would return early and leave the test's colours to later
    // tests.
    const ColorScheme saved = ColorSchemes::instance().currentScheme();
    ColorScheme scheme;
    // With every other style blue and only the first run's red, a pixel's colour tells which run
    // drew it.
    for (ColorSchemeEntry &entry : scheme.entries)
        entry.color = Qt::blue;
    scheme.entries[runs[0].style].color = Qt::red;
    scheme.entries[runs[0].style].style = ColorSchemeEntry::Bold;
    ColorSchemes::instance().setCurrentScheme(scheme);

    QImage page(600, 400, QImage::Format_RGB32);
    QPainter painter;
    PrintContext context = preparePage(*edit, page, painter);
    const int spacing = QFontMetrics(edit->printFont, &page).lineSpacing();
    context.deviceTop = 0;
    // Three and a half lines of height hold three whole ones, so ten lines take 3 + 3 + 3 + 1,
    // which is four pages.
    context.deviceBottom = 3 * spacing + spacing / 2;
    edit->setPageLayout(context);
    int remainder = -1;
    EXPECT_EQ(edit->pageCount(remainder), 4);
    EXPECT_EQ(edit->linesPerPage(), 3);
    EXPECT_EQ(remainder, 0);

    // Pages count from 0: page 3 follows nine printed lines and starts at line index 9.
    edit->printPage(3);
    painter.end();
    QDir().mkpath(QUENMARK_INSTALL_DIR "/../screenshots");
    page.save(QUENMARK_INSTALL_DIR "/../screenshots/CodeEditWidgetTest.PagesHoldWholeLinesAndRunsFollowOneAnotherInTheirColours.png");
    // The last page holds the tenth line only: the keyword in red, the rest after it in blue.
    int lastRed = -1, firstBlue = INT_MAX, lowest = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c == Qt::white)
                continue;
            lowest = qMax(lowest, y);
            // The limits pass over smoothed glyph edges: red half blended with white is about
            // (255, 128, 128), and its blue of 128 is too high to count.
            if (c.red() > 200 && c.blue() < 100)
                lastRed = qMax(lastRed, x);
            if (c.blue() > 200 && c.red() < 100)
                firstBlue = qMin(firstBlue, x);
        }
    EXPECT_GE(lastRed, 0) << "the keyword is printed in its colour";
    EXPECT_LT(firstBlue, INT_MAX);
    EXPECT_LT(lastRed, firstBlue) << "the second run starts where the first ended";
    EXPECT_LT(lowest, spacing) << "one line on the last page";
    ColorSchemes::instance().setCurrentScheme(saved);
}

TEST_F(CodeEditWidgetTest, APageTooShortForALineHasNoPagesAndPrintsNothing)
{
    setNumberedLines(3);
    QImage page(200, 10, QImage::Format_RGB32);
    QPainter painter;
    PrintContext context = preparePage(*edit, page, painter);
    context.deviceTop = 0;
    // Top and bottom are equal, so there is no height for even one line.
    context.deviceBottom = 0;
    edit->setPageLayout(context);
    int remainder = -1;
    EXPECT_EQ(edit->pageCount(remainder), 0);
    EXPECT_EQ(remainder, 0);
    // With a count of 0 even page 0 doesn't exist; asking for it must leave the page white.
    edit->printPage(0);
    painter.end();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            ASSERT_EQ(page.pixelColor(x, y), QColor(Qt::white));
}
