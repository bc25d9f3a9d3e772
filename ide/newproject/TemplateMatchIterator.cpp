/*
 * Turns the offered template names into matches for a typed filter, found in either name or
 * description regardless of case. A name whose template isn't found still takes part, with an
 * empty description.
 */
#include "TemplateMatchIterator.h"

#include <base/xml/XMLElement.h>
#include <gui/icons/IconCatalogue.h>
#include <project/templates/ProjectTemplates.h>

TemplateMatchIterator::TemplateMatchIterator(ProjectTemplates *templates, const QStringList *templateNames)
    : templates(templates), templateNames(templateNames)
{
}

TemplateMatchIterator::~TemplateMatchIterator() = default;

QList<MatchResult> TemplateMatchIterator::match(const QString &filter) const
{
    // An empty filter is contained in every string, so it keeps all the names.
    const QString wanted = filter.toLower();
    const QPixmap icon = catalogueIcon("Project").pixmap(16, 16);
    QList<MatchResult> results;
    for (const QString &name : *templateNames) {
        const XMLElement *found = templates ? templates->findTemplate(name, 0) : nullptr;
        const QString description =
            found && found->attribute("description") ? QString::fromUtf8(found->attribute("description")) : QString();
        if (!name.toLower().contains(wanted) && !description.toLower().contains(wanted))
            continue;
        MatchResult result;
        result.text = name + QStringLiteral(" - ") + description;
        highlightFilter(result, wanted);
        result.name = name;
        result.icon = icon;
        results.append(result);
    }
    return results;
}
