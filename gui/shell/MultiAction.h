#pragma once
// One action standing for several: it shows and runs the first of its members that is enabled, or
// its default member while none is, as a combined Continue/Go/Break button does.
#include <gui/actions/CorvelAction.h>

#include <QList>
#include <QPointer>

class MultiAction : public CorvelAction
{
    Q_OBJECT

public:
    MultiAction(QObject *parent, const char *name);
    MultiAction(QObject *parent, const char *name, Q3Action *first);

    void addAction(QObject *action);
    void setDefaultAction(Q3Action *action);
    // Shows the action's icon, texts and key and takes over its enabled state.
    void select(Q3Action *action);
    Q3Action *selectedAction() const { return selected; }

public slots:
    void activateSelected();
    void actionEnableChanged();

private:
    QPointer<Q3Action> selected;
    QPointer<Q3Action> defaultAction;
    QList<QPointer<Q3Action>> members;
};
