#pragma once
// The Qt 4 tree of the newer IDE lists: follows the colour scheme with its own style sheet, draws
// its own branch arrows, stretches one column until first shown, copies rows as text and shows a
// message badge (optionally a progress bar) while it has nothing to show.
#include <QTreeWidget>

#include "CorvelTreeWidgetItem.h"
#include <gui/paint/ViewportBadge.h>

class CorvelTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CorvelTreeWidget(QWidget *parent = nullptr);
    ~CorvelTreeWidget() override;

    void resizeColumnsToContents(int stretch);
    void setEmptyMessage(const QString &text, int style, float progress);
    QString emptyMessage() const { return message.text; }
    int emptyMessageStyle() const { return message.style; }
    // A progress bar is drawn for 0 to 1; -1 (the start) draws the text alone.
    double emptyProgress() const { return message.progress; }
    // Column lines: a vertical grid line at the right edge of every visible column.
    void setOverlayFlag(bool on);
    bool columnLines() const { return drawColumnLines; }
    int pendingStretchColumn() const { return stretchColumn; }
    QTreeWidgetItem *itemOf(const QModelIndex &index) const { return itemFromIndex(index); }
    // The grid lines of trees and their headers: the widget palette's Mid under a theme style
    // sheet, else the widget style's table grid colour.
    static QColor gridLineColor(const QWidget *widget);

public slots:
    void updateStyleSheet();
    void setStretchColumn(int column);
    void copy();
    void copyAllText();

protected:
    void paintEvent(QPaintEvent *e) override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    bool anyRowShown() const;

    ViewportBadge message;
    bool drawColumnLines = false;
    int stretchColumn = -1;
};
