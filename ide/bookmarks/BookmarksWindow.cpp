/*
 * Keeps bookmarks as rows of a list view and passes their marks on to the editors that have the
 * files open. Rows arrive through addBookmark or restoreSession; removeBookmark deletes single
 * rows and repairs currentBookmark, the row last gone to. Each step command, whether by list
 * order, caret or number, ends in the two-argument goToBookmark, which emits locateBookmark and
 * leaves the jump to the receiver. Rows count lines and columns from 0, while the edit dialog
 * shows them from 1.
 */
#include "BookmarksWindow.h"
#include "BookmarkListView.h"

#include <base/core/MnemonicText.h>
#include <base/core/Path.h>
#include <base/xml/XmlObject.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/BookmarkItem.h>
#include <gui/lists/BookmarkList.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/FillStyle.h>
#include <gui/palettes/PaletteStrip.h>
#include <gui/q3/Q3Header.h>
#include <gui/qtx/QTxSingleWidgetAction.h>
#include <ide/history/BookmarkEditDialog.h>
#include <ide/mainwindow/CorvelWindow.h>
#include <project/diagnostics/Bookmark.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PaletteColors.h>
#include <settings/PropertyClass.h>

#include <QBoxLayout>
#include <QDomElement>
#include <QFileInfo>

namespace {
// The window made last. The destructor clears it only if it still points to the window going away,
// so destroying an older window leaves a newer one reachable.
BookmarksWindow *theWindow = nullptr;

CodeEdit *openEditorOf(const QString &path)
{
    return corvelWindow ? dynamic_cast<CodeEdit *>(corvelWindow->findEdit(Path(path))) : nullptr;
}

CodeEdit *currentEditor()
{
    return corvelWindow ? corvelWindow->currentCodeEdit(1) : nullptr;
}

QIcon fillIcon(int fill)
{
    const QPixmap *picture = FillStyle::pixmap(fill);
    return picture ? QIcon(*picture) : QIcon();
}

void addRegistered(QMenu *menu, const char *name)
{
    if (auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(name))))
        action->addTo(menu);
}
} // namespace

BookmarksWindow::BookmarksWindow(const QString &caption, const QIcon &icon, const char *name, QWidget *parent,
                                 const char *identifier, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, name, parent, identifier, flags)
{
    theWindow = this;
    // The caption without its mnemonic mark is part of the setting's path: "Boo&kmarks" gives
    // "Windows/Bookmarks/Autoconfirm Delete". Another caption means another setting.
    confirmClass = std::make_unique<PropertyClass>(
        QStringLiteral("Windows/") + stripAmpersands(caption) + QStringLiteral("/Autoconfirm Delete"),
        QStringLiteral("(Internal)"), stripAmpersands(caption) + QStringLiteral(" Options"),
        QStringLiteral("Autoconfirm Delete"), QStringLiteral("Ask before deleting all bookmarks"), true, 0);
    confirmValue = new EnvironmentPropertyValue(confirmClass.get(), 1);

    defaultFillButton = new CorvelToolButton(this, nullptr);
    defaultFillButton->hide();
    auto *fills = new CorvelPopupMenu(defaultFillButton, nullptr);
    auto *palette = new PaletteStrip(nullptr, "DefaultBookmarkPalette", 1, false);
    fills->addAction(new QTx::SingleWidgetAction(palette, fills));
    connect(palette, qOverload<const QString &>(&PaletteStrip::selected), this,
            &BookmarksWindow::setDefaultBookmarkFill);
    defaultFillButton->setMenu(fills);
    // The palette opens as the button is pressed (a popup delay of next to nothing).
    defaultFillButton->setPopupMode(QToolButton::InstantPopup);
    defaultFillButton->setAutoRaise(true);
    defaultFillButton->setToolTip(QStringLiteral("Default Bookmark Fill"));
    defaultFillButton->setIcon(fillIcon(defaultFill()));
    GUIBuilder::registerObject(defaultFillButton, QStringLiteral("DefaultBookmarkWidget"));

    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
    // The actions are known only as QObjects, hence the string form of connect;
    // SLOT(goToBookmark()) picks the overload without arguments. An action not registered by now
    // is skipped.
    const std::pair<const char *, const char *> commands[] = {
        {"BookmarkEdit", SLOT(editBookmark())}, {"BookmarkGoTo", SLOT(goToBookmark())},
        {"BookmarkDelete", SLOT(deleteBookmark())}};
    for (const auto &[command, slot] : commands)
        if (QObject *action = GUIBuilder::findObject(QLatin1String(command)))
            connect(action, SIGNAL(activated()), this, slot);
    GUIBuilder::populate(dockToolbar(), QStringLiteral("BookmarkStrip"));

    listView = new BookmarkListView(this, nullptr);
    listView->setOverlayText(QStringLiteral("No bookmarks"), 3873, -1);
    // The column order matters elsewhere: a right click on column 0 opens the flag palette
    // directly, and editBookmark reads its text from column 2.
    listView->addColumn(QString());
    listView->addColumn(QStringLiteral("File Location"));
    listView->addColumn(QStringLiteral("Text"));
    listView->setItemMargin(1);
    listView->header()->setClickEnabled(true);
    listView->setResizeMode(Q3ListView::LastColumn);
    listView->setRootIsDecorated(false);
    listView->setAllColumnsShowFocus(true);
    contentLayout()->addWidget(listView, 100);
    setFocusProxy(listView);
    connect(listView, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this,
            qOverload<Q3ListViewItem *>(&BookmarksWindow::goToBookmark));
    connect(listView, &Q3ListView::returnPressed, this, qOverload<Q3ListViewItem *>(&BookmarksWindow::goToBookmark));
    connect(listView, &Q3ListView::contextMenuRequested, this, &BookmarksWindow::bookmarkContextMenuRequested);
}

