#pragma once
// The tree of text results (one row per line that matched), grouped by file or flat: results are
// collected off-screen and shown in one insertion, refined by words, and stepped through.
#include <gui/lists/CorvelTreeWidget.h>

#include <QList>
#include <QMap>
#include <QTreeWidgetItem>

class GroupItem;
class Path;
class QUrl;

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
    // A link found by the IDE-wide search, always grouped under its caption.
    void addLinkResult(const QString &caption, const QUrl &url, const QString &title);
    void showPendingItems();
    // Hides the rows without every word; the number of result rows left.
    int filter(const QStringList &words);

public slots:
    void clear();
    void locateNext();
    void locatePrevious();
    void locateItem(QTreeWidgetItem *item);
    void locateCurrent();
    // Keeps the listed lines of the file right after lines were inserted (delta above 0) or removed
    // at the 1-based line; the rows of removed lines stop locating.
    void fileLinesChanged(const Path &path, int line, int delta);
    void expandAll();
    void collapseAll();
    // Locating the row, expanding and collapsing groups, copying and clearing.
    void customContextMenuRequested(const QPoint &position);

private:
    void step(int direction);
    // The group of the key, made and queued for showing when it is new.
    GroupItem *group(const QString &key, const QString &caption);

    bool treeMode = false;
    bool collapsed = false;
    QMap<QString, GroupItem *> groups;
    QList<QTreeWidgetItem *> pending;
    // Parent of the flat results until they are shown (a result row needs one); `pending` keeps
    // their order.
    QTreeWidgetItem flatPending;
};
