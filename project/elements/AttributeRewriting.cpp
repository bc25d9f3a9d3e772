/*
 * Replaces a text in the attribute values of a single element, not of its children, and sets
 * attributes on the solution for callers that hold just the system. Both store through
 * StandardProjectSystem::setAttribute.
 */
#include "ProjectElement.h"
#include "SolutionAttributes.h"
#include "StandardProjectSystem.h"

#include <utility>
#include <vector>

void StandardProjectSystem::replaceInAttributes(ProjectElement *element, const QString &text,
                                                const QString &replacement)
{
    // Each string contains the empty text, so without this check the replacement would be inserted
    // between all characters of each value.
    if (!element || text.isEmpty())
        return;
    // Gathered first and stored afterwards, so that storing can never disturb the walk.
    std::vector<std::pair<QString, QString>> changes;
    for (const auto &attribute : element->attributeMap) {
        QString value = QString::fromUtf8(attribute.second);
        if (value.contains(text))
            changes.emplace_back(QString::fromLatin1(attribute.first), value.replace(text, replacement));
    }
    for (const auto &change : changes)
        setAttribute(element, change.first, change.second);
}

bool setSolutionAttribute(StandardProjectSystem *system, const QString &name, const QString &value)
{
    if (!system)
        return false;
    StandardProjectSystem::setAttribute(system->solution, name, value);
    return true;
}
