// Links in text log lines: where the scan finds them, how the line keeps them as its text changes,
// the screen columns of tabs and escape sequences, and the view that draws links and opens them
// with Ctrl+click while link highlighting is on.
#include <gui/textlog/TextLogWidget.h>

#include <base/core/HostQueries.h>
#include <gui/actions/Actions.h>
#include <gui/groups/ShellHost.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <settings/ColorSchemes.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Ranges = QList<QPair<int, int>>;

// Gives each link as (start, length), in the order linkRanges lists them. Asking for the ranges is
// also what makes the line scan its text, so the tests call this before they look at the flags or
// the annotations.
Ranges linksOf(TextLogWidgetLine &line)
{
    Ranges ranges;
    // The caller owns the returned list but not the annotations in it, which stay with the line.
    // The list may be null, hence the check before the loop.
    std::unique_ptr<QList<TextLogWidgetLineAnnotation *>> links(line.linkRanges());
    if (links)
        for (const TextLogWidgetLineAnnotation *link : *links)
            ranges.append({link->start, link->length});
    return ranges;
}

TEST(TextLogWidgetLine, LinksStartAtTheirSchemeAndEndAtTheFirstCharacterNoAddressHolds)
{
    const struct {
        const char *text;
        Ranges links;
    } cases[] = {
        {"see http://a.example/xyz more words", {{4, 20}}},
        {"see http://a.example more", {{4, 16}}},
        {"HTTPS://A.EXAMPLE/", {{0, 18}}},
        {"end http://", {}},
        {"end https://", {{4, 8}}},
        {"(http://a.example/b)", {{1, 18}}},
        {"<file:///tmp/x.c> done", {{1, 15}}},
        {"two http://a.b/?q=1&r=[2] and https://c.d\"quoted", {{4, 21}, {30, 11}}},
        {"no link: ftp://a.example", {}},
    };
    for (const auto &c : cases) {
        TextLogWidgetLine line(QString::fromLatin1(c.text));
        EXPECT_EQ(linksOf(line), c.links) << c.text;
        EXPECT_TRUE(line.flags() & TextLogWidgetLine::LinkScanDone) << c.text;
        // The two flags are separate: a line without links still counts as scanned, so "none
        // found" differs from "not looked yet".
        EXPECT_EQ(bool(line.flags() & TextLogWidgetLine::HasLinks), !c.links.isEmpty()) << c.text;
    }
}

TEST(TextLogWidgetLine, ALineKeepsItsLinksWhileTheyStayAndDropsThemWhenTheyGo)
{
    TextLogWidgetLine line("at http://a.example");
    QList<TextLogWidgetLineAnnotation *> before;
    // The annotations come from the scan, so it has to run before they are collected.
    linksOf(line);
    line.annotationsOfKind(TextLogWidgetLine::LinkKind, before);
    ASSERT_EQ(before.size(), 1);

    // Text is added behind the link, so its range stays at start 3 and length 16.
    line.setText(line.text() + " and more");
    EXPECT_FALSE(line.flags() & TextLogWidgetLine::LinkScanDone) << "a new text is scanned again";
    linksOf(line);
    // The scan compares ranges and keeps an annotation that still fits, so a pointer to it holds
    // across this change of text.
    EXPECT_EQ(TextLogWidgetLine::annotationAt(&line, 1, 3), before.first()) << "the same range keeps its object";

    // Now the length differs, 7 + 9 + 7 = 23, so the old range no longer fits. The link covers
    // columns 3 to 25.
    line.setText("at http://b.example/longer");
    EXPECT_EQ(linksOf(line), (Ranges{{3, 23}}));

    // The mask picks the kinds; a column at start + length lies outside.
    TextLogWidgetLineAnnotation *link = TextLogWidgetLine::annotationAt(&line, 1, 25);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->start, 3);
    EXPECT_EQ(TextLogWidgetLine::annotationAt(&line, 1, 26), nullptr);
    EXPECT_EQ(TextLogWidgetLine::annotationAt(&line, 1, 2), nullptr);
    // Mask 2 does not include the links' kind, so column 10 gives nothing although a link lies
    // there.
    EXPECT_EQ(TextLogWidgetLine::annotationAt(&line, 2, 10), nullptr);
    EXPECT_EQ(TextLogWidgetLine::annotationAt(nullptr, 1, 10), nullptr);

    line.setText("no links now");
    EXPECT_EQ(linksOf(line), Ranges());
    EXPECT_FALSE(line.removeAnnotations(TextLogWidgetLine::LinkKind)) << "nothing left, no container";
}

