#pragma once
// Browsing the current provider's repository: its directories as a tree fetched as they are
// opened, the files of the selected one, and a shortcut menu to make a directory or ask the
// provider to refresh its list.
#include <gui/dialogs/CorvelDialog.h>
#include <gui/lists/CorvelListViewItem.h>

#include <QStringList>

class CorvelListView;
class Q3ListViewItem;
class SourceCodeControlExplorer;
class SourceCodeControlSystemProviderInterface;

// One directory of the repository; its subdirectories are listed on its first opening, its files
// on its first selection.
class SourceCodeControlExplorerDirectoryItem : public CorvelListViewItem
{
public:
    SourceCodeControlExplorerDirectoryItem(CorvelListView *list, const QString &path, SourceCodeControlExplorer *explorer);
    SourceCodeControlExplorerDirectoryItem(SourceCodeControlExplorerDirectoryItem *parent, const QString &name,
                                           SourceCodeControlExplorer *explorer);

    void setOpen(bool open) override;
    const QPixmap *pixmap(int column) const override;

    const QString path;
    bool filesFetched = false;
    QStringList files;

private:
    SourceCodeControlExplorer *explorer;
};

class SourceCodeControlExplorerFileItem : public CorvelListViewItem
{
public:
    SourceCodeControlExplorerFileItem(CorvelListView *list, const QString &name);
    const QPixmap *pixmap(int column) const override;
};

class SourceCodeControlExplorer : public CorvelDialog
{
    Q_OBJECT

public:
    SourceCodeControlExplorer(QWidget *parent, const QString &header, SourceCodeControlSystemProviderInterface *provider);

    CorvelListView *directoryTree() const { return directories; }
    CorvelListView *fileList() const { return files; }
    SourceCodeControlExplorerDirectoryItem *rootItem() const;

    // Appends a row for each subdirectory the provider lists.
    void listSubdirectories(SourceCodeControlExplorerDirectoryItem *item);
    // The shortcut menu's commands: ask for a name and make that directory, or let the provider
    // refresh its list of the directory.
    void newDirectory(SourceCodeControlExplorerDirectoryItem *item);
    void refreshDirectory(SourceCodeControlExplorerDirectoryItem *item);

public slots:
    void directorySelected(Q3ListViewItem *item);
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &position, int column);

private:
    SourceCodeControlSystemProviderInterface *provider;
    CorvelListView *directories;
    CorvelListView *files;
};
