/*
 * Shows a repository as two lists side by side, directories on the left and the files of the
 * current directory on the right. Both are filled lazily through the provider: opening a tree row
 * lists its subdirectories, and making it current lists its files, which the row then caches. Each
 * directory row carries its full repository path, which is what the provider is asked with, and a
 * pointer back to the dialog that does the listing. Provider failures are reported to the user and
 * leave the lists without the missing names.
 */
#include "SourceCodeControlExplorer.h"

#include "SourceCodeControlSystemProviderInterface.h"
#include "SourceControl.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>

#include <QApplication>
#include <QBoxLayout>
#include <QInputDialog>
#include <QStyle>

namespace {

// Returns a pointer because the pixmap() overrides must. The pixmaps live in a static map, whose
// entries stay in place when others are added, so a returned pointer stays usable; each icon is
// rendered once.
const QPixmap *stylePixmap(QStyle::StandardPixmap which)
{
    static QMap<int, QPixmap> pixmaps;
    auto found = pixmaps.find(which);
    if (found == pixmaps.end())
        found = pixmaps.insert(which, QApplication::style()->standardIcon(which).pixmap(16, 16));
    return &found.value();
}

// A Q3ListViewItem made without a predecessor goes in front of its siblings. Passing the last
// child as predecessor appends instead; null, for a parent without children, makes the new row the
// first.
Q3ListViewItem *lastRowUnder(Q3ListViewItem *parent)
{
    Q3ListViewItem *last = nullptr;
    for (Q3ListViewItem *child = parent->firstChild(); child; child = child->nextSibling())
        last = child;
    return last;
}

CorvelListView *makeView(QWidget *parent, const QString &column)
{
    auto *view = new CorvelListView(parent);
    view->addColumn(column);
    view->setAllColumnsShowFocus(true);
    view->setResizeMode(Q3ListView::LastColumn);
    view->header()->hide();
    // A sort column of -1 turns sorting off, so the rows keep the order in which the provider
    // listed them.
    view->setSorting(-1);
    view->setMinimumSize(200, 400);
    return view;
}

// The names the provider lists for the directory, or the failure shown and false.
bool listDirectory(SourceCodeControlSystemProviderInterface *provider, const QString &path, bool directories,
                   QStringList &names)
{
    unsigned count = 0;
    // This call starts the listing and sets the count. The entries are then drawn one by one from
    // the provider's own state, so no other listing may start before the loop ends. On failure
    // names is left untouched.
    if (!provider || !provider->iterateRemoteDirectory(path.toLocal8Bit().constData(), directories, &count)) {
        reportSourceControlFailure();
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        const char *name = provider->getRemoteDirectoryEntry();
        // A null entry becomes an empty name, so the number of names still matches the count.
        names << (name ? QString::fromLocal8Bit(name) : QString());
    }
    return true;
}

} // namespace

SourceCodeControlExplorerDirectoryItem::SourceCodeControlExplorerDirectoryItem(CorvelListView *list, const QString &path,
                                                                               SourceCodeControlExplorer *explorer)
    : CorvelListViewItem(list, list->lastTopLevelItem(), path), path(path), explorer(explorer)
{
    // A working copy without a remote has no repository path; its root still needs a name.
    if (path.isEmpty())
        setText(0, QStringLiteral("/"));
    // Shows the expander before anything is known about subdirectories; opening the row is what
    // fetches them.
    setExpandable(true);
}

// The path is the parent's path, a slash and the name: "trunk" under "repo" gives "repo/trunk".
// Under a root with an empty path it gives "/trunk", since the "/" shown for such a root is only
// its text.
SourceCodeControlExplorerDirectoryItem::SourceCodeControlExplorerDirectoryItem(SourceCodeControlExplorerDirectoryItem *parent,
                                                                               const QString &name,
                                                                               SourceCodeControlExplorer *explorer)
    : CorvelListViewItem(parent, lastRowUnder(parent), name), path(parent->path + QLatin1Char('/') + name),
      explorer(explorer)
{
    setExpandable(true);
}

void SourceCodeControlExplorerDirectoryItem::setOpen(bool open)
{
    // Having no children serves as the mark for not listed yet, so a directory with rows is not
    // asked for again when reopened.
    if (open && childCount() == 0) {
        explorer->listSubdirectories(this);
        // Nothing came back, either because the directory has no subdirectories or because the
        // listing failed, so the expander is removed.
        if (childCount() == 0)
            setExpandable(false);
    }
    CorvelListViewItem::setOpen(open);
}