TEST(TextLogWidgetLine, ThePlainTextIsMadeOncePerTextAndTheLineListDeletesWhatItRemoves)
{
    TextLogWidgetLine line("\x1b[31mred\x1b[0m plain");
    // The plain text is made on the first request and not by the constructor; the flag tells
    // whether the kept one belongs to the current text.
    EXPECT_FALSE(line.flags() & TextLogWidgetLine::PlainTextValid);
    EXPECT_EQ(line.plainText(), "red plain");
    EXPECT_TRUE(line.flags() & TextLogWidgetLine::PlainTextValid);
    line.setText("\x1b[1mbold");
    EXPECT_FALSE(line.flags() & TextLogWidgetLine::PlainTextValid) << "a new text makes it again";
    EXPECT_EQ(line.plainText(), "bold");

    // Writes its text to a list as it is destroyed, which shows both that a line was deleted and
    // in which order. The base's destructor runs after this one, so text() can still be called
    // here.
    struct CountedLine : TextLogWidgetLine {
        CountedLine(const QString &text, QStringList &gone) : TextLogWidgetLine(text), gone(gone) {}
        ~CountedLine() override { gone << text(); }
        QStringList &gone;
    };
    // Declared outside the inner block because the lines write to it by reference while the list
    // is being destroyed.
    QStringList gone;
    {
        TextLogWidgetLines lines;
        for (const char *text : {"a", "b", "c", "d", "e", "f"})
            lines.append(new CountedLine(text, gone));
        lines.deleteFirst();
        lines.deleteLast();
        EXPECT_EQ(gone, (QStringList{"a", "f"}));
        // After a and f have gone, b, c, d and e are left. The range takes indexes 1 and 2, its
        // end being exclusive, so c and d are deleted and the returned iterator stands on e.
        const auto after = lines.deleteRange(lines.begin() + 1, lines.begin() + 3);
        EXPECT_EQ(gone, (QStringList{"a", "f", "c", "d"}));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ((*after)->text(), "e") << "the element that followed the range";
        EXPECT_EQ(lines.first()->text(), "b");
    }
    EXPECT_EQ(gone.size(), 6) << "the list deletes its lines when it goes";
}

// The flag of rawIndexAtColumn asks for an exact hit. Without it, a column inside a wide character
// gives the index after that character.
TEST(TextLogWidget, TabsAndEscapeSequencesMapBetweenStoredIndexesAndScreenColumns)
{
    TextLogWidget log;
    TextLogWidgetLine tabbed("a\tb"), coloured("x\x1b[31my"), plain("abc");
    // The tab after a fills the columns up to 8, so b, stored at index 2, is drawn in column 8.
    EXPECT_EQ(log.visualColumn(&tabbed, 2), 8);
    EXPECT_EQ(log.rawIndexAtColumn(&tabbed, 8, true), 2);
    EXPECT_EQ(log.rawIndexAtColumn(&tabbed, 4, true), -1) << "inside the tab";
    EXPECT_EQ(log.rawIndexAtColumn(&tabbed, 4, false), 2);
    // The sequence takes indexes 1 to 5 and no column, so y at index 6 is in column 1. The way
    // back gives index 1, where the sequence begins, so the two mappings are not exact opposites.
    EXPECT_EQ(log.visualColumn(&coloured, 6), 1);
    EXPECT_EQ(log.visualWidth(&coloured), 2);
    EXPECT_EQ(log.rawIndexAtColumn(&coloured, 1, true), 1) << "a sequence where the column starts is not skipped";
    // Without a line, and past the end of one, each index counts as one column.
    EXPECT_EQ(log.visualColumn(nullptr, 5), 5);
    EXPECT_EQ(log.visualColumn(&plain, 10), 10);
}

// Stands in for the shell and records each URL it is asked to open, so a test can compare what a
// click asked for.
class UrlHost : public ShellHost
{
public:
    QStringList urls;
    void focusURL(const QString &url) override { urls << url; }
};

struct TextLogView : ::testing::Test {
    UrlHost host;
    TextLogWidget log;
    void SetUp() override
    {
        ShellHost::install(&host);
        log.resize(600, 200);
        log.appendText("first\nbuilt \x1b[32mok\x1b[0m, see http://a.example/log for more\n");
    }
    // The installed pointer refers to a member of this fixture, so it is taken back before the
    // member is destroyed.
    void TearDown() override { ShellHost::install(nullptr); }
    // The middle of the character at the stored index of line 1.
    QPoint at(int index) const
    {
        const qreal width = QFontMetricsF(log.font()).horizontalAdvance(QLatin1Char(' '));
        const int row = QFontMetrics(log.font()).lineSpacing() + 1;
        // The index is first turned into a screen column, since the sequences take no room. The
        // added 0.5 aims at the middle of the cell: index 23 gives 2 + 14.5 cell widths.
        return QPoint(int(2 + (log.visualColumn(log.line(1), index) + 0.5) * width), row + row / 2);
    }
};

