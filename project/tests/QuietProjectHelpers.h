/*
 * Supplies a ProjectSystemHelpers whose message, save and change notifications do nothing; the
 * notifications not overridden here, such as reportGroup and propertyValueSet, keep the behaviour
 * of the base class.
 */
#pragma once
// Project-system notifications that a test does not look at.
#include <project/ProjectSystemHelpers.h>

class QuietProjectHelpers : public ProjectSystemHelpers
{
public:
    void reportMessages(ProjectElement *, const QString &, const QString &, const QStringList &) override {}
    void fileSaved(const Path &) override {}
    void configurationsChanged(ProjectElement *) override {}
    void projectChanged(ProjectElement *) override {}
    void propertyChanged(ProjectElement *, const QString &, const PropertyClass *) override {}
    void propertyReverted(ProjectElement *, const QString &, const PropertyClass *) override {}
};