const QPixmap *SourceCodeControlExplorerDirectoryItem::pixmap(int) const
{
    // Only the root has no parent; it gets the drive icon, the others a folder that follows their
    // open state.
    if (!parent())
        return stylePixmap(QStyle::SP_DriveNetIcon);
    return stylePixmap(isOpen() ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
}

SourceCodeControlExplorerFileItem::SourceCodeControlExplorerFileItem(CorvelListView *list, const QString &name)
    : CorvelListViewItem(list, list->lastTopLevelItem(), name)
{
}

const QPixmap *SourceCodeControlExplorerFileItem::pixmap(int) const
{
    return stylePixmap(QStyle::SP_FileIcon);
}

SourceCodeControlExplorer::SourceCodeControlExplorer(QWidget *parent, const QString &header,
                                                     SourceCodeControlSystemProviderInterface *provider)
    : CorvelDialog(parent, nullptr, true, nullptr, QSize(480, 460)), provider(provider)
{
    setCaption(QStringLiteral("Repository Explorer"));
    if (!header.isEmpty())
        setHeader(header);
    auto *row = new QHBoxLayout(mainFrame());
    row->setContentsMargins(20, 20, 20, 20);
    directories = makeView(mainFrame(), QStringLiteral("Options"));
    files = makeView(mainFrame(), QStringLiteral("Filename"));
    row->addWidget(directories, 100);
    row->addWidget(files, 100);
    addButtons(Ok | DefaultButton);
    // Connected before the root is made current, so that a change of the current row already
    // reaches the slot.
    connect(directories, &Q3ListView::currentChanged, this, &SourceCodeControlExplorer::directorySelected);
    connect(directories, &Q3ListView::contextMenuRequested, this, &SourceCodeControlExplorer::contextMenuRequested);

    // Without a provider or a repository name the root gets an empty path and shows "/".
    const char *repository = provider ? provider->getRepository(nullptr) : nullptr;
    auto *root = new SourceCodeControlExplorerDirectoryItem(
        directories, repository ? QString::fromLocal8Bit(repository) : QString(), this);
    // Opening the root lists the first level at once, through listSubdirectories, which needs the
    // provider member already set.
    root->setOpen(true);
    directories->setFocus();
    directories->setCurrentItem(root);
    // Fills the file list even if setCurrentItem sent no signal. If it did, the second call asks
    // the provider nothing, because filesFetched is set by then.
    directorySelected(root);
}

SourceCodeControlExplorerDirectoryItem *SourceCodeControlExplorer::rootItem() const
{
    // The constructor adds just one top-level row, and it is a directory item, so the cast holds.
    return static_cast<SourceCodeControlExplorerDirectoryItem *>(directories->firstChild());
}

// Rows are added after the existing ones without a check for duplicates, so callers make sure the
// item has no children first.
void SourceCodeControlExplorer::listSubdirectories(SourceCodeControlExplorerDirectoryItem *item)
{
    QStringList names;
    if (listDirectory(provider, item->path, true, names))
        for (const QString &name : names)
            new SourceCodeControlExplorerDirectoryItem(item, name, this);
}

void SourceCodeControlExplorer::directorySelected(Q3ListViewItem *item)
{
    // A null item or one of another type gives null here, and the file list then keeps its
    // content.
    auto *directory = dynamic_cast<SourceCodeControlExplorerDirectoryItem *>(item);
    if (!directory)
        return;
    if (!directory->filesFetched) {
        QStringList names;
        if (listDirectory(provider, directory->path, false, names))
            directory->files = names;
        // Set after a failure too, so the same directory does not report its failure again on each
        // selection; its list just stays empty.
        directory->filesFetched = true;
    }
    files->clear();
    for (const QString &name : directory->files)
        new SourceCodeControlExplorerFileItem(files, name);
}

void SourceCodeControlExplorer::contextMenuRequested(Q3ListViewItem *item, const QPoint &position, int)
{
    auto *directory = dynamic_cast<SourceCodeControlExplorerDirectoryItem *>(item);
    if (!directory)
        return;
    CorvelPopupMenu menu(this, "RepositoryExplorerMenu");
    // The ids 0 and 1 are what the switch below tests; any other result, such as from a dismissed
    // menu, does nothing.
    setIdOfAction(menu.addAction(QStringLiteral("New")), 0);
    setIdOfAction(menu.addAction(QStringLiteral("Refresh")), 1);
    switch (execMenuForId(&menu, position)) {
    case 0:
        newDirectory(directory);
        break;
    case 1:
        refreshDirectory(directory);
        break;
    default:
        break;
    }
}

void SourceCodeControlExplorer::newDirectory(SourceCodeControlExplorerDirectoryItem *item)
{
    bool confirmed = false;
    const QString name = QInputDialog::getText(this, QStringLiteral("New"), QStringLiteral("Name:"), QLineEdit::Normal,
                                               QString(), &confirmed);
    if (!confirmed)
        return;
    if (!provider->createDirectory(item->path.toLocal8Bit().constData(), name.toLocal8Bit().constData())) {
        reportSourceControlFailure();
        return;
    }
    // All children are dropped and listed anew, so the new directory appears where the provider
    // puts it. Each delete unlinks the child from its parent, so firstChild moves on until none is
    // left. Rows below lose their open state and cached files.
    while (Q3ListViewItem *child = item->firstChild())
        delete child;
    listSubdirectories(item);
}

void SourceCodeControlExplorer::refreshDirectory(SourceCodeControlExplorerDirectoryItem *item)
{
    if (!provider->refreshDirectoriesList(item->path.toLocal8Bit().constData()))
        reportSourceControlFailure();
}
