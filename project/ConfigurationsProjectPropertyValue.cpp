/*
 * Converts between the semicolon-separated text of a property and the configuration lists of a
 * solution. The values hold no text of their own: a read goes to the solution found from the
 * element, and a write goes through StandardProjectSystem. An element without a solution reads as
 * empty text.
 */
#include "ConfigurationsProjectPropertyValue.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

namespace {
QStringList names(const QString &text)
{
    // Empty parts are dropped, so "A;;B;" gives A and B, and empty text gives an empty list.
    return text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
}

ConfigurationsProjectPropertyValue::ConfigurationsProjectPropertyValue(StandardProjectSystem *system,
                                                                       PropertyClass *propertyClass,
                                                                       const QString &configuration,
                                                                       ProjectElement *element)
    : ProjectPropertyValue(system, propertyClass, configuration, element), standard(system), elementOfValue(element)
{
}

// The list belongs to the solution itself, so it is never reported as inherited, whichever element
// the value was made for.
bool ConfigurationsProjectPropertyValue::isInherited() const
{
    return false;
}

ProjectElement *ConfigurationsProjectPropertyValue::owner() const
{
    return StandardProjectSystem::solutionOf(elementOfValue);
}

PropertyValue *InheritedConfigurationsProjectPropertyValue::clone()
{
    return new InheritedConfigurationsProjectPropertyValue(standardSystem(), propertyClass(), configuration(),
                                                           projectElement());
}

QString InheritedConfigurationsProjectPropertyValue::propertyValue() const
{
    ProjectElement *solution = owner();
    // A configuration with no entry gives an empty list, and so empty text.
    return solution ? solution->inheritedConfigurations.value(configuration()).join(QLatin1Char(';')) : QString();
}

void InheritedConfigurationsProjectPropertyValue::setPropertyValue(const QString &text)
{
    // The element is passed as it is, because setInheritedConfigurations looks up the solution
    // itself.
    standardSystem()->setInheritedConfigurations(projectElement(), configuration(), names(text));
}

KindConfigurationsProjectPropertyValue::KindConfigurationsProjectPropertyValue(StandardProjectSystem *system,
                                                                               PropertyClass *propertyClass,
                                                                               const QString &configuration,
                                                                               ProjectElement *element, int kind)
    : ConfigurationsProjectPropertyValue(system, propertyClass, configuration, element), kind(kind)
{
}

QString KindConfigurationsProjectPropertyValue::propertyValue() const
{
    ProjectElement *solution = owner();
    // A solution with no configuration of this kind reads as "Common". Writing that text back
    // creates nothing, since setConfigurations skips the name.
    return solution ? standardSystem()->configurationNames(solution, kind).join(QLatin1Char(';')) : QString();
}

void KindConfigurationsProjectPropertyValue::setPropertyValue(const QString &text)
{
    // Without a solution there is nothing to edit, and the text is ignored.
    if (ProjectElement *solution = owner())
        standardSystem()->setConfigurations(solution, names(text), kind);
}
