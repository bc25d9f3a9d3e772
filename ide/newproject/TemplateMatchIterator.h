#pragma once
// The templates a template chooser offers, narrowed by a filter found in a name or a description.
#include <base/qtx/MatchIterator.h>

#include <QStringList>

class ProjectTemplates;

class TemplateMatchIterator : public MatchIterator
{
public:
    // Neither is owned; the names are the ones to offer, read anew at every call.
    TemplateMatchIterator(ProjectTemplates *templates, const QStringList *templateNames);
    ~TemplateMatchIterator() override;

    // Each shown as "name - description" with the template's name handed on, in the names' order.
    QList<MatchResult> match(const QString &filter) const override;

private:
    ProjectTemplates *templates;
    const QStringList *templateNames;
};
