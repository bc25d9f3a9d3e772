// The go-to menus of marked lines, bookmark toggling and reloading, and marking all occurrences.
#include "CodeEditWidgetSupport.h"
#include "KeptBreakpoints.h"

#include <QMenu>
#include <QSignalSpy>

namespace {
// Stands in for a bookmark store outside the editor. Each pair is a 0-based line and a colour
// number: {2, 7} marks the third line in colour 7.
struct KeptBookmarks : CodeEdit {
    KeptBookmarks() : CodeEdit(nullptr, Qt::WindowFlags(), 0, false) {}
    QList<QPair<int, int>> bookmarksInFile() const override { return kept; }
    QList<QPair<int, int>> kept;
};

// Flattens a menu into strings that can be compared in one go: a separator becomes "--" and a
// disabled entry gets " (off)" appended.
QStringList texts(QMenu *menu)
{
    QStringList list;
    for (QAction *action : menu->actions())
        list << (action->isSeparator() ? QStringLiteral("--") : action->text() + (action->isEnabled() ? "" : " (off)"));
    return list;
}
} // namespace

TEST_F(CodeEditWidgetTest, TheGoToMenusListMarkedLinesAndGoThere)
{
    QStringList indented;
    for (int i = 0; i < 40; ++i)
        indented << QStringLiteral("  line %1").arg(i);
    edit->setLines(indented);
    // The menu is filled in answer to aboutToShow, so sending the signal is enough and no popup
    // has to open.
    EXPECT_TRUE(QMetaObject::invokeMethod(edit->gotoBreakpointMenu, "aboutToShow"));
    EXPECT_EQ(texts(edit->gotoBreakpointMenu), (QStringList{"(No Breakpoints) (off)", "--"}));
    KeptBreakpoints breakpoints;
    breakpoints.states = {{5, 1}, {12, 3}, {21, 2}};
    edit->clearBreakpointMarkers();
    emit edit->gotoBreakpointMenu->aboutToShow();
    EXPECT_EQ(texts(edit->gotoBreakpointMenu), (QStringList{"Line 5", "Line 12", "Line 21", "--"}));
    edit->gotoBreakpointMenu->actions().at(1)->trigger();
    EXPECT_EQ(edit->caretPosition().line, 11);
    EXPECT_EQ(edit->caretPosition().column, 2) << "as Go To Line: on the line's first non-blank";

    edit->setCaretPosition({7, 0});
    edit->bookmarkToggle();
    emit edit->gotoBookmarkMenu->aboutToShow();
    EXPECT_EQ(texts(edit->gotoBookmarkMenu), (QStringList{"Line 8", "--"}));
    // The colour number sits in the line's flags from bit 5 up, so the masked value is shifted
    // down before it is compared.
    EXPECT_EQ(int((edit->lines.line(7)->flags & CodeEditLine::BookmarkColour) >> 5), CodeEdit::defaultBookmarkFill());
    edit->bookmarkToggle();
    EXPECT_FALSE(edit->lines.line(7)->flags & CodeEditLine::Bookmark) << "twice leaves none";
}

// The first line holds "alpha" twice but counts once, which with the third line makes 2. The later
// calls cover the plural for 0 and the singular for 1. Of the four calls only three report, as the
// last has an empty pattern.
TEST_F(CodeEditWidgetTest, MarkAllBookmarksEachLineWithAMatchOnceAndCountsThem)
{
    edit->setLines(QStringList{"alpha beta alpha", "gamma", "alpha"});
    QSignalSpy messages(edit.get(), &CodeEdit::message);
    FindParameters parameters;
    parameters.findText = "alpha";
    edit->markAll(parameters);
    EXPECT_TRUE(edit->lines.line(0)->flags & CodeEditLine::Bookmark);
    EXPECT_FALSE(edit->lines.line(1)->flags & CodeEditLine::Bookmark);
    EXPECT_TRUE(edit->lines.line(2)->flags & CodeEditLine::Bookmark);
    parameters.findText = "delta";
    edit->markAll(parameters);
    parameters.findText = "gamma";
    edit->markAll(parameters);
    parameters.findText.clear();
    edit->markAll(parameters);
    ASSERT_EQ(messages.count(), 3) << "an empty pattern reports nothing";
    EXPECT_EQ(messages.at(0).at(0).toString(), "2 occurrences have been marked.");
    EXPECT_EQ(messages.at(1).at(0).toString(), "0 occurrences have been marked.");
    EXPECT_EQ(messages.at(2).at(0).toString(), "1 occurrence has been marked.");
}

TEST(CodeEditBookmarksTest, ReloadingTakesTheMarksOfTheBookmarksKeptOutside)
{
    KeptBookmarks edit;
    edit.setLines(QStringList{"a", "b", "c"});
    // Sets a mark that the kept list does not know. Reloading has to clear it as well as add the
    // listed one, so the flags end up matching the list exactly.
    edit.lines.line(0)->flags |= CodeEditLine::Bookmark;
    edit.kept = {{2, 7}};
    edit.reloadBookmarks();
    EXPECT_FALSE(edit.lines.line(0)->flags & CodeEditLine::Bookmark);
    EXPECT_TRUE(edit.lines.line(2)->flags & CodeEditLine::Bookmark);
    EXPECT_EQ(int((edit.lines.line(2)->flags & CodeEditLine::BookmarkColour) >> 5), 7);
}

TEST(CodeEditBookmarksTest, LoadingAFileShowsTheBookmarksKeptForIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.c");
    ASSERT_NO_FATAL_FAILURE(writeAll(path, "a\nb\nc\n"));
    KeptBookmarks edit;
    // Set before load(), because loading is what reads the list; no reloadBookmarks() call follows
    // here.
    edit.kept = {{1, 4}};
    ASSERT_TRUE(edit.load(Path(path)));
    EXPECT_TRUE(edit.lines.line(1)->flags & CodeEditLine::Bookmark);
    EXPECT_EQ(int((edit.lines.line(1)->flags & CodeEditLine::BookmarkColour) >> 5), 4);
}
