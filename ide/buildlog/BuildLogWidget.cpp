/*
 * Shows one BuildLog on two stacked pages, page 0 as a list of rows and page 1 as text. The log's
 * signals feed both pages, whichever is in front. Double clicks, the Return key and the menu's
 * locate entry go back to the log, while places picked on the text page leave through
 * locateBookmark() after the log has tracked them. The widget registers itself as the log's view
 * and withdraws when it is destroyed, so the log has to outlive it.
 */
#include "BuildLogWidget.h"

#include "BuildLogListView.h"
#include "BuildLogListViewItem.h"
#include "DiagnosticTextLogWidget.h"

#include <mainwindow/MainWindowGlobals.h>

#include <build/log/BuildLog.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QFileInfo>

BuildLogWidget::BuildLogWidget(BuildLog *log, QWidget *parent) : QStackedWidget(parent), buildLog(log)
{
    setObjectName(QStringLiteral("build-log-pages"));
    list = new BuildLogListView(log, this);
    textPage = new DiagnosticTextLogWidget(this);
    textPage->setObjectName(QStringLiteral("build-log-text-view"));
    // Lines the log already holds are copied once; later ones arrive through the signal connected
    // next.
    for (const BuildLogTextLine &line : log->textLines())
        addTextLine(line);
    connect(log, &BuildLog::textAdded, this, &BuildLogWidget::addTextLine);
    connect(log, &BuildLog::cleared, textPage, &DiagnosticTextLogWidget::clear);
    // After the list page, which makes the row first.
    connect(log, &BuildLog::itemAdded, this, &BuildLogWidget::selectNewRow);
    // Qt calls slots in the order they were connected, so the selection has moved before the list
    // scrolls.
    connect(log, &BuildLog::itemAdded, this, [this](BuildLogItem *row) { followNewRow(row); });
    addWidget(list);
    addWidget(textPage);
    setCurrentIndex(0);
    log->setView(this);

    // The list's signals are connected by their signature text, which is matched at run time: a
    // renamed slot still compiles but no longer gets called.
    connect(list, SIGNAL(doubleClicked(Q3ListViewItem *)), this, SLOT(taskDoubleClicked(Q3ListViewItem *)));
    connect(list, SIGNAL(returnPressed(Q3ListViewItem *)), this, SLOT(taskDoubleClicked(Q3ListViewItem *)));
    connect(list, SIGNAL(contextMenuRequested(Q3ListViewItem *, const QPoint &, int)), this,
            SLOT(taskContextMenuRequested(Q3ListViewItem *, const QPoint &, int)));
    connect(list, SIGNAL(mouseButtonPressed(int, Q3ListViewItem *, const QPoint &, int)), this,
            SLOT(taskMouseButtonPressed(int, Q3ListViewItem *, const QPoint &, int)));
    connect(list, &BuildLogListView::locateBookmark, this, &BuildLogWidget::locateBookmark);
    // The text page's lines hold the places of the build; edits since then move them.
    connect(textPage, &DiagnosticTextLogWidget::locateBookmark, this,
            [this](const Bookmark &mark) { emit locateBookmark(buildLog->trackedBookmark(mark)); });
}

void BuildLogWidget::addTextLine(const BuildLogTextLine &line)
{
    // Only diagnostic lines carry a bookmark to the text page; the others carry their line class.
    if (line.lineClass == DiagnosticLine)
        textPage->appendDiagnostic(line.text, line.bookmark, line.buildThread);
    else
        textPage->appendLine(line.text, line.buildThread, line.lineClass);
}

BuildLogWidget::~BuildLogWidget()
{
    // Another widget may have become the log's view in the meantime, and its registration must
    // stay.
    if (buildLog->view() == this)
        buildLog->setView(nullptr);
}

BuildLogItem *BuildLogWidget::selectedItem() const
{
    return list->selectedLogItem();
}

void BuildLogWidget::showItem(BuildLogItem *item)
{
    if (BuildLogListViewItem *row = list->viewItem(item)) {
        // A row inside a closed group cannot be scrolled to, so each group above it is opened
        // first.
        for (Q3ListViewItem *above = row->parent(); above; above = above->parent())
            above->setOpen(true);
        // Current and selected are separate states in the list: resizeEvent() keeps the current
        // row in sight, while copy() reads the selected one.
        list->setCurrentItem(row);
        list->setSelected(row, true);
        list->ensureItemVisible(row);
    }
}

void BuildLogWidget::deselect()
{
    list->clearSelection();
}

bool BuildLogWidget::textPageCurrent() const
{
    return currentIndex() == 1;
}

void BuildLogWidget::locateTextDiagnostic(bool next)
{
    if (next)
        textPage->locateNextDiagnostic();
    else
        textPage->locatePreviousDiagnostic();
}

void BuildLogWidget::dismissEditorPopup()
{
    CodeEdit::dismissEditorPopup();
}

void BuildLogWidget::locateNext()
{
    buildLog->locateNext();
}

void BuildLogWidget::locatePrevious()
{
    buildLog->locatePrevious();
}

void BuildLogWidget::copy()
{
    // Without a selection the clipboard keeps what it holds. Column 0 is the message, the only
    // column with text.
    if (Q3ListViewItem *row = list->selectedItem())
        QApplication::clipboard()->setText(row->text(0));
}

void BuildLogWidget::copyAll()
{
    QApplication::clipboard()->setText(buildLog->allText());
}

void BuildLogWidget::showView(int page)
{
    // The number asked for is kept as given, while any page but 1 shows the list: 2 is remembered
    // as 2 and shows page 0.
    viewNumber = page;
    setCurrentIndex(page == 1 ? 1 : 0);
}

