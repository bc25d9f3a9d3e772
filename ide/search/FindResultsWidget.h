#pragma once
// The tree of text results (one row per line that matched), grouped by file or flat: results are
// collected off-screen and shown in one insertion, refined by words, and stepped through.
#include <gui/lists/CorvelTreeWidget.h>

#include <QList>
#include <QMap>
#include <QTreeWidgetItem>

class GroupItem;
class Path;

class FindResultsWidget : public CorvelTreeWidget
{
    Q_OBJECT

public:
    explicit FindResultsWidget(QWidget *parent);
    ~FindResultsWidget() override;

    // Clears the tree; the tree flag groups the results by file.
    void setMode(bool tree, bool collapsed);
    // A match in a line (0-based line and column), shown from its first non-blank character.
    void addTextResult(const Path &path, int column, int line, int length, const QString &text);
    void showPendingItems();
    // Hides the rows without every word; the number of result rows left.
    int filter(const QStringList &words);

public slots:
    void clear();
    void locateNext();
    void locatePrevious();
    void locateItem(QTreeWidgetItem *item);
    void locateCurrent();
    void expandAll();
    void collapseAll();
    // Locating the row, expanding and collapsing groups, copying and clearing.
    void customContextMenuRequested(const QPoint &position);

private:
    // The visible result rows in tree order.
    QList<QTreeWidgetItem *> visibleResults() const;
    void step(int direction);

    bool treeMode = false;
    bool collapsed = false;
    QMap<QString, GroupItem *> groups;
    QList<QTreeWidgetItem *> pending;
    // Holds the flat results until they are shown: a result row needs a parent row.
    QTreeWidgetItem flatPending;
};
