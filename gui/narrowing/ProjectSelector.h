#pragma once
// A narrowing pop-up over the open solution's projects that starts on the active one and announces
// the project chosen.
#include "ChoiceNarrowingWidget.h"

class ProjectSelector : public ChoiceNarrowingWidget
{
    Q_OBJECT

public:
    ProjectSelector(QWidget *parent, const char *name, Qt::WindowFlags flags);

signals:
    // The chosen project's name as the solution knows it.
    void projectSelected(const QString &project);

public slots:
    void itemClicked(Q3ListBoxItem *item) override;
};