BookmarksWindow::~BookmarksWindow()
{
    if (theWindow == this)
        theWindow = nullptr;
    // confirmValue was built on confirmClass, and members are destroyed after this body, so the
    // value goes while its class still exists.
    delete confirmValue;
}

BookmarksWindow *BookmarksWindow::instance()
{
    return theWindow;
}

int BookmarksWindow::defaultFill()
{
    const EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Environment/Bookmark Default Fill"));
    return paletteColorIndex(value ? value->effectiveValue() : QStringLiteral("Green"));
}

void BookmarksWindow::markEditorLine(const BookmarkItem *item, int fill)
{
    if (CodeEdit *edit = openEditorOf(item->path()))
        edit->setLineBookmarkMark(item->line(), fill);
}

// Null is accepted, so callers pass the result of a failed cast straight in. The row is deleted
// here, and pointers to it are dead afterwards.
void BookmarksWindow::removeBookmark(BookmarkItem *item, bool clearMark)
{
    if (!item)
        return;
    if (clearMark)
        markEditorLine(item, 0);
    // Compared before the delete; the successor is chosen after it, when firstChild can no longer
    // be the deleted row. An emptied list leaves currentBookmark null.
    const bool wasCurrent = currentBookmark == item;
    delete item;
    if (wasCurrent)
        currentBookmark = dynamic_cast<BookmarkItem *>(listView->firstChild());
}

BookmarkItem *BookmarksWindow::addBookmark(const QString &path, int line, int column, int number, int fill)
{
    // One counter for the whole process, so deleted rows do not free their numbers. Negative
    // numbers do not advance it: adding with 0, -4, 0 on a fresh counter gives 1, -4, 2.
    static int serial = 0;
    if (fill == 0)
        fill = defaultFill();
    // The line's old row goes first, mark included. The loop must stop there, since the row it
    // would step on from is deleted.
    for (Q3ListViewItem *row = listView->firstChild(); row; row = row->nextSibling())
        if (auto *item = dynamic_cast<BookmarkItem *>(row); item && item->path() == path && item->line() == line) {
            removeBookmark(item, true);
            break;
        }
    auto *item = new BookmarkItem(listView, listView->lastItem(), path, line, column, fill);
    item->setNumber(number < 0 ? number : ++serial);
    listView->setCurrentItem(item);
    listView->setSelected(item, true);
    listView->ensureItemVisible(item);
    // Marked only now, because removing an old row above cleared the line's mark. The new row is
    // selected but does not become currentBookmark, so stepping goes on from the row last gone to.
    if (CodeEdit *edit = openEditorOf(path)) {
        edit->setLineBookmarkMark(line, fill);
        item->setExtra(edit->lines.lineText(line).simplified());
    }
    return item;
}

