#pragma once
// The trace window's symbol filter: a line edit with a button that flips between including and
// excluding the symbols typed.
#include "PlainBoxFrame.h"

class CorvelLineEdit;
class CorvelToolButton;
class QHBoxLayout;

class TraceFilterBox : public PlainBoxFrame
{
    Q_OBJECT
public:
    TraceFilterBox(QWidget *parent, const char *name);

    CorvelLineEdit *lineEdit() const { return edit; }
    CorvelToolButton *filterButton() const { return button; }
    // 1 includes the symbols typed, 0 excludes them.
    int filterState() const { return state; }
    bool includeMode() const { return state == 1; }

signals:
    void filterFlipped();
    void badgeClicked();

public slots:
    void flipFilter();

private:
    CorvelLineEdit *edit;
    CorvelToolButton *button;
    QHBoxLayout *layout;
    int state = 0;
};
