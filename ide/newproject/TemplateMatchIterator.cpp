#include "TemplateMatchIterator.h"

TemplateMatchIterator::TemplateMatchIterator(ProjectTemplates *templates, const QStringList *names)
    : templates(templates), names(names)
{
}

TemplateMatchIterator::~TemplateMatchIterator() = default;

QStringList TemplateMatchIterator::matches(const QString &filter) const
{
    QStringList found;
    for (const QString &name : *names)
        if (name.contains(filter, Qt::CaseInsensitive))
            found.append(name);
    return found;
}
