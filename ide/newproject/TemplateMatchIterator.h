#pragma once
// The template names a template chooser offers, narrowed by a filter text.
#include <gui/combos/FileMatcher.h>

class ProjectTemplates;

class TemplateMatchIterator : public MatchIterator
{
public:
    // Neither is owned; the names are the ones to offer.
    TemplateMatchIterator(ProjectTemplates *templates, const QStringList *names);
    ~TemplateMatchIterator() override;

    // The names that hold the text, case aside, in their order.
    QStringList matches(const QString &filter) const override;

private:
    ProjectTemplates *templates;
    const QStringList *names;
};
