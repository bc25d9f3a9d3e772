#pragma once
// The list of an undo or redo drop-down: hovering selects every step down to the pointer and counts
// them in the label below, releasing the left button over a step chooses it.
#include <gui/q3/Q3ListBox.h>

class QLabel;

class QMyListBox : public Q3ListBox
{
    Q_OBJECT

public:
    // The label shows "<prefix> 1 Action" or "<prefix> n Actions".
    QMyListBox(const QString &prefix, QWidget *parent);

    void setCountLabel(QLabel *label) { countLabel = label; }
    static QString countText(const QString &prefix, int count);

protected:
    void contentsMousePressEvent(QMouseEvent *event) override;
    void contentsMouseMoveEvent(QMouseEvent *event) override;
    void contentsMouseReleaseEvent(QMouseEvent *event) override;

private:
    QString prefix;
    QLabel *countLabel = nullptr;
};
