/*
 * Takes the user to the place that a bookmark, a language server position or a waypoint names, and
 * keeps a trail of places left. The jumps of the lists arrive in locateBookmark, which chooses
 * between a link, an editor and a status bar text. The goTo functions skip that choice and return
 * a null editor when none opens. The waypoint functions share one history and one window, made on
 * first use. The place being left must be stored before a jump, since it is read from the current
 * editor.
 */
#include "CorvelWindow.h"
#include "MainWindowGlobals.h"


#include <build/builders/BuildProductFiles.h>
#include <build/log/BuildLogItem.h>
#include <editor/lsp/LanguageServerRange.h>
#include <editor/lsp/LanguageServerUri.h>
#include <editor/widget/CodeEdit.h>
#include <gui/bars/CorvelStatusBar.h>
#include <ide/bookmarks/BookmarksWindow.h>
#include <gui/lists/BookmarkItem.h>
#include <gui/help/HistoryManager.h>
#include <ide/history/HistoryWindow.h>

#include <QFileInfo>
#include <QUrl>

namespace {

bool hasPosition(const Bookmark &bookmark)
{
    return bookmark.line() != -1 || bookmark.column() != -1;
}

// The pop-up of a note, warning or error at the editor's caret.
void showDiagnostic(CodeEdit *edit, const Bookmark &bookmark)
{
    // Kinds 2 to 5 are the ones locateBookmark reports as note, warning and error; a search
    // result, kind 1, gets no pop-up.
    if (bookmark.kind() < 2 || bookmark.kind() > 5)
        return;
    BuildLogItem message;
    message.setBookmark(bookmark);
    message.setMessageText(bookmark.title());
    edit->showDiagnosticPopup(&message);
}

} // namespace

void CorvelWindow::createBookmarksWindow()
{
    bookmarksWindow =
        new BookmarksWindow(QStringLiteral("Boo&kmarks"), QIcon(), "BookmarksWindow", this, "$ide_bookmarks_window");
    sessionObjects.insert(QStringLiteral("Bookmarks"), bookmarksWindow);
    connect(bookmarksWindow, &BookmarksWindow::locateBookmark, this, &CorvelWindow::locateBookmark);
    connect(bookmarksWindow, &BookmarksWindow::message, this, &CorvelWindow::showMessage);
    connect(this, &CorvelWindow::fileLinesChanged, bookmarksWindow, &BookmarksWindow::editorLinesChanged);
}

void CorvelWindow::locateBookmark(const Bookmark &bookmark)
{
    const QString url = bookmark.url();
    const QUrl address(url);
    // A one-letter scheme is a drive: "C:/a.cpp" parses with the scheme "c" and must stay a path,
    // while "https" goes to linkClicked.
    if (!address.scheme().isEmpty() && address.scheme() != QLatin1String("file") && address.scheme().size() > 1) {
        linkClicked(url);
        return;
    }
    const QString suffix = QFileInfo(url).suffix();
    if ((suffix.compare(QLatin1String("duz"), Qt::CaseInsensitive) == 0 ||
         suffix.compare(QLatin1String("olnProject"), Qt::CaseInsensitive) == 0) &&
        !hasPosition(bookmark)) {
        linkClicked(url);
        return;
    }
    if (!url.isEmpty() && bookmark.line() <= 0 &&
        (url.endsWith(QLatin1String(".htm")) || url.endsWith(QLatin1String(".html")))) {
        linkClicked(url);
        return;
    }
    const QString path = address.isLocalFile() ? address.toLocalFile() : url;
    // Objects, programs and libraries: their locations are shown, never opened as text.
    if (!path.isEmpty() && !BuildProductFiles::hasProductSuffix(path) && QFileInfo(path).isFile()) {
        CodeEdit *edit = locateTextEditor(Path(path), bookmark.column(), bookmark.line());
        if (!edit)
            return;
        // Bookmark columns count from 1 and putCursorOn from 0: column 5 with length 3 becomes (4,
        // 3).
        if (bookmark.length() > 0)
            edit->putCursorOn(bookmark.column() - 1, bookmark.length());
        showDiagnostic(edit, bookmark);
        return;
    }
    switch (bookmark.kind()) {
    case 1:
        corvelStatusBar->find(bookmark.title());
        break;
    case 2:
        corvelStatusBar->note(bookmark.title());
        break;
    case 3:
        corvelStatusBar->warning(bookmark.title());
        break;
    case 4:
    case 5:
        corvelStatusBar->error(bookmark.title());
        break;
    default:
        corvelStatusBar->showMessage(bookmark.title());
    }
}

