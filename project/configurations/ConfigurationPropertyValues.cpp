/*
 * Turns the configuration lists of a solution into text separated by semicolons and back, so that
 * they can be edited as property values. The values hold no copy of a list: each read asks the
 * project system, and each write goes straight to it. The public and private lists differ just in
 * the flag they pass to the two helpers and ignore the value's configuration, whereas the
 * inherited list is read and written for exactly that configuration.
 */
#include "ConfigurationPropertyValues.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

namespace {
QString joinedNames(StandardProjectSystem *system, ProjectElement *element, unsigned flags)
{
    // A solution without matching names reads as "Common", because configurationNames puts that
    // name in for an empty result. Writing "Common" back creates nothing.
    return system->configurationNames(StandardProjectSystem::solutionOf(element), flags).join(QLatin1Char(';'));
}

void setNames(StandardProjectSystem *system, ProjectElement *element, const QString &text, unsigned flags)
{
    // An element outside a solution makes the write do nothing. Empty parts are skipped, so an
    // empty text is an empty list and removes the names of that kind except "Common".
    if (ProjectElement *solution = StandardProjectSystem::solutionOf(element))
        system->setConfigurations(solution, text.split(QLatin1Char(';'), Qt::SkipEmptyParts), flags);
}
}

ConfigurationListPropertyValue::ConfigurationListPropertyValue(StandardProjectSystem *system,
                                                               PropertyClass *propertyClass,
                                                               const QString &configuration, ProjectElement *element)
    : ProjectPropertyValue(system, propertyClass, configuration, element), standard(system)
{
}

ProjectElement *ConfigurationListPropertyValue::projectElement() const
{
    // The base class holds the element in a more general type, so it is converted again on each
    // call.
    return asProjectElement(element());
}

PropertyValue *PublicConfigurationsProjectPropertyValue::clone()
{
    // The caller owns the new object. It refers to the same system and element, so a write through
    // the clone shows in the original's next read.
    return new PublicConfigurationsProjectPropertyValue(standardSystem(), propertyClass(), configuration(),
                                                        projectElement());
}

void PublicConfigurationsProjectPropertyValue::setPropertyValue(const QString &text)
{
    setNames(standardSystem(), projectElement(), text, StandardProjectSystem::IncludeVisible);
}

QString PublicConfigurationsProjectPropertyValue::propertyValue() const
{
    return joinedNames(standardSystem(), projectElement(), StandardProjectSystem::IncludeVisible);
}

PropertyValue *PrivateConfigurationsProjectPropertyValue::clone()
{
    return new PrivateConfigurationsProjectPropertyValue(standardSystem(), propertyClass(), configuration(),
                                                         projectElement());
}

void PrivateConfigurationsProjectPropertyValue::setPropertyValue(const QString &text)
{
    setNames(standardSystem(), projectElement(), text, StandardProjectSystem::IncludeHidden);
}

QString PrivateConfigurationsProjectPropertyValue::propertyValue() const
{
    return joinedNames(standardSystem(), projectElement(), StandardProjectSystem::IncludeHidden);
}

PropertyValue *InheritedConfigurationsProjectPropertyValue::clone()
{
    return new InheritedConfigurationsProjectPropertyValue(standardSystem(), propertyClass(), configuration(),
                                                           projectElement());
}

void InheritedConfigurationsProjectPropertyValue::setPropertyValue(const QString &text)
{
    // The order of the names is kept, as it decides which inherited value is found first:
    // "Debug;;ARM" is stored as Debug, then ARM. The list lands on the solution around the
    // element, not on the element itself.
    standardSystem()->setInheritedConfigurations(projectElement(), configuration(),
                                                 text.split(QLatin1Char(';'), Qt::SkipEmptyParts));
}

QString InheritedConfigurationsProjectPropertyValue::propertyValue() const
{
    return standardSystem()->getPropertyList(projectElement(), configuration()).join(QLatin1Char(';'));
}
