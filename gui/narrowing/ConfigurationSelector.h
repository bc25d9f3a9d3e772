#pragma once
// A narrowing pop-up over the open solution's build configurations that starts on the active one
// and makes the chosen one active.
#include "ChoiceNarrowingWidget.h"

class ConfigurationSelector : public ChoiceNarrowingWidget
{
    Q_OBJECT

public:
    ConfigurationSelector(QWidget *parent, const char *name, Qt::WindowFlags flags);

public slots:
    void itemClicked(Q3ListBoxItem *item) override;
};
