#pragma once
// The help contents tree: entries in the order they were read, found by topic number or by help
// address (through a table sorted by address, made when first needed after every rebuild).
#include <gui/lists/CorvelListView.h>

#include <vector>

class ContentsListViewItem;
class QMenu;

class ContentsListView : public CorvelListView
{
    Q_OBJECT

public:
    ContentsListView(QWidget *parent, const char *name);

    void clear() override;
    // The first entry in tree order with the number; null for none.
    ContentsListViewItem *findItemByNumber(int number) const;
    // An entry whose help address equals the text; null for none.
    ContentsListViewItem *findItemByUrl(const QString &url) const;
    // Forgets the address table; the next lookup builds it from the tree as it then is.
    void clearUrlTable() { urlTable.clear(); }
    // The popup menu of the entry, for a test to inspect; the caller owns it. Null when it is empty.
    QMenu *contextMenuFor(Q3ListViewItem *item);
    // The bookmark of the selected entry with an address; null for any other.
    Q3DragObject *dragObject() override;

public slots:
    void showContextMenu(Q3ListViewItem *item, const QPoint &point, int column);
    void openWithExternalBrowser();
    void addToBookmarks() {}

signals:
    // The main window starts the external web browser with the address.
    void externalBrowserRequested(const QString &url);

private:
    mutable std::vector<ContentsListViewItem *> urlTable;
};
