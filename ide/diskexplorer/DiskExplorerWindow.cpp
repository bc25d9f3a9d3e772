/*
 * Browses the disk in a dock window, with a folder tree beside a file list and a combo box of
 * visited places above them. Tree selections, double-clicked folders, the combo box and Up go
 * through navigateTo, which records the place being left and calls goTo. Back and Forward move
 * places between the two histories themselves and then call goTo directly. goTo sets currentPlace
 * first, then updates the combo box, the list and the tree; the tree's selection signal leads back
 * to navigateTo, which stops because the place is already current. backHistory keeps its nearest
 * place first, forwardHistory keeps it last.
 */
#include "DiskExplorerWindow.h"
#include "FileDisplayText.h"
#include "FileSystemItem.h"

#include <base/core/Path.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/DropdownAction.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/shell/FileFilters.h>
#include <gui/splitter/CorvelSplitter.h>
#include <mainwindow/CorvelWindow.h>

#include <QBoxLayout>
#include <gui/q3/Q3Header.h>

#include <algorithm>

namespace {

// This string stands for the level above the drives. It is stored like a path in currentPlace and
// the histories but recognised by plain comparison, so it has to be passed on unchanged.
const QString computerPlace = QStringLiteral("//");

// Returns all that follows the first bar: "C files|c;h" gives "c;h".
QString extensionsOf(const QString &filter)
{
    return filter.section(QLatin1Char('|'), 1);
}

// A menu entry that reports its number when chosen.
void addNumbered(CorvelPopupMenu *menu, const QIcon &icon, const QString &text, int number)
{
    QAction *entry = menu->addAction(icon, text);
    entry->setData(number);
}

} // namespace

