// The difference view: aligned rows with their colours and gaps, the spans and the status, stepping
// through the differences, the two views scrolling together, the menu and the merge view.
#include "TextLogTexts.h"
#include "WindowScreenshot.h"

#include <gui/textlog/DiffDisplayWidget.h>
#include <gui/textlog/DiffTextView.h>
#include <settings/ColorSchemes.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Turns each character into a line of its own, so a whole file can be written as one short word:
// "abc" is the three lines a, b and c. It reads byte by byte up to the terminating null, so only
// one-byte characters make sensible lines.
QStringList letters(const char *text)
{
    QStringList lines;
    for (const char *c = text; *c; ++c)
        lines.append(QString(QLatin1Char(*c)));
    return lines;
}

// Each row in short: "3 c" a plain row, "3 [32]c" one marked in that colour, "-" an empty one.
QStringList rows(const TextLogWidget &view)
{
    // Works on copies of the lines, as the replacements below edit the text while the log keeps
    // its escape sequences.
    QStringList shown;
    for (QString text : texts(view)) {
        if (text.isEmpty()) {
            shown.append(QStringLiteral("-"));
            continue;
        }
        // The reset has to go first. The next replacement strips the escape character from
        // whatever sequences are left, after which the reset would no longer match. With both
        // done, "  6 \33[32mX\33[0m" reads "6 [32mX", the padding before the number trimmed as
        // well.
        text.replace(QStringLiteral("\33[0m"), QString());
        text.replace(QStringLiteral("\33["), QStringLiteral("["));
        shown.append(text.trimmed());
    }
    // The line feed that ends the last row starts an empty line of the log.
    if (!shown.isEmpty() && shown.last() == QLatin1String("-"))
        shown.removeLast();
    return shown;
}

struct DiffDisplay : ::testing::Test {
    // The last argument decides whether there is a middle view for merging; the merge test below
    // passes true and gets one.
    DiffDisplayWidget widget{nullptr, "diff", {}, false};
    // Both spies take the widget's address, so they are declared after it and are destroyed before
    // it. Notes carry the remarks on the whole comparison or on running out of differences,
    // messages the kind of the difference stepped to.
    QSignalSpy notes{&widget, &DiffDisplayWidget::note};
    QSignalSpy messages{&widget, &DiffDisplayWidget::message};
    void SetUp() override { widget.resize(640, 400); }
    // Empty until a first note arrives, because last() needs a non-empty list.
    QString lastNote() const { return notes.isEmpty() ? QString() : notes.last().at(0).toString(); }
};

TEST_F(DiffDisplay, TheLegendTakesTheSchemesColoursAndTheViewsKeepTheirMarkLightGrey)
{
    const ColorScheme &scheme = ColorSchemes::instance().currentScheme();
    // Pairs each legend label with its wording and the scheme entry it should take. The leading
    // space belongs to the wording, since it parts the square from the word.
    const struct {
        QLabel *label;
        const char *text;
        ColorScheme::Entry entry;
    } legend[] = {
        {widget.deletedLabel, " Deleted", ColorScheme::TerminalBlue},
        {widget.changedLabel, " Changed", ColorScheme::TerminalRed},
        {widget.insertedLabel, " Inserted", ColorScheme::TerminalGreen},
    };
    for (const auto &each : legend) {
        EXPECT_EQ(each.label->text(), QChar(0x25a0) + QLatin1String(each.text));
        const QColor color = scheme.entries[each.entry].color;
        // An invalid colour still has a name, that of black, so the style sheet is compared only
        // where the scheme really sets the colour.
        if (color.isValid()) {
            EXPECT_EQ(each.label->styleSheet(), "QLabel { color : " + color.name() + " }") << each.text;
        }
    }
    EXPECT_TRUE(widget.statusLabel->text().isEmpty());
    for (DiffTextView *view : {widget.leftView, widget.rightView}) {
        EXPECT_EQ(view->selectionColor(), QColor(224, 224, 224));
        EXPECT_TRUE(view->showsSelection()) << "marked without the focus too";
    }
}