TEST_F(TextLogView, CtrlClickOnALinkOpensItOnlyWhileLinksAreHighlighted)
{
    ASSERT_EQ(log.lineCount(), 3);
    EXPECT_EQ(log.lineText(2), "");
    const int link = log.lineText(1).indexOf("http");
    // The way back from a point gives the stored index, 26, and not the screen column, 17.
    EXPECT_EQ(log.positionAt(at(link + 3)), QPoint(link + 3, 1));

    QTest::mouseClick(&log, Qt::LeftButton, Qt::ControlModifier, at(link + 3));
    EXPECT_TRUE(host.urls.isEmpty()) << "highlighting is off by default";
    EXPECT_EQ(log.selectionAnchor(), QPoint(link + 3, 1)) << "a plain character selection";
    EXPECT_TRUE(log.toolTipAt(1, link).isEmpty());

    log.setHighlightLinks(true);
    QTest::mouseClick(&log, Qt::LeftButton, Qt::NoModifier, at(link + 3));
    // Two indexes before the link is the last letter of "see".
    QTest::mouseClick(&log, Qt::LeftButton, Qt::ControlModifier, at(link - 2));
    EXPECT_TRUE(host.urls.isEmpty()) << "a plain click, and a Ctrl+click beside the link";
    EXPECT_EQ(log.selectedText(), "see") << "Ctrl+click beside a link selects the word";
    // The word from the click before is still selected; without this the check that no selection
    // was started could not tell.
    log.setSelection(QPoint(), QPoint());
    QTest::mouseClick(&log, Qt::LeftButton, Qt::ControlModifier, at(link + 3));
    EXPECT_EQ(host.urls, QStringList{"http://a.example/log"});
    EXPECT_FALSE(log.hasSelection()) << "opening a link starts no selection";

    EXPECT_EQ(log.toolTipAt(1, link),
              "<p>http://a.example/log<br/>" + QTx::controlKeyName() + " + click to follow link</p>");
    // The pointing hand needs both Ctrl and a link under the mouse.
    EXPECT_EQ(log.mouseCursorAt(Qt::ControlModifier, 1, link).shape(), Qt::PointingHandCursor);
    EXPECT_EQ(log.mouseCursorAt(Qt::NoModifier, 1, link).shape(), Qt::IBeamCursor);
    EXPECT_EQ(log.mouseCursorAt(Qt::ControlModifier, 5, link).shape(), Qt::IBeamCursor) << "no such line";
}

TEST_F(TextLogView, TheToolTipOverALinkTellsHowToFollowIt)
{
    log.show();
    log.setHighlightLinks(true);
    const int link = log.lineText(1).indexOf("http");
    // A tool tip goes away with a delay, so the old one is hidden and waited for first. Otherwise
    // its text could be read as the answer for the new point.
    const auto tipAt = [&](const QPoint &point) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text().isEmpty(); })) << "the last tip is gone";
        QHelpEvent help(QEvent::ToolTip, point, log.mapToGlobal(point));
        help.ignore();
        QApplication::sendEvent(&log, &help);
        // The log accepts the event even where there is no tip to show.
        EXPECT_TRUE(help.isAccepted());
        return QToolTip::text();
    };
    EXPECT_EQ(tipAt(at(link + 3)), "<p>http://a.example/log<br/>" + QTx::controlKeyName() + " + click to follow link</p>");
    EXPECT_EQ(tipAt(at(2)), QString()) << "other text has no tip";
    EXPECT_EQ(tipAt(QPoint(5, 150)), QString()) << "below the text";
}

