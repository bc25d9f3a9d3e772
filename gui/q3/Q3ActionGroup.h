#pragma once
// The Qt 3 action group: with exclusive set, turning one of its toggle actions on turns the others off.
#include "Q3Action.h"

class Q3ActionGroup : public Q3Action
{
    Q_OBJECT

public:
    explicit Q3ActionGroup(QObject *parent, const char *name = nullptr, bool exclusive = true);

    void setExclusive(bool exclusive) { isExclusive = exclusive; }
    bool exclusive() const { return isExclusive; }
    // The group's toggle actions are its children; one made after the group joins through this.
    void add(Q3Action *action);

private slots:
    void memberToggled(bool on);

private:
    bool isExclusive;
};
