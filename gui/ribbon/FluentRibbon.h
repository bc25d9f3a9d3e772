#pragma once
// The ribbon above the editors: a row of captioned panels packed to the left.
#include <gui/q3/Q3HBoxLayout.h>

#include <QWidget>


class FluentRibbon : public QWidget
{
    Q_OBJECT

public:
    FluentRibbon(QWidget *parent, const char *name, Qt::WindowFlags flags = {});

    void addPanel(QWidget *panel);
    // Keeps the panels at their preferred widths once the ribbon is filled.
    void addStretch();
    Q3HBoxLayout *rowLayout() const { return layout; }

private:
    Q3HBoxLayout *layout;
};
