#pragma once
// A dock window that browses the file system: a folder tree beside a file list, the places
// visited in a combo box, Back, Forward and Up with their histories, a file filter menu and a
// Folders toggle. A double-clicked file opens in the IDE by its type.
#include <gui/shell/CorvelDockWindow.h>

#include <QDir>
#include <QStringList>

class CorvelAction;
class CorvelComboBox;
class CorvelListView;
class CorvelPopupMenu;
class CorvelSplitter;
class DropdownAction;
class FileSystemItem;
class Q3ListViewItem;

class DiskExplorerWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    DiskExplorerWindow(const QString &caption, const QIcon &icon, QWidget *parent, const char *name,
                       Qt::WindowFlags flags = {});

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottom"); }

    // What a test or a caller looks at.
    CorvelListView *folders() const { return folderTree; }
    CorvelListView *files() const { return fileList; }
    CorvelComboBox *places() const { return placeCombo; }
    QString currentPath() const { return currentPlace; }
    const QStringList &backList() const { return backHistory; }
    const QStringList &forwardList() const { return forwardHistory; }
    const QStringList &filterExtensions() const { return extensionFilter; }
    CorvelPopupMenu *filters() const { return filterMenu; }
    CorvelPopupMenu *backDropdown() const { return backMenu; }
    CorvelPopupMenu *forwardDropdown() const { return forwardMenu; }
    // With history: the place shown before goes first into the back history.
    void navigateTo(const QString &path);

public slots:
    void refresh();
    void directorySelected(Q3ListViewItem *item);
    void doubleClicked(Q3ListViewItem *item);
    void volumeActivated(int index);
    void up();
    void showFolders(bool shown);
    void filterSelected(int index);
    void forward();
    void back();
    void forwardMenuAboutToShow();
    void backMenuAboutToShow();
    void forwardMultiple(int position);
    void backMultiple(int position);

private:
    // Without history.
    void goTo(const QString &path);
    void synchroniseFolderTree();
    void fillHistoryMenu(CorvelPopupMenu *menu, const QStringList &paths);

    CorvelListView *folderTree;
    CorvelListView *fileList;
    CorvelComboBox *placeCombo;
    // The directory shown, or "//" for the computer (which a QDir would make "/").
    QString currentPlace;
    QStringList placePaths;
    CorvelPopupMenu *filterMenu;
    CorvelPopupMenu *forwardMenu;
    CorvelPopupMenu *backMenu;
    DropdownAction *filterAction;
    QStringList extensionFilter;
    QStringList forwardHistory;
    QStringList backHistory;
    DropdownAction *forwardAction;
    DropdownAction *backAction;
    CorvelAction *upAction;
    FileSystemItem *computerItem;
    CorvelSplitter *splitter;
    CorvelAction *foldersAction;
};