TEST_F(DiffDisplay, EqualListsAreIdenticalAndHaveNothingToStepTo)
{
    widget.compare(letters("abc"), letters("abc"));
    EXPECT_EQ(widget.statusLabel->text(), QStringLiteral("Files are identical"));
    EXPECT_EQ(lastNote(), QStringLiteral("Files are identical"));
    EXPECT_EQ(rows(*widget.leftView), QStringList({"1 a", "2 b", "3 c"}));
    EXPECT_EQ(rows(*widget.rightView), rows(*widget.leftView));
    // With no difference at all, both directions answer with the same notes as at either end of a
    // list of differences.
    widget.nextDifference();
    EXPECT_EQ(lastNote(), QStringLiteral("No more differences"));
    widget.prevDifference();
    EXPECT_EQ(lastNote(), QStringLiteral("No previous differences"));
}

TEST_F(DiffDisplay, RowsFaceEachOtherWithGapsAndColours)
{
    // Spans count display rows from 0, gaps included, and end one past the last differing row. In
    // the first case X and Y stand on rows 5 and 6, which gives {5, 7}. Line numbers skip the
    // gaps: left "f" is on row 7 but stays number 6. Inserted lines are marked 32 on the right,
    // deleted ones 34 on the left.
    struct Case {
        const char *what, *left, *right;
        QStringList leftRows, rightRows;
        DiffDisplayWidget::DiffSpan span;
    } cases[] = {
        {"two inserted after left line 5", "abcdefg", "abcdeXYfg",
         {"1 a", "2 b", "3 c", "4 d", "5 e", "-", "-", "6 f", "7 g"},
         {"1 a", "2 b", "3 c", "4 d", "5 e", "6 [32mX", "7 [32mY", "8 f", "9 g"}, {5, 7}},
        {"inserted at the top", "ab", "XYab", {"-", "-", "1 a", "2 b"}, {"1 [32mX", "2 [32mY", "3 a", "4 b"}, {0, 2}},
        {"three deleted after right line 7", "abcdefgXYZh", "abcdefgh",
         {"1 a", "2 b", "3 c", "4 d", "5 e", "6 f", "7 g", "8 [34mX", "9 [34mY", "10 [34mZ", "11 h"},
         {"1 a", "2 b", "3 c", "4 d", "5 e", "6 f", "7 g", "-", "-", "-", "8 h"}, {7, 10}},
    };
    for (const Case &c : cases) {
        widget.compare(letters(c.left), letters(c.right));
        EXPECT_EQ(rows(*widget.leftView), c.leftRows) << c.what;
        EXPECT_EQ(rows(*widget.rightView), c.rightRows) << c.what;
        // Stops the test when there is no span, since front() needs at least one.
        ASSERT_EQ(widget.differenceCount(), 1) << c.what;
        EXPECT_EQ(widget.spans.front(), c.span) << c.what;
        EXPECT_EQ(widget.statusLabel->text(), QStringLiteral("Files have 1 difference"));
    }
}

TEST_F(DiffDisplay, ChangedLinesPairUpWithTheirCharactersMarked)
{
    // "abc" pairs with "abd", and only the last character is marked, 34 on the left and 32 on the
    // right. The four further right lines have no partner, so they are marked whole in 31 and face
    // gaps. One pair and four gaps cover rows 1 to 5, hence the span (1, 6).
    widget.compare({"x", "abc", "keep"}, {"x", "abd", "new1", "new2", "new3", "new4", "keep"});
    EXPECT_EQ(rows(*widget.leftView), QStringList({"1 x", "2 ab[34mc", "-", "-", "-", "-", "3 keep"}));
    EXPECT_EQ(rows(*widget.rightView),
              QStringList({"1 x", "2 ab[32md", "3 [31mnew1", "4 [31mnew2", "5 [31mnew3", "6 [31mnew4", "7 keep"}));
    EXPECT_EQ(widget.spans.front(), DiffDisplayWidget::DiffSpan(1, 6));

    // Two changed into five: two character-marked pairs, three red right rows facing gaps.
    widget.compare({"p", "q"}, {"p1", "q1", "r", "s", "t"});
    // "p" against "p1" only gains a character, so the left rows carry no mark. Two pairs and three
    // gaps make rows 0 to 4 a single difference.
    EXPECT_EQ(rows(*widget.leftView), QStringList({"1 p", "2 q", "-", "-", "-"}));
    EXPECT_EQ(widget.spans.front(), DiffDisplayWidget::DiffSpan(0, 5));
}

