#pragma once
// A number of the exception statistics table that brings its trace row into view when pressed.
#include <gui/buttons/CorvelToolButton.h>

class Q3ListViewItem;

class TraceFocusButton : public CorvelToolButton
{
    Q_OBJECT

public:
    TraceFocusButton(QWidget *parent, uint32_t number, Q3ListViewItem *row);

    Q3ListViewItem *row;

public slots:
    void focusItem();
};
