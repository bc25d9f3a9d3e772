#pragma once
// The row of the build log's list page that shows one BuildLogItem: its texts are read from the
// item each time, top-level groups are two lines high with status icon, subtitle, progress and
// count badges; other rows paint as every list row does.
#include <gui/lists/CorvelListViewItem.h>

class BuildLogItem;

class BuildLogListViewItem : public CorvelListViewItem
{
public:
    // The status icon of a top-level group.
    enum StatusIcon { SuccessIcon, FailureIcon, SpinnerIcon };

    BuildLogListViewItem(Q3ListView *parent, Q3ListViewItem *after, BuildLogItem *item);
    BuildLogListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, BuildLogItem *item);

    BuildLogItem *logItem() const { return row; }
    bool isGroupRow() const;

    // Takes over the log row's font modifiers, word wrap, match range and whether it drags, which
    // the log sets after it made the row.
    void followLogItem();
    // The log row's success or failure highlight fills its cells.
    int cellStyle(int column) const override;
    QString text(int column) const override;
    // A message row shows the picture it was given, else the one of its kind.
    const QPixmap *pixmap(int column) const override;
    void updateHeight() override;
    // A message row under a group is as wide as its message, whatever the column's other rows.
    int width(const QFontMetrics &fm, const Q3ListView *view, int column) const override;
    QString adornmentText(int column, int index) const override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;

    // What the painter of a group row shows, apart for the tests.
    StatusIcon statusIcon() const;
    QString subtitle() const;
    QString progressText(bool withTiming) const;
    // The badge of the Status column and its style; empty for none.
    QString statusBadge(int &style) const;

private:
    void paintMessageColumn(QPainter *p, const QPalette &palette, int width);
    void paintStatusColumn(QPainter *p, const QPalette &palette, int width);

    BuildLogItem *row;
};