void BuildLogWidget::setPixmap(BuildLogItem *row, const QPixmap &pixmap)
{
    // An item without a row in the list is passed over, and its customPixmap flag stays as it was.
    BuildLogListViewItem *shown = row ? list->viewItem(row) : nullptr;
    if (!shown)
        return;
    // The log keeps the picture itself; a null one leaves the icon to the counts again.
    row->customPixmap = !pixmap.isNull();
    if (row->customPixmap)
        shown->setPixmap(0, pixmap);
}

void BuildLogWidget::selectNewRow(BuildLogItem *row, bool mayTakeSelection)
{
    // Only top-level rows can take the selection, and only when the signal allows it; rows inside
    // groups leave it where it is.
    if (!mayTakeSelection || !row || row->parent() != buildLog->root())
        return;
    BuildLogListViewItem *shown = list->viewItem(row);
    // The row above the new one was the bottom one: a selection there moves on with the log.
    Q3ListViewItem *selected = list->selectedItem();
    if (shown && (!selected || selected == shown->itemAbove()))
        list->setSelected(shown, true);
}

void BuildLogWidget::followNewRow(BuildLogItem *row)
{
    if (!row || row->parent() != buildLog->root())
        return;
    const QScrollBar *bar = list->verticalScrollBar();
    // A visible bar above its end means the user has scrolled up, say to 120 of 300, and the list
    // must not jump away. A bar that is not visible does not hold the scrolling back.
    if (bar->isVisible() && bar->value() < bar->maximum())
        return;
    if (BuildLogListViewItem *shown = list->viewItem(row))
        list->ensureItemVisible(shown);
}

void BuildLogWidget::resizeEvent(QResizeEvent *event)
{
    QStackedWidget::resizeEvent(event);
    // A smaller list could push the current row out of sight.
    if (Q3ListViewItem *current = list->currentItem())
        list->ensureItemVisible(current);
}

const QList<Q3Action *> &BuildLogWidget::buildOptionActions()
{
    // The lookup is done once, but not before ideActions is set; until then the list is empty and
    // the next call tries again. Names that lead to no Q3Action are left out.
    if (!optionActionsLooked && ideActions) {
        optionActionsLooked = true;
        for (const char *name : {"BuildShowCommandLinesOn", "BuildShowBuildInformation", "BuildShowRawErrorOutput"})
            if (auto *toggle = qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name))))
                optionActions << toggle;
    }
    return optionActions;
}

void BuildLogWidget::collapseAll()
{
    list->collapseAll();
}

void BuildLogWidget::expandAll()
{
    list->expandAll();
}

void BuildLogWidget::taskDoubleClicked(Q3ListViewItem *item)
{
    if (auto *row = dynamic_cast<BuildLogListViewItem *>(item))
        buildLog->locateItem(row->logItem());
}

// Only builds the menu, without showing it; the caller deletes it when done. A null item, from a
// click beside the rows, gives a menu without the entries for a row.
CorvelPopupMenu *BuildLogWidget::createContextMenu(Q3ListViewItem *item)
{
    auto *menu = new CorvelPopupMenu(this, "build-log-context-menu");
    if (item) {
        // copy() works on the selected row, so the clicked one has to be selected for "Copy Line"
        // to take it.
        list->setSelected(item, true);
        menu->addAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("&Copy Line"), this,
                        &BuildLogWidget::copy);
    }
    menu->addAction(QStringLiteral("Copy &All"), this, &BuildLogWidget::copyAll);
    QAction *clear = menu->addAction(QStringLiteral("Clea&r"), buildLog, &BuildLog::clear);
    // The log cannot be cleared while a build runs. Without a building callback no build is
    // assumed.
    clear->setEnabled(!(building && building()));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Expand All"), buildLog, &BuildLog::expandAll);
    menu->addAction(QStringLiteral("Collapse All"), buildLog, &BuildLog::collapseAll);
    auto *row = dynamic_cast<BuildLogListViewItem *>(item);
    if (row && !row->logItem()->bookmark().url().isEmpty()) {
        const Bookmark &mark = row->logItem()->bookmark();
        QString text = QStringLiteral("&Locate \"%1\"").arg(QFileInfo(mark.url()).fileName());
        if (mark.line() >= 1)
            text += QStringLiteral(", line %1").arg(mark.line());
        menu->addSeparator();
        BuildLogItem *logItem = row->logItem();
        menu->addAction(text, this, [this, logItem] { buildLog->locateItem(logItem); });
    }
    if (buildLog->isMainLog() && !buildOptionActions().isEmpty()) {
        menu->addSeparator();
        for (Q3Action *toggle : buildOptionActions())
            toggle->addTo(menu);
    }
    return menu;
}

void BuildLogWidget::taskContextMenuRequested(Q3ListViewItem *item, const QPoint &position, int)
{
    CorvelPopupMenu *menu = createContextMenu(item);
    // The first entry is made active so that the keyboard can be used at once.
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
    // Blocks until the menu is closed, so the chosen action has run by the time the menu is
    // deleted.
    menu->exec(position);
    delete menu;
}

void BuildLogWidget::taskMouseButtonPressed(int button, Q3ListViewItem *item, const QPoint &position, int column)
{
    // Only a left press in the Message column of a top-level row with children can open or close a
    // group.
    if (button != Qt::LeftButton || column != 0 || !item || item->parent() || item->childCount() == 0)
        return;
    // The press position is global and is converted to this widget's coordinates. The strip up to
    // x = 29 takes in the status icon as well as the arrow, so a press on either toggles the
    // group.
    if (mapFromGlobal(position).x() <= 29)
        item->setOpen(!item->isOpen());
}
