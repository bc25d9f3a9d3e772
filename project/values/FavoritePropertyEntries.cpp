#include "FavoritePropertyEntries.h"
#include "PropertyClass.h"
#include "PropertyValue.h"
#include "PropertyValueList.h"
#include "StandardProjectSystem.h"

#include <algorithm>

namespace {
const int kLongestLine = 42;
const int kCutLength = 40;
}

FavoritePropertyEntries::FavoritePropertyEntries(StandardProjectSystem *system, ProjectElement *element,
                                                 const QString &configuration, const QStringList &favorites)
{
    ProjectElement *configurationElement = StandardProjectSystem::configurationElement(element, configuration);
    if (!configurationElement)
        return;
    values.reset(system->createPropertyValueList(element, configurationElement));
    std::stable_sort(values->begin(), values->end(), [](const PropertyValue *a, const PropertyValue *b) {
        return a->propertyClass()->shortDescription() < b->propertyClass()->shortDescription();
    });
    const bool common = configuration == QLatin1String("Common");
    for (PropertyValue *value : *values) {
        const PropertyClass *propertyClass = value->propertyClass();
        if (!favorites.contains(propertyClass->name()) || (!common && !propertyClass->isConfigurable()))
            continue;
        FavoritePropertyEntry entry{propertyClass->shortDescription() + QStringLiteral(": ") + value->value(),
                                    QString(), value};
        if (entry.text.size() > kLongestLine) {
            entry.whatsThis = value->value();
            entry.text = entry.text.left(kCutLength) + QStringLiteral("...");
        }
        entries.push_back(entry);
    }
}

FavoritePropertyEntries::~FavoritePropertyEntries() = default;
