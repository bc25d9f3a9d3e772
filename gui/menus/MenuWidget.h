#pragma once
// The row at the right-hand end of a menu bar that holds the widgets and gaps the definition puts there.
#include <QWidget>

class QMenuBar;

class MenuWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MenuWidget(QWidget *parent);

    void addWidget(QWidget *widget);
};

// Appends the widget to the menu bar's top-right corner row, which is made when the corner holds none.
void addMenuBarCornerWidget(QMenuBar *bar, QWidget *widget);