TEST_F(DiffDisplay, ANumberAsWideAsItsColumnKeepsTheSignSpaceBeforeIt)
{
    // The numbers are part of the row texts, so the width must be set before compare builds them.
    // At width 1, the 10 outgrows its column and still has the space in front, without losing a
    // digit.
    widget.leftView->lineNumberWidth = 1;
    widget.rightView->lineNumberWidth = 1;
    widget.compare(letters("abcdefghijk"), letters("abcdefghijX"));
    const QStringList left = texts(*widget.leftView);
    // Guards the at() calls below, which need an index inside the list.
    ASSERT_GE(left.size(), 11);
    EXPECT_EQ(left.at(0), " 1 a");
    EXPECT_EQ(left.at(9), " 10 j");
    EXPECT_EQ(texts(*widget.rightView).at(10), " 11 \33[32mX\33[0m");
}

TEST_F(DiffDisplay, SteppingSelectsAndCentresEachDifferenceInBothViews)
{
    // The widget has to be shown, because centring a difference depends on the laid out height of
    // the views.
    widget.show();
    QStringList left, right;
    for (int i = 1; i <= 60; ++i)
        left.append(QStringLiteral("line %1").arg(i));
    right = left;
    right[2] = QStringLiteral("changed");
    right.removeAt(30);
    right.insert(50, QStringLiteral("inserted"));
    widget.compare(left, right);
    ASSERT_EQ(widget.differenceCount(), 3);
    EXPECT_EQ(widget.statusLabel->text(), QStringLiteral("Files have 3 differences"));
    QApplication::processEvents(); // the first difference is shown once laid out
    EXPECT_EQ(messages.last().at(0).toString(), QStringLiteral("Lines changed"));

    widget.nextDifference();
    const DiffDisplayWidget::DiffSpan span = widget.spans.at(1);
    // A selection runs from column 0 of the first differing row to column 0 of the row after the
    // last one. For the deletion that is from (0, 30) to (0, 31), in both views although the right
    // one has only a gap there.
    for (DiffTextView *view : {widget.leftView, widget.rightView}) {
        EXPECT_EQ(view->selectionStart(), TextPosition(0, span.first));
        EXPECT_EQ(view->selectionStop(), TextPosition(0, span.second));
    }
    EXPECT_EQ(messages.last().at(0).toString(), QStringLiteral("Lines deleted"));
    widget.nextDifference();
    EXPECT_EQ(messages.last().at(0).toString(), QStringLiteral("Lines inserted"));
    // For the insertion, the span (51, 52) gives (51 + 52) / 2 = 51.
    const int centre = (widget.spans.at(2).first + widget.spans.at(2).second) / 2;
    // The middle row is worked out from the top line and half the height in font heights. Integer
    // division rounds this, so three rows of tolerance are allowed.
    EXPECT_NEAR(widget.leftView->topLine() + widget.leftView->height() / 2 / widget.leftView->fontMetrics().height(),
                centre, 3);
    EXPECT_EQ(widget.rightView->topLine(), widget.leftView->topLine());
    // Neither view has the focus, and the difference is drawn selected in its light grey.
    TextLogWidget &shown = *widget.rightView;
    // Picks a pixel just under the top edge of the difference's row and, below, close to the right
    // border, beyond the short text, where the selection's fill shows without glyphs.
    const int y = shown.contentsRect().top() + (widget.spans.at(2).first - shown.topLine()) * shown.lineHeight() + 1;
    EXPECT_EQ(shown.grab().toImage().pixelColor(shown.contentsRect().right() - 2, y), QColor(224, 224, 224));
    saveWindowScreenshot(&widget);

    // A step past the last difference only leaves a note; the index stays at 2, so the next step
    // back reaches 1.
    widget.nextDifference();
    EXPECT_EQ(lastNote(), QStringLiteral("No more differences"));
    EXPECT_EQ(widget.currentDifference, 2);
    // From index 2, two steps reach 0 and the third finds nothing before it.
    widget.prevDifference();
    widget.prevDifference();
    widget.prevDifference();
    EXPECT_EQ(lastNote(), QStringLiteral("No previous differences"));
    EXPECT_EQ(widget.currentDifference, 0);

    // Scrolling one view scrolls the other; a selection in one clears the other's.
    widget.rightView->verticalBar()->setValue(20);
    EXPECT_EQ(widget.leftView->topLine(), 20);
    widget.leftView->setLeftColumn(2);
    // Compared with the left view's own column instead of 2, so the check holds whichever column
    // the scroll range lets the view reach.
    EXPECT_EQ(widget.rightView->leftColumn(), widget.leftView->leftColumn());
    // The left view still has the selection from the last step, which this new one in the right
    // view must clear.
    widget.rightView->startSelection(TextPosition(0, 1), TextPosition(3, 1), TextLogWidget::SelectCharacters);
    EXPECT_FALSE(widget.leftView->hasSelection());
}