TEST_F(TextLogView, TheMenuOffersCopyLinkOnlyOverAHighlightedLink)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    QWidget window;
    Actions registry(&window);
    auto *shown = new TextLogWidget(&window);
    shown->resize(600, 200);
    // The same two lines as in the fixture's log, because at() works out its points from that
    // log's text and font and they are used on this widget.
    shown->appendText(log.lineText(0) + "\n" + log.lineText(1));
    const int link = shown->lineText(1).indexOf("http");
    const auto entries = [&](int column) {
        // The menu is built for the place of the last press, so the right click has to come before
        // populateContextMenu.
        QTest::mouseClick(shown, Qt::RightButton, Qt::NoModifier, at(column));
        CorvelPopupMenu menu(nullptr, "menu");
        shown->populateContextMenu(&menu);
        QStringList names;
        // Entries that belong to a registered action are listed by that action's name, so the
        // comparison does not hang on their texts. "Clea&r" matches none of the four and keeps its
        // own text.
        for (QAction *action : menu.actions()) {
            QString name = action->isSeparator() ? "-" : action->text();
            for (const char *each : {"EditCopy", "EditCopyLink", "EditPaste", "EditSelectAll"})
                if (action == qobject_cast<Q3Action *>(registry.actionByName(each))->menuAction())
                    name = each;
            names << name;
        }
        return names;
    };
    const QStringList plain{"EditCopy", "EditPaste", "Clea&r", "-", "EditSelectAll"};
    EXPECT_EQ(entries(link + 3), plain) << "links are not highlighted";
    shown->setHighlightLinks(true);
    EXPECT_EQ(entries(2), plain);
    EXPECT_EQ(entries(link + 3), QStringList({"EditCopy", "EditCopyLink", "EditPaste", "Clea&r", "-", "EditSelectAll"}));
    // The last right click was on the link, and copyLink uses that place without being given one.
    shown->copyLink();
    EXPECT_EQ(QApplication::clipboard()->text(), "http://a.example/log") << "the link under the press";

    // Clearing shows the suite's own icon, whatever the desktop's icon theme holds.
    CorvelPopupMenu menu(nullptr, "menu");
    shown->populateContextMenu(&menu);
    const QList<QAction *> actions = menu.actions();
    const auto clear = std::find_if(actions.begin(), actions.end(), [](QAction *a) { return a->text() == "Clea&r"; });
    ASSERT_NE(clear, actions.end());
    ASSERT_NE(iconPixmap("ClearAllLines"), nullptr);
    // Equal cache keys mean the same shared image data, not merely a similar picture.
    EXPECT_EQ((*clear)->icon().cacheKey(), iconPixmap("ClearAllLines")->cacheKey());
}

TEST_F(TextLogView, HighlightedLinksAreDrawnInTheLinkColourAlone)
{
    QPalette palette = log.palette();
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    log.setPalette(palette);
    // A colour scheme's own link colour wins over the palette's.
    const QColor scheme = ColorSchemes::instance().currentScheme().entries[ColorScheme::Link].color;
    const QColor linkColour = scheme.isValid() ? scheme : QColor(0, 0, 255);
    const int link = log.lineText(1).indexOf("http");
    const int row = QFontMetrics(log.font()).lineSpacing() + 1;
    // The URL has 20 characters, so the strip runs from its first cell to the middle of the cell
    // after it.
    const int from = at(link).x(), to = at(link + 20).x();
    // Glyph edges are smoothed: a pixel near the colour counts.
    const auto near = [](const QColor &a, const QColor &b) {
        // Each channel may differ by less than 0x60, that is by up to 95 of 255.
        return qAbs(a.red() - b.red()) < 0x60 && qAbs(a.green() - b.green()) < 0x60 && qAbs(a.blue() - b.blue()) < 0x60;
    };
    // The link-coloured pixels in all, and the most of them in one pixel row (an underline fills one).
    auto linkPixels = [&](int &widestRow) {
        // grab draws the widget into a pixmap, so the test needs no visible window.
        const QImage image = log.grab().toImage();
        int blue = 0;
        widestRow = 0;
        for (int y = row; y < 2 * row; ++y) {
            int inRow = 0;
            for (int x = from - 4; x < to; ++x)
                inRow += near(image.pixelColor(x, y), linkColour);
            blue += inRow;
            widestRow = qMax(widestRow, inRow);
        }
        return blue;
    };
    int widestRow = 0;
    // The count with highlighting off must be zero, or the pixels counted next could come from
    // other text.
    EXPECT_EQ(linkPixels(widestRow), 0);
    log.setHighlightLinks(true);
    EXPECT_GT(linkPixels(widestRow), 20) << "the link's text";
    // An underline would colour nearly the whole strip in one pixel row, while glyphs leave gaps.
    // With cells 8 pixels wide the strip is 160, so a row must stay below 120.
    EXPECT_LT(widestRow, (to - from) * 3 / 4) << "no line is drawn under the link";
}

} // namespace