// The order of construction matters: the menus exist before the dropdown actions that take them,
// the widgets before their connections, and the connections before the first drive is selected,
// because that selection performs the first navigation.
DiskExplorerWindow::DiskExplorerWindow(const QString &caption, const QIcon &icon, QWidget *parent, const char *name,
                                       Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, "DiskExplorer", parent, name, flags), currentPlace(QDir().absolutePath())
{
    QObject *owner = parent ? static_cast<QObject *>(parent) : this;
    backMenu = new CorvelPopupMenu(this, nullptr);
    backAction = new DropdownAction(QStringLiteral("Back"), catalogueIcon("BrowserBack"), QStringLiteral("&Back"),
                                    QKeySequence(), owner, backMenu, "DiskExplorerBack");
    backAction->setEnabled(false);
    forwardMenu = new CorvelPopupMenu(this, nullptr);
    forwardAction = new DropdownAction(QStringLiteral("Forward"), catalogueIcon("BrowserForward"),
                                       QStringLiteral("&Forward"), QKeySequence(), owner, forwardMenu,
                                       "DiskExplorerForward");
    forwardAction->setEnabled(false);
    upAction = new CorvelAction(QStringLiteral("Up"), catalogueIcon("BrowserUp"), QStringLiteral("&Up"), QKeySequence(),
                                owner, "DiskExplorerUp");
    foldersAction = new CorvelAction(QStringLiteral("Folders"), catalogueIcon("ExplorerFolder"),
                                     QStringLiteral("&Folders"), QKeySequence(), owner, "DiskExplorerFolders", true);
    // This runs before toggled is connected and before folderTree is created, so showFolders is
    // not called here.
    foldersAction->setOn(true);

    filterMenu = new CorvelPopupMenu(this, nullptr);
    for (int i = 0; i < fileFilters().size(); ++i) {
        const QString &filter = fileFilters()[i];
        // "C files|c;h" becomes the label "C files", a tab and "(*.c *.h)"; a menu puts the text
        // after the tab in its shortcut column. The entry's number is the index into fileFilters()
        // that filterSelected expects.
        const QStringList extensions = extensionsOf(filter).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        addNumbered(filterMenu, QIcon(),
                    filter.section(QLatin1Char('|'), 0, 0) + QStringLiteral("\t(*.") +
                        extensions.join(QStringLiteral(" *.")) + QLatin1Char(')'),
                    i);
    }
    if (!filterMenu->actions().isEmpty()) {
        filterMenu->actions().first()->setCheckable(true);
        filterMenu->actions().first()->setChecked(true);
    }
    filterAction = new DropdownAction(QStringLiteral("Filter"), catalogueIcon("Filter"), QString(), QKeySequence(),
                                      owner, filterMenu, nullptr);
    filterAction->setStatusTip(QStringLiteral("Filters the files in the disk explorer"));

    // The casts give the list one element type, as the three pointers have different classes.
    for (Q3Action *action : {static_cast<Q3Action *>(backAction), static_cast<Q3Action *>(forwardAction),
                             static_cast<Q3Action *>(upAction)})
        action->addTo(dockToolbar());
    dockToolbar()->addSeparator();
    filterAction->addTo(dockToolbar());
    dockToolbar()->addSeparator();
    foldersAction->addTo(dockToolbar());

    splitter = new CorvelSplitter({0.25f, 0.5f}, Qt::Horizontal, this, "Disk Explorer Main Splitter");
    placeCombo = new CorvelComboBox(this, "disk-explorer-combo:flat");
    // Rows are added by goTo together with an entry in placePaths, so that one index serves both.
    // A row inserted by the combo box itself would break that pairing.
    placeCombo->setInsertPolicy(QComboBox::NoInsert);
    // Ignoring the width hint keeps a long place name from forcing the window wider.
    placeCombo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    folderTree = new CorvelListView(splitter);
    folderTree->header()->setClickEnabled(false);
    folderTree->addColumn(QStringLiteral("Folders"));
    folderTree->setAllColumnsShowFocus(true);
    folderTree->header()->setStretchLastSection(true);
    fileList = new CorvelListView(splitter);
    fileList->addColumn(QStringLiteral("Name"));
    fileList->addColumn(QStringLiteral("Size"));
    fileList->setColumnAlignment(1, Qt::AlignRight);
    fileList->addColumn(QStringLiteral("Date Modified"));
    fileList->header()->setStretchEnabled(true, 0);
    fileList->setShowSortIndicator(true);
    fileList->setAllColumnsShowFocus(true);
    setFocusProxy(fileList);
    dockToolbar()->setFocusProxy(fileList);

    connect(folderTree, SIGNAL(selectionChanged(Q3ListViewItem *)), this, SLOT(directorySelected(Q3ListViewItem *)));
    connect(fileList, SIGNAL(doubleClicked(Q3ListViewItem *)), this, SLOT(doubleClicked(Q3ListViewItem *)));
    connect(placeCombo, SIGNAL(activated(int)), this, SLOT(volumeActivated(int)));
    connect(upAction, &Q3Action::activated, this, &DiskExplorerWindow::up);
    connect(foldersAction, &Q3Action::toggled, this, &DiskExplorerWindow::showFolders);
    connect(filterMenu, &QMenu::triggered, this, [this](QAction *entry) { filterSelected(entry->data().toInt()); });
    connect(forwardAction, &Q3Action::activated, this, &DiskExplorerWindow::forward);
    connect(backAction, &Q3Action::activated, this, &DiskExplorerWindow::back);
    connect(forwardMenu, &QMenu::aboutToShow, this, &DiskExplorerWindow::forwardMenuAboutToShow);
    connect(backMenu, &QMenu::aboutToShow, this, &DiskExplorerWindow::backMenuAboutToShow);
    connect(forwardMenu, &QMenu::triggered, this, [this](QAction *entry) { forwardMultiple(entry->data().toInt()); });
    connect(backMenu, &QMenu::triggered, this, [this](QAction *entry) { backMultiple(entry->data().toInt()); });

    contentLayout()->addWidget(placeCombo, 0);
    contentLayout()->addWidget(splitter, 100);

    const QFileInfo computer(computerPlace);
    // The computer item is the root of the tree and the drives are its children. It is set before
    // anything is selected because directorySelected compares against it.
    computerItem = new FileSystemItem(folderTree, &computer, true);
    const QFileInfoList volumes = QDir::drives();
    for (const QFileInfo &volume : volumes)
        new FileSystemItem(computerItem, &volume, true);
    // The selection signal reaches directorySelected, which moves the window from the working
    // directory to the first drive.
    if (Q3ListViewItem *first = computerItem->firstChild())
        folderTree->setSelected(first, true);
    computerItem->setOpen(true);

    // The initial selection may have put the working directory into the back history. Clearing
    // both lists before refresh() leaves Back and Forward disabled at the start.
    backHistory.clear();
    forwardHistory.clear();
    refresh();
    splitter->setSizes({width() / 3, (2 * width()) / 3});
}