void CorvelWindow::linkClicked(const Bookmark &bookmark)
{
    locateBookmark(bookmark);
}

// Takes the column before the line, the reverse of gotoLine. A line of 0 or less leaves the caret
// where openTextFile put it, and a column below 1 is passed on as -1.
CodeEdit *CorvelWindow::locateTextEditor(const Path &path, int column, int line)
{
    CodeEdit *edit = openTextFile(path, 0, QString(), QPixmap(), nullptr);
    if (edit && line > 0)
        edit->gotoLine(line, column < 1 ? -1 : column);
    return edit;
}

CodeEdit *CorvelWindow::goToBookmark(const Bookmark &bookmark, bool)
{
    return goToBookmark(bookmark, QString());
}

CodeEdit *CorvelWindow::goToBookmark(const Bookmark &bookmark)
{
    return goToBookmark(bookmark, QString());
}

// With a text the column goes in one lower: column 5 becomes 4, but stays 5 when the text is
// empty.
CodeEdit *CorvelWindow::goToBookmark(const Bookmark &bookmark, const QString &text)
{
    CodeEdit *edit = openTextFile(Path(bookmark.url()), 0, QString(), QPixmap(), nullptr);
    if (!edit)
        return nullptr;
    // A column not given lets the text choose it on the line.
    edit->gotoLine(bookmark.line(), bookmark.column() < 0 ? -1 : bookmark.column() - (text.isEmpty() ? 0 : 1), text);
    showDiagnostic(edit, bookmark);
    return edit;
}

CodeEdit *CorvelWindow::goToBookmarkWithSnapback(const Bookmark &bookmark)
{
    return goToBookmarkWithSnapback(bookmark, QString());
}

CodeEdit *CorvelWindow::goToBookmarkWithSnapback(const Bookmark &bookmark, const QString &text)
{
    // Must come before the jump, because afterwards the current editor would be the destination.
    // The waypoint is stored even if the file then fails to open.
    waypointSnapPoint();
    CodeEdit *edit = goToBookmark(bookmark, text);
    updateNavigationActions();
    return edit;
}

CodeEdit *CorvelWindow::goToLocation(const LanguageServer::Position &position, const QString &uri)
{
    CodeEdit *edit = uri.isEmpty() ? currentCodeEdit(1)
                                   : openTextFile(LanguageServer::uriToFileName(uri), 0, QString(), QPixmap(), nullptr);
    if (edit)
        edit->gotoLine(position.line + 1, position.character + 1);
    return edit;
}

HistoryWindow *CorvelWindow::waypointsWindow()
{
    if (!waypoints) {
        waypoints = new HistoryWindow(waypointHistory, QStringLiteral("Waypoints"), QIcon(), "WaypointsWindow", this,
                                      "$ide_waypoint_window");
        connect(waypoints, &HistoryWindow::locateBookmark, this, &CorvelWindow::locateBookmark);
        waypoints->hide();
    }
    return waypoints;
}

void CorvelWindow::waypointSnapPoint()
{
    CodeEdit *edit = currentCodeEdit(1);
    if (!edit)
        return;
    HistoryWindow *window = waypointsWindow();
    // removeFrom must get the old current waypoint before the new one is stored and selected; an
    // empty URL means there is no current one.
    if (!window->current().url().isEmpty())
        waypointHistory->removeFrom(window->current());
    Bookmark snap = editorLocation(edit);
    snap.setPinned(true);
    window->selectBookmark(waypointHistory->storeBookmark(snap));
}

Bookmark CorvelWindow::editorLocation(CodeEdit *edit)
{
    Bookmark location = edit->historyBookmark();
    location.setUrl(edit->filePath().toString());
    return location;
}

void CorvelWindow::stepWaypoint(bool forward)
{
    HistoryWindow *window = waypointsWindow();
    const Bookmark target = forward ? window->nextWaypoint() : window->previousWaypoint();
    if (target.url().isEmpty()) {
        showMessage(forward ? QStringLiteral("No more waypoints") : QStringLiteral("No previous waypoints"));
        return;
    }
    // The jump itself leaves no waypoint.
    setRecordingEnabled(waypointHistory, false);
    locateBookmark(target);
    // The target becomes the current waypoint after the jump, so the next step starts from it.
    window->selectBookmark(target);
    setRecordingEnabled(waypointHistory, true);
}

void CorvelWindow::waypointBack()
{
    stepWaypoint(false);
}

void CorvelWindow::waypointForward()
{
    stepWaypoint(true);
}