TEST_F(DiffDisplay, TheMenuOffersTheStepsThatHaveSomewhereToGo)
{
    widget.show();
    // Opens the context menu and returns the texts of its entries. The timer is set up before the
    // event is sent, because sending it does not return while the menu is open. The timer then
    // fires inside the menu's own event loop, reads the actions and closes the menu, which lets
    // the call finish.
    const auto menuTexts = [&] {
        QStringList shown;
        QTimer::singleShot(0, [&shown] {
            QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // Without a popup there is nothing to read, and the list stays empty.
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                if (!action->isSeparator())
                    shown.append(action->text());
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget.leftView->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget.leftView, &event);
        return shown;
    };
    // A single difference can be located again but has no next one.
    widget.compare(letters("abc"), letters("abd"));
    QStringList shown = menuTexts();
    EXPECT_TRUE(shown.contains(QStringLiteral("&Locate Difference")));
    EXPECT_FALSE(shown.contains(QStringLiteral("&Next Difference")));
    // The first and the last line differ and "bcd" is common, so there are two differences to step
    // between.
    widget.compare(letters("abcde"), letters("xbcdy"));
    shown = menuTexts();
    EXPECT_TRUE(shown.contains(QStringLiteral("&Next Difference")));
    EXPECT_TRUE(shown.contains(QStringLiteral("P&revious Difference")));
    // Keeping a change needs the middle view, which the fixture's widget is built without.
    EXPECT_FALSE(shown.contains(QStringLiteral("&Keep Change")));
}

TEST(DiffDisplayMerge, TheMiddleViewCollectsTheCommonLinesAndTheKeptSides)
{
    DiffDisplayWidget widget(nullptr, "merge", {}, true);
    ASSERT_NE(widget.middleView, nullptr);
    // Two differences: "b" against "B", and "e" only on the right. Between them lie the common
    // lines c and d, which must reach the middle view although no call names them.
    widget.compare({"a", "b", "c", "d"}, {"a", "B", "c", "d", "e"});
    widget.locateDifference();
    // Keeps the right side of the located difference, "B". Stepping on and keeping again adds "e",
    // and the common lines end up in their places around the two.
    widget.keepRightChange();
    widget.nextDifference();
    widget.keepRightChange();
    EXPECT_EQ(rows(*widget.middleView), QStringList({"a", "B", "c", "d", "e"}));

    // The side views' menus keep their own side; the middle view has no side to keep.
    widget.show();
    // The second comparison does not empty the middle view. Its five rows stay on top, which is
    // why the checks below look from row 5 and then from row 7.
    widget.compare({"a", "x", "c"}, {"a", "y", "c"});
    QApplication::processEvents();
    // Chooses the keep entry from the given view's menu and tells whether it was there. As above,
    // the timer must be queued before the event is sent, since it runs while the menu is open.
    const auto keepFromMenu = [&](DiffTextView *view) {
        bool offered = false;
        QTimer::singleShot(0, [&offered] {
            QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions())
                if (action->text() == QLatin1String("&Keep Change")) {
                    offered = true;
                    // Closing comes before triggering, so the action runs with no popup open.
                    // Closing alone chooses nothing; the trigger does.
                    menu->close();
                    action->trigger();
                    return;
                }
            // Reached when no entry matched. The menu must be closed here too, or sending the
            // event would never return.
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view, &event);
        return offered;
    };
    EXPECT_TRUE(keepFromMenu(widget.leftView));
    EXPECT_EQ(rows(*widget.middleView).mid(5), QStringList({"a", "x"}))
        << "the common line once (the first comparison's pending locate gave way), then the left side";
    // Keeping the right side of the same difference adds only "y", below the kept "x"; the common
    // "a" is not added again.
    EXPECT_TRUE(keepFromMenu(widget.rightView));
    EXPECT_EQ(rows(*widget.middleView).mid(7), QStringList({"y"}));
    EXPECT_FALSE(keepFromMenu(widget.middleView));

    // This layout has no place for the middle view, so it is hidden, and the legend keeps its
    // wording.
    widget.viewAboveAndBelow();
    EXPECT_TRUE(widget.middleView->isHidden());
    EXPECT_EQ(widget.insertedLabel->text(), QString(QChar(0x25a0)) + QStringLiteral(" Inserted"));
}

} // namespace