void DiskExplorerWindow::navigateTo(const QString &path)
{
    // Besides ignoring a repeated request, this ends the round trip from goTo through the tree
    // selection and directorySelected. Without it, going back would record a new step and clear
    // the forward history.
    if (path == currentPlace)
        return;
    backHistory.prepend(currentPlace);
    forwardHistory.clear();
    goTo(path);
}

// Shows a place without touching the histories, so callers bring those up to date first.
void DiskExplorerWindow::goTo(const QString &path)
{
    const FileDisplay shown = fileDisplayText(QFileInfo(path), 0);
    // The place is set before the tree is synchronised, since navigateTo compares the selected
    // item's path with it.
    currentPlace = path;
    int index = placeCombo->findText(shown.text);
    if (index < 0) {
        placeCombo->addItem(shown.icon ? QIcon(*shown.icon) : QIcon(), shown.text);
        // The computer place is kept as it is, because later comparisons need exactly that string.
        placePaths << (path == computerPlace ? path : QFileInfo(path).absoluteFilePath());
        index = placeCombo->count() - 1;
    }
    // Setting the index from code does not emit activated, so volumeActivated is not entered
    // again.
    placeCombo->setCurrentIndex(index);
    refresh();
    synchroniseFolderTree();
}

// Rebuilds the list from currentPlace and derives the state of the three navigation actions, so it
// has to run after the place, the histories or the filter change.
void DiskExplorerWindow::refresh()
{
    fileList->clear();
    listDirectory(fileList, nullptr, currentPlace, false);
    // The chosen filter keeps folders and the files ending in one of its extensions.
    if (!extensionFilter.isEmpty()) {
        // Rows are collected first and deleted afterwards, because deleting one during the walk
        // would lose its link to the next sibling.
        QList<Q3ListViewItem *> hidden;
        for (Q3ListViewItem *row = fileList->firstChild(); row; row = row->nextSibling()) {
            const QFileInfo &entry = static_cast<FileSystemItem *>(row)->entry();
            // The suffix is the part after the last dot, so "a.tar.gz" is tested as "gz" and
            // "MAIN.C" passes a filter for "c". A file without a suffix is hidden while a filter
            // is set.
            if (!entry.isDir() && !extensionFilter.contains(entry.suffix(), Qt::CaseInsensitive))
                hidden << row;
        }
        qDeleteAll(hidden);
    }
    forwardAction->setEnabled(!forwardHistory.isEmpty());
    backAction->setEnabled(!backHistory.isEmpty());
    upAction->setEnabled(currentPlace != computerPlace);
}

// Walks the tree down along the parts of currentPlace. "C:/work/src" is split into "C:", "work"
// and "src": the drive is matched as "C:/", then each further part by the text in column 0. If a
// part has no item, the selection stays as it was.
void DiskExplorerWindow::synchroniseFolderTree()
{
    if (currentPlace == computerPlace) {
        folderTree->setSelected(computerItem, true);
        folderTree->ensureItemVisible(computerItem);
        return;
    }
    QStringList parts = currentPlace.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    Q3ListViewItem *item = computerItem->firstChild();
    // A colon as second character marks a drive. Other paths start at the first child of the
    // computer item and keep all their parts.
    if (parts.first().size() > 1 && parts.first()[1] == QLatin1Char(':')) {
        item = nullptr;
        for (Q3ListViewItem *volume = computerItem->firstChild(); volume; volume = volume->nextSibling())
            if (static_cast<FileSystemItem *>(volume)->entry().filePath() == parts.first() + QLatin1Char('/'))
                item = volume;
        if (!item)
            return;
        parts.removeFirst();
    }
    if (!item)
        return;
    for (const QString &part : qAsConst(parts)) {
        item->setOpen(true);
        Q3ListViewItem *match = nullptr;
        for (Q3ListViewItem *child = item->firstChild(); child && !match; child = child->nextSibling())
            if (child->text(0) == part)
                match = child;
        if (!match)
            return;
        item = match;
    }
    // Selecting the item of the place already shown navigates nowhere.
    folderTree->setSelected(item, true);
    folderTree->ensureItemVisible(item);
}

void DiskExplorerWindow::directorySelected(Q3ListViewItem *item)
{
    if (!item)
        return;
    const QFileInfo &entry = static_cast<FileSystemItem *>(item)->entry();
    // The computer item is recognised by its pointer and mapped to the constant, so the result
    // does not depend on how its path is made absolute.
    navigateTo(item == computerItem ? computerPlace : entry.absoluteFilePath());
}