void BookmarksWindow::removeBookmarkAt(const QString &path, int line)
{
    for (Q3ListViewItem *row = listView->firstChild(); row; row = row->nextSibling()) {
        auto *item = dynamic_cast<BookmarkItem *>(row);
        if (!item || item->path() != path || item->line() != line)
            continue;
        removeBookmark(item, true);
        if (Q3ListViewItem *first = listView->firstChild()) {
            listView->setSelected(first, true);
            listView->ensureItemVisible(first);
        }
        return;
    }
}

QList<QPair<int, int>> BookmarksWindow::bookmarksInFile(const QString &path) const
{
    QList<QPair<int, int>> marks;
    std::unique_ptr<BookmarkList> rows(bookmarksOfDocument(Path(path)));
    for (const BookmarkItem *item : *rows)
        marks.append({item->line(), item->color()});
    return marks;
}

BookmarkList *BookmarksWindow::bookmarksOfDocument(const Path &file) const
{
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    return ::bookmarksInFile(listView, file);
}

BookmarkItem *BookmarksWindow::findNumberedBookmark(int number) const
{
    return findBookmark(listView, number);
}

void BookmarksWindow::removeNumberedBookmark(int number)
{
    removeBookmark(findNumberedBookmark(number), true);
}

// Moves the number to the caret: the row that carried it goes first, so the number names one
// place. dropBookmark4, for example, passes -4, which addBookmark keeps because it is negative.
// Without a current editor the old place stays.
void BookmarksWindow::dropNumberedBookmark(int number)
{
    CodeEdit *edit = currentEditor();
    if (!edit)
        return;
    removeNumberedBookmark(number);
    const int fill = defaultFill();
    const auto caret = edit->caretPosition();
    edit->setLineBookmarkMark(caret.line, fill);
    addBookmark(edit->filePath().toString(), caret.line, caret.column, number, fill);
}

void BookmarksWindow::goToNumberedBookmark(int number)
{
    goToBookmark(findNumberedBookmark(number), QString());
}

void BookmarksWindow::goToBookmark()
{
    goToBookmark(listView->currentItem(), QString());
}

void BookmarksWindow::goToBookmark(Q3ListViewItem *row, const QString &text)
{
    auto *item = dynamic_cast<BookmarkItem *>(row);
    if (!item)
        return;
    listView->setSelected(item, true);
    listView->ensureItemVisible(item);
    currentBookmark = item;
    Bookmark place = BookmarkItem::toBookmark(*item);
    // A wrap text takes the place of the usual title, so it travels inside the emitted bookmark
    // and not through message().
    place.setTitle(text.isEmpty() ? QStringLiteral("At '%1'").arg(item->objectName()) : text);
    emit locateBookmark(place);
}

void BookmarksWindow::nextBookmark()
{
    Q3ListViewItem *first = listView->firstChild();
    if (!first) {
        emit message(QStringLiteral("No bookmarks"));
        return;
    }
    // Without a current row the step starts at the top and is not reported as a wrap; only
    // stepping past the last row is.
    if (!currentBookmark)
        goToBookmark(first, QString());
    else if (Q3ListViewItem *following = currentBookmark->nextSibling())
        goToBookmark(following, QString());
    else
        goToBookmark(first, QStringLiteral("Search wrapped, now at first bookmark"));
}

void BookmarksWindow::prevBookmark()
{
    if (!listView->firstChild()) {
        emit message(QStringLiteral("No bookmarks"));
        return;
    }
    // Here above is null both on the first row and when nothing was gone to yet, so either case
    // goes to the last row with the wrap text.
    Q3ListViewItem *above = currentBookmark ? currentBookmark->itemAbove() : nullptr;
    if (above)
        goToBookmark(above, QString());
    else
        goToBookmark(listView->lastItem(), QStringLiteral("Search wrapped, now at last bookmark"));
}

void BookmarksWindow::firstBookmark()
{
    if (Q3ListViewItem *first = listView->firstChild())
        goToBookmark(first, QString());
    else
        emit message(QStringLiteral("No bookmarks"));
}

void BookmarksWindow::lastBookmark()
{
    if (Q3ListViewItem *last = listView->lastItem())
        goToBookmark(last, QString());
    else
        emit message(QStringLiteral("No bookmarks"));
}

