#pragma once
// A frameless row of tool widgets, left-aligned: the tool strip of dock windows.
#include "CorvelFrame.h"

class QBoxLayout;
class QLayout;
class QLayoutItem;

class WidgetStrip : public CorvelFrame
{
    Q_OBJECT
public:
    WidgetStrip(QWidget *parent, const char *name, Qt::WindowFlags flags = {});

    void addWidget(QWidget *widget, int stretch = 0, Qt::Alignment alignment = {});
    void addSeparator();
    void addItem(QLayoutItem *item);
    void addLayout(QLayout *layout);
    void addSpacing(int size);
    void addStretch(int stretch = 0);
    void setMargin(int margin);
    // Later widgets go to a new row below the current one.
    void newRow();
    // Takes every item out of the row, deleting the widgets they hold.
    void clear();
    QBoxLayout *rowLayout() const { return row; }

private:
    QBoxLayout *outer = nullptr;
    QBoxLayout *row = nullptr;
};