void DiskExplorerWindow::doubleClicked(Q3ListViewItem *item)
{
    if (!item)
        return;
    const QFileInfo &entry = static_cast<FileSystemItem *>(item)->entry();
    if (entry.isDir()) {
        navigateTo(entry.absoluteFilePath());
        return;
    }
    // Docking moves the window under a group, so its parent is no guide to the main window.
    if (corvelWindow)
        corvelWindow->openFile(Path(entry.absoluteFilePath()), 0);
}

void DiskExplorerWindow::volumeActivated(int index)
{
    // The combo box lists the places visited so far, not just drives; its row number is the index
    // into placePaths.
    if (index >= 0 && index < placePaths.size())
        navigateTo(placePaths[index]);
}

void DiskExplorerWindow::up()
{
    if (currentPlace == computerPlace)
        return;
    const QDir here(currentPlace);
    // "/work/src" leads to "/work", and a root leads to the computer place, where the check above
    // stops.
    navigateTo(here.isRoot() ? computerPlace : QFileInfo(here.absolutePath()).absolutePath());
}

void DiskExplorerWindow::showFolders(bool shown)
{
    folderTree->setVisible(shown);
}

void DiskExplorerWindow::filterSelected(int index)
{
    if (index < 0 || index >= fileFilters().size())
        return;
    const QString extensions = extensionsOf(fileFilters()[index]);
    // An empty list means no filtering to refresh(), which is how "*" shows all files.
    extensionFilter = extensions == QLatin1String("*") ? QStringList()
                                                        : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Choosing a checkable entry toggles it, so choosing the ticked one again would untick it.
    // Setting the entries anew leaves the tick on the chosen number.
    for (QAction *entry : filterMenu->actions()) {
        entry->setCheckable(true);
        entry->setChecked(entry->data().toInt() == index);
    }
    refresh();
}

void DiskExplorerWindow::back()
{
    if (!backHistory.isEmpty())
        backMultiple(0);
}

void DiskExplorerWindow::forward()
{
    if (!forwardHistory.isEmpty())
        forwardMultiple(0);
}

// Position 0 is the nearest place, so position + 1 steps are taken. At D with back history C, B,
// A, position 1 goes to B, leaves A in the back history and makes the forward history D, C.
void DiskExplorerWindow::backMultiple(int position)
{
    for (int step = 0; step <= position && !backHistory.isEmpty(); ++step) {
        forwardHistory.append(currentPlace);
        currentPlace = backHistory.takeFirst();
    }
    // navigateTo would return at once here, since currentPlace has already moved.
    goTo(currentPlace);
}

// Mirrors backMultiple, taking from the end of the list: at B with forward history D, C, position
// 0 goes to C, puts B at the front of the back history and leaves D.
void DiskExplorerWindow::forwardMultiple(int position)
{
    for (int step = 0; step <= position && !forwardHistory.isEmpty(); ++step) {
        backHistory.prepend(currentPlace);
        currentPlace = forwardHistory.takeLast();
    }
    goTo(currentPlace);
}

// The entries are numbered by position, and that number is what backMultiple or forwardMultiple
// receives, so the paths must come nearest first. Shortening the label does not affect the choice.
void DiskExplorerWindow::fillHistoryMenu(CorvelPopupMenu *menu, const QStringList &paths)
{
    menu->clear();
    for (int i = 0; i < paths.size(); ++i) {
        const FileDisplay shown = fileDisplayText(QFileInfo(paths[i]), 0);
        addNumbered(menu, shown.icon ? QIcon(*shown.icon) : QIcon(),
                    abbreviatePath(QDir::toNativeSeparators(shown.text), 0, 40), i);
    }
}

void DiskExplorerWindow::backMenuAboutToShow()
{
    fillHistoryMenu(backMenu, backHistory);
}

void DiskExplorerWindow::forwardMenuAboutToShow()
{
    // Reversing a copy leaves the history itself in order. A forward history of D, C is listed as
    // C, D, so entry 0 is the place that forwardMultiple takes first.
    QStringList nearestFirst = forwardHistory;
    std::reverse(nearestFirst.begin(), nearestFirst.end());
    fillHistoryMenu(forwardMenu, nearestFirst);
}
