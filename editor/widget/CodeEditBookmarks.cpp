// The go-to-breakpoint and go-to-bookmark menus, bookmark toggling and marking every occurrence.
#include "CodeEdit.h"

#include <input/CodeEditHost.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

#include <commands/CodeEditFindDialog.h>

#include <gui/menus/CorvelPopupMenu.h>
#include <settings/PaletteColors.h>
#include <gui/q3/Q3PopupMenu.h>


#include <QMenu>

namespace {
// Fills a go-to menu with the marked lines; the clear-all action of the registry follows.
void fillLineMenu(CodeEdit *edit, QMenu *menu, const QList<int> &lines, const QString &none, const QString &clearAll)
{
    // The menu is rebuilt at each opening. Clearing deletes the line actions made below, which the
    // menu owns.
    menu->clear();
    for (const int line : lines) {
        QAction *action = menu->addAction(QStringLiteral("Line %1").arg(line + 1));
        setIdOfAction(action, line);
        QObject::connect(action, &QAction::triggered, edit, [edit, line] { edit->gotoLine(line + 1); });
    }
    if (lines.isEmpty())
        menu->addAction(none)->setEnabled(false);
    menu->addSeparator();
    // The registry may be unset or may not know the name; the menu then ends at the separator.
    if (QAction *action = CodeEdit::actionRegistry ? CodeEdit::actionRegistry(clearAll) : nullptr)
        menu->addAction(action);
    clearShortcuts(menu);
}
} // namespace

void CodeEdit::gotoBreakpointMenuAboutToShow()
{
    QList<int> marked;
    bool flag = false;
    for (int i = 0; i < lines.lineCount(); ++i) {
        const int state = breakpointState(i, lines.line(i), flag);
        // States outside 1 to 3 do not count as a breakpoint for this menu.
        if (state >= 1 && state <= 3)
            marked.append(i);
    }
    fillLineMenu(this, gotoBreakpointMenu, marked, QStringLiteral("(No Breakpoints)"),
                 QStringLiteral("BreakpointDeleteAll"));
}

void CodeEdit::gotoBookmarkMenuAboutToShow()
{
    QList<int> marked;
    // The list comes from the flag bits of the lines, not from the host's bookmark list, so it
    // shows what setLineBookmarkMark last wrote.
    for (int i = 0; i < lines.lineCount(); ++i)
        if (lines.line(i)->flags & CodeEditLine::Bookmark)
            marked.append(i);
    fillLineMenu(this, gotoBookmarkMenu, marked, QStringLiteral("(No Bookmarks)"), QStringLiteral("BookmarkClearAll"));
}

int CodeEditSettingValues::defaultBookmarkFill()
{
    const EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Environment/Bookmark Default Fill"));
    const int fill = value ? paletteColorIndex(value->effectiveValue()) : 0;
    // An unset setting and a colour name without a positive palette index both end at Green. A
    // fill of 0 must not get out of here, because setLineBookmark takes 0 as a request to remove.
    return fill > 0 ? fill : paletteColorIndex(QStringLiteral("Green"));
}

void CodeEdit::bookmarkToggle()
{
    bookmarkToggle(defaultBookmarkFill());
}

// Only the flag of the caret's line decides. A bookmark in another colour is therefore removed,
// not recoloured with the given fill.
void CodeEdit::bookmarkToggle(int fill)
{
    CodeEditLine *line = lines.line(caretLine);
    if (line && (line->flags & CodeEditLine::Bookmark))
        clearLineBookmark(caretLine);
    else
        setLineBookmark(caretLine, fill);
}

void CodeEdit::reloadBookmarks()
{
    // All marks go first, since the loop after this one only adds: a bookmark that has left the
    // host's list would otherwise stay on its line.
    for (CodeEditLine *line = lines.firstLine(); line; line = lines.nextLine())
        line->flags &= ~quint32(CodeEditLine::Bookmark | CodeEditLine::BookmarkColour);
    for (const QPair<int, int> &bookmark : bookmarksInFile())
        setLineBookmarkMark(bookmark.first, bookmark.second);
    // The flags above were cleared without a repaint, and with an empty bookmark list
    // setLineBookmarkMark never runs to ask for one.
    requestRepaint();
}

