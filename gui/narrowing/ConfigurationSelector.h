#pragma once
// A narrowing pop-up over the open solution's build configurations that starts on the active one
// and announces the configuration chosen, which the main window then makes active.
#include "ChoiceNarrowingWidget.h"

#include "ConfigurationIterator.h"

class ConfigurationSelector : public ChoiceNarrowingWidget
{
    Q_OBJECT

public:
    ConfigurationSelector(QWidget *parent, const char *name, Qt::WindowFlags flags);

signals:
    void configurationSelected(const QString &configuration);

protected:
    void itemChosen(Q3ListBoxItem *item) override;

private:
    ConfigurationIterator configurations;
};
