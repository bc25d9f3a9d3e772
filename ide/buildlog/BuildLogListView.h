#pragma once
// The list page of a build log: one row for each row of the log, added as the log grows, with the
// two columns "Message" and "Status"; the busy rows' spinners turn every 500 ms.
#include <gui/lists/CorvelListView.h>
#include <project/diagnostics/Bookmark.h>

#include <QHash>

class BuildLog;
class BuildLogItem;
class BuildLogListViewItem;
class QTimer;

class BuildLogListView : public CorvelListView
{
    Q_OBJECT
public:
    BuildLogListView(BuildLog *log, QWidget *parent);

    BuildLog *log() const { return buildLog; }
    BuildLogListViewItem *viewItem(const BuildLogItem *item) const { return rows.value(item); }
    // The row of the log that the view's selected row shows; null for none (or another kind of row).
    BuildLogItem *selectedLogItem() const;
    QTimer *animationTimer() const { return animation; }
    // A link to the selected row's place, for a located row of a kind above none; the caller owns it.
    Q3DragObject *dragObject() override;

public slots:
    void updateAnimation();

protected:
    // The Message column takes the width that the Status column leaves.
    void viewportResizeEvent(QResizeEvent *event) override;

signals:
    void locateBookmark(const Bookmark &bookmark);

private slots:
    void addRow(BuildLogItem *item);
    void removeRow(BuildLogItem *item);
    void dropRows();
    void refresh();

private:
    void forget(const BuildLogItem *item);

    BuildLog *buildLog;
    QHash<const BuildLogItem *, BuildLogListViewItem *> rows;
    QTimer *animation;
    QTimer *refreshTimer;
};