void CodeEdit::markAll()
{
    FindParameters parameters;
    currentFindParameters(parameters);
    markAll(parameters);
}

// Bookmarks each line that has an accepted match, through the host. Only the first match of a line
// is looked at, so three hits on one line give one bookmark and add 1 to the count.
void CodeEdit::markAll(FindParameters parameters)
{
    QRegExp pattern = parameters.regExp();
    if (pattern.pattern().isEmpty())
        return;
    const CodeEditFindDialog *dialog = findDialogWindow();
    const bool inSelection = dialog && dialog->replaceInSelection();
    CodeEditBufferPosition start{0, 0};
    // Clamping the largest position gives the end of the document, so without a selection limit
    // the whole text is searched.
    CodeEditBufferPosition end = lines.clampToDocument({INT_MAX, INT_MAX});
    if (inSelection && hasSelection()) {
        start = selection().earlier();
        end = selection().later();
    } else if (inSelection) {
        end.line = -1; // the user keeps to a selection that is gone: nothing lies in it
    }
    const int fill = defaultBookmarkFill();
    int count = 0;
    beginEdit();
    for (int line = start.line; line <= end.line; ++line) {
        QString matched;
        // The start column matters on the first line alone; the lines after it are searched from
        // column 0.
        const int at = QTx::findMatch(pattern, lines.lineText(line), line == start.line ? start.column : 0, true,
                                      parameters.flags & SearchWholeWord, matched);
        // On the last line the match must end within the range: with an end column of 10, a match
        // of 3 characters at 8 would end at 11 and is passed over.
        if (at < 0 || (line == end.line && at + matched.size() > end.column))
            continue;
        CodeEditHost::current().addBookmark(*this, line, -1, fill);
        ++count;
    }
    endEdit(RepaintAll);
    emit message(count == 1 ? QStringLiteral("1 occurrence has been marked.")
                            : QStringLiteral("%1 occurrences have been marked.").arg(count));
}

// The line setBookmark works on, one value for the whole program; it starts at -1, which is no
// line.
int CodeEditProgramWide::bookmarkPaletteLine = -1;

void CodeEdit::setBookmark(const QString &name)
{
    // "Clear" is a reserved word here and not a colour. A name whose palette index is 0 also
    // removes the bookmark, by way of setLineBookmark.
    if (name == QLatin1String("Clear"))
        clearLineBookmark(bookmarkPaletteLine);
    else
        setLineBookmark(bookmarkPaletteLine, paletteColorIndex(name));
}

// Changes the host's bookmarks only; the flag bits of the line are written by setLineBookmarkMark.
void CodeEdit::setLineBookmark(int line, int fill)
{
    if (fill != 0)
        CodeEditHost::current().addBookmark(*this, line, caretColumn, fill);
    else
        clearLineBookmark(line);
}

void CodeEdit::clearLineBookmark(int line)
{
    CodeEditHost::current().removeBookmarkAt(*this, line);
}

QList<QPair<int, int>> CodeEdit::bookmarksInFile() const
{
    return CodeEditHost::current().bookmarksInFile(*this);
}

void CodeEdit::setLineBookmarkMark(int line, int fill)
{
    CodeEditLine *marked = line >= 0 ? lines.line(line) : nullptr;
    if (!marked)
        return;
    // The old colour bits must go before new ones are set: fill 3 laid over fill 5 would otherwise
    // read as 7.
    marked->flags &= ~quint32(CodeEditLine::Bookmark | CodeEditLine::BookmarkColour);
    if (fill > 0)
        marked->flags |= CodeEditLine::Bookmark | ((quint32(fill) << 5) & CodeEditLine::BookmarkColour);
    ++marksGeneration;
    repaintLineInViews(line);
    repaintViewScrollBars();
}