// Common start of the commands for the edited document. A missing editor fails silently, an empty
// result is reported here. On true there is at least one row, which is why callers use first() and
// last() unchecked.
bool BookmarksWindow::documentBookmarks(std::unique_ptr<BookmarkList> &rows, int &caretLine)
{
    CodeEdit *edit = currentEditor();
    if (!edit)
        return false;
    rows.reset(bookmarksOfDocument(edit->filePath()));
    caretLine = edit->caretPosition().line;
    if (!rows->isEmpty())
        return true;
    emit message(QStringLiteral("No bookmarks in document"));
    return false;
}

void BookmarksWindow::nextBookmarkInDocument()
{
    std::unique_ptr<BookmarkList> rows;
    int caretLine = 0;
    if (!documentBookmarks(rows, caretLine))
        return;
    // The rows come by line, so the first hit is the nearest. The strict comparison skips a
    // bookmark on the caret's own line: with rows on 3 and 7, a caret on 3 leads to 7, and one on
    // 7 wraps to 3. currentBookmark plays no part.
    for (BookmarkItem *item : *rows)
        if (item->line() > caretLine) {
            goToBookmark(item, QString());
            return;
        }
    goToBookmark(rows->first(), QStringLiteral("Search wrapped, now at first bookmark"));
}

void BookmarksWindow::prevBookmarkInDocument()
{
    std::unique_ptr<BookmarkList> rows;
    int caretLine = 0;
    if (!documentBookmarks(rows, caretLine))
        return;
    for (auto it = rows->rbegin(); it != rows->rend(); ++it)
        if ((*it)->line() < caretLine) {
            goToBookmark(*it, QString());
            return;
        }
    goToBookmark(rows->last(), QStringLiteral("Search wrapped, now at last bookmark"));
}

void BookmarksWindow::firstBookmarkInDocument()
{
    std::unique_ptr<BookmarkList> rows;
    int caretLine = 0;
    if (documentBookmarks(rows, caretLine))
        goToBookmark(rows->first(), QString());
}

void BookmarksWindow::lastBookmarkInDocument()
{
    std::unique_ptr<BookmarkList> rows;
    int caretLine = 0;
    if (documentBookmarks(rows, caretLine))
        goToBookmark(rows->last(), QString());
}

void BookmarksWindow::clearAllBookmarksInDocument()
{
    std::unique_ptr<BookmarkList> rows;
    int caretLine = 0;
    // Runs over a separate list of pointers, so deleting rows from the view does not disturb the
    // loop.
    if (documentBookmarks(rows, caretLine))
        for (BookmarkItem *item : *rows)
            removeBookmark(item, true);
}

void BookmarksWindow::clearBookmark()
{
    if (CodeEdit *edit = currentEditor())
        removeBookmarkAt(edit->filePath().toString(), edit->caretPosition().line);
}

void BookmarksWindow::del()
{
    removeBookmark(dynamic_cast<BookmarkItem *>(listView->currentItem()), true);
}

void BookmarksWindow::editBookmark()
{
    auto *item = dynamic_cast<BookmarkItem *>(listView->currentItem());
    if (!item)
        return;
    // The dialog has no store behind it: accepting it leaves the row as it is.
    const Bookmark shown(item->path(), item->line() + 1, item->column() + 1, item->text(2), 0, 0, 0, QString(), 0);
    BookmarkEditDialog dialog(nullptr, shown, this);
    dialog.exec();
}

void BookmarksWindow::setBookmarkFlag(const QString &fillName)
{
    auto *item = dynamic_cast<BookmarkItem *>(listView->selectedItem());
    if (!item)
        return;
    item->setColor(paletteColorIndex(fillName));
    // The order can depend on the colour, so the list sorts again; the item stays valid for the
    // marking below.
    listView->sort();
    markEditorLine(item, item->color());
}

void BookmarksWindow::clearAllBookmarks(bool force)
{
    if (!listView->firstChild())
        return;
    // Only answer 1 goes on. confirmValue is handed over so that no question appears once the user
    // has switched the confirmation off.
    if (!force &&
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Delete all bookmarks"),
                              QStringLiteral("Are you sure you wish to delete all bookmarks from the ") +
                                  windowTitle() + QStringLiteral(" list?"),
                              0x1001, 0x302, 0, confirmValue) != 1)
        return;
    // Removes row by row instead of clearing the view, so that open editors lose their marks too.
    // Each pass deletes the first row, which brings the next one up.
    while (auto *item = dynamic_cast<BookmarkItem *>(listView->firstChild()))
        removeBookmark(item, true);
}

