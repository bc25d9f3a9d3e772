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
    // True keeps the entries of the symbols typed, false drops them.
    bool includeMode() const { return include; }

signals:
    void filterFlipped();
    void badgeClicked();

public slots:
    void flipFilter();

private:
    CorvelLineEdit *edit;
    CorvelToolButton *button;
    QHBoxLayout *layout;
    bool include = false;
};
