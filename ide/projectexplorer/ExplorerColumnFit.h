#pragma once
// Shares the explorer tree's width between its columns, names first: the first column gets what its
// widest shown element name needs (the whole width when that is less), the number columns take
// what is left in their order, and what they do not want goes back to the names. Columns of fixed
// width keep it. The share is made again when the view or a row's width changes.
#include <QObject>
#include <QVector>

class ProjectListView;
class QEvent;

class ExplorerColumnFit : public QObject
{
    Q_OBJECT

public:
    explicit ExplorerColumnFit(ProjectListView *list);

    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schedule();
    // The width each column's widest shown row needs, the header's label being the least; only the
    // rows of the solution, its projects, folders and files count.
    QVector<int> wantedWidths() const;

    ProjectListView *list;
    bool scheduled = false;
    bool fitting = false;
    // While the mouse holds a header section.
    bool dragging = false;
};