void BookmarksWindow::bookmarkContextMenuRequested(Q3ListViewItem *row, const QPoint &point, int column)
{
    if (!dynamic_cast<BookmarkItem *>(row))
        return;
    CorvelPopupMenu menu(this, nullptr);
    // On column 0 flags stays the menu itself, which then holds the palette alone; on other
    // columns the commands come first and the palette moves into a submenu.
    CorvelPopupMenu *flags = &menu;
    if (column != 0) {
        addRegistered(&menu, "BookmarkDelete");
        addRegistered(&menu, "BookmarkGoTo");
        menu.addSeparator();
        addRegistered(&menu, "BookmarkClearAll");
        flags = new CorvelPopupMenu(&menu, nullptr);
    }
    flags->setOption(true);
    auto *palette = new PaletteStrip(nullptr, "BookmarkFlagPalette", 1, false);
    flags->addAction(new QTx::SingleWidgetAction(palette, flags));
    // Slots run in the order they were connected, so the fill is applied before the menu closes.
    // The outer menu is the one closed, since the palette may sit in the submenu.
    connect(palette, qOverload<const QString &>(&PaletteStrip::selected), this, &BookmarksWindow::setBookmarkFlag);
    connect(palette, qOverload<const QString &>(&PaletteStrip::selected), &menu, &QMenu::close);
    if (flags != &menu)
        menu.insertItem(QStringLiteral("Fla&g"), flags);
    clearShortcuts(&menu);
    const QList<QAction *> entries = menu.actions();
    menu.exec(point, entries.isEmpty() ? nullptr : entries.first());
}

void BookmarksWindow::setDefaultBookmarkFill(const QString &fillName)
{
    if (EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Environment/Bookmark Default Fill")))
        value->setValue(fillName);
}

void BookmarksWindow::settingChanged(const QString &key)
{
    if (key == QLatin1String("Environment/Bookmark Default Fill"))
        defaultFillButton->setIcon(fillIcon(defaultFill()));
}

void BookmarksWindow::linesInserted(const Path &file, int line, int count)
{
    bookmarkLinesInserted(listView, file, line, count);
}

// The range runs from firstLine up to, but not including, firstLine + count. With 10 and 5, a row
// on 9 stays, rows on 10 and 14 go, and one on 20 moves to 15.
void BookmarksWindow::linesDeleted(const Path &file, int firstLine, int count)
{
    std::unique_ptr<BookmarkList> rows(bookmarksOfDocument(file));
    bool changed = false;
    for (BookmarkItem *item : *rows) {
        if (item->line() < firstLine)
            continue;
        changed = true;
        if (item->line() >= firstLine + count)
            item->setLine(item->line() - count);
        else
            removeBookmark(item, false);
    }
    // Marks are not cleared row by row; the open editor reloads them once, after the rows have
    // their final lines, and only if a row was at or after firstLine.
    if (CodeEdit *edit = changed ? openEditorOf(file.toString()) : nullptr)
        edit->reloadBookmarks();
}

void BookmarksWindow::editorLinesChanged(const Path &file, int line, int delta)
{
    if (delta <= 0)
        linesDeleted(file, line - 1, -delta);
    else
        linesInserted(file, line - 1, delta);
}

void BookmarksWindow::clearSession()
{
    // The view deletes its rows, so the pointer to the current one must be reset with them. Unlike
    // clearAllBookmarks, this leaves the editors' marks alone.
    listView->clear();
    currentBookmark = nullptr;
}

void BookmarksWindow::saveSession(QDomDocument &document, QDomElement &element, const QString &)
{
    for (Q3ListViewItem *row = listView->firstChild(); row; row = row->nextSibling())
        if (auto *item = dynamic_cast<BookmarkItem *>(row)) {
            QDomElement written;
            XmlObject::writeObject(document, element, item, written);
        }
}

void BookmarksWindow::restoreSession(QDomDocument &, const QDomElement &element, const QString &)
{
    // The rows going away take their marks out of the open editors.
    clearAllBookmarks(true);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The row joins the list before it is read, at the end to follow the order of the
        // elements, so a failed read has to delete it again.
        auto *item = new BookmarkItem(listView, listView->lastItem());
        if (!XmlObject::readObject(child, item))
            delete item;
    }
    // A row sorts as its number is set, before its colour is: sort again on the complete rows.
    listView->sort();
}
