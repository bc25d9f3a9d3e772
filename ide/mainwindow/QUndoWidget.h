#pragma once
// The body of an undo or redo drop-down: the list of steps, most recent first, and the count of
// the steps that a click there would take back.
#include <QFrame>

class QLabel;
class QMyListBox;

class QUndoWidget : public QFrame
{
    Q_OBJECT

public:
    // The prefix is "Undo" or "Redo".
    QUndoWidget(const QString &prefix, QWidget *menu);

    QMyListBox *listBox() const { return list; }
    QLabel *countLabel() const { return label; }

private:
    QMyListBox *list;
    QLabel *label;
};
