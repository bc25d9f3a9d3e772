/*
 * Builds the three editable lists on one base that keeps the project system and the element and
 * finds the solution from them. One branch handles the inherited list of a configuration; the
 * other handles the name lists and is told by a kind number whether they are public or private.
 * Since the data stays in the solution, cloning a value only needs the same constructor arguments
 * again.
 */
#pragma once
// The properties-window values that edit a solution's configurations: the inherited list of one
// configuration, and the solution's public and private configuration lists.
#include "ProjectPropertyValue.h"

class ProjectElement;
class StandardProjectSystem;

// Common base of the list values. The solution is looked up at each use and not stored, so a value
// follows its element if that moves to another solution.
class ConfigurationsProjectPropertyValue : public ProjectPropertyValue
{
public:
    ConfigurationsProjectPropertyValue(StandardProjectSystem *system, PropertyClass *propertyClass,
                                       const QString &configuration, ProjectElement *element);
    bool isInherited() const override;

protected:
    StandardProjectSystem *standardSystem() const { return standard; }
    ProjectElement *projectElement() const { return elementOfValue; }
    // The element's solution.
    ProjectElement *owner() const;

private:
    // Held as StandardProjectSystem because the list operations are called on that class. Neither
    // pointer is deleted here, so both objects must outlive the value.
    StandardProjectSystem *standard;
    ProjectElement *elementOfValue;
};

class InheritedConfigurationsProjectPropertyValue : public ConfigurationsProjectPropertyValue
{
public:
    using ConfigurationsProjectPropertyValue::ConfigurationsProjectPropertyValue;
    // Returns a separate object for the same element and configuration, and both read and write
    // the same list.
    PropertyValue *clone() override;
    QString propertyValue() const override;
    void setPropertyValue(const QString &text) override;
};

// Public (kind 4) or private (kind 2) configuration names of the element's solution.
class KindConfigurationsProjectPropertyValue : public ConfigurationsProjectPropertyValue
{
public:
    KindConfigurationsProjectPropertyValue(StandardProjectSystem *system, PropertyClass *propertyClass,
                                           const QString &configuration, ProjectElement *element, int kind);
    QString propertyValue() const override;
    void setPropertyValue(const QString &text) override;

private:
    // configurationNames and setConfigurations test for 2 alone, so any other number would act as
    // public.
    int kind;
};

// Fixes the kind at 4, so clone() has no kind to pass on.
class PublicConfigurationsProjectPropertyValue : public KindConfigurationsProjectPropertyValue
{
public:
    PublicConfigurationsProjectPropertyValue(StandardProjectSystem *system, PropertyClass *propertyClass,
                                             const QString &configuration, ProjectElement *element)
        : KindConfigurationsProjectPropertyValue(system, propertyClass, configuration, element, 4)
    {
    }
    PropertyValue *clone() override
    {
        return new PublicConfigurationsProjectPropertyValue(standardSystem(), propertyClass(), configuration(),
                                                     projectElement());
    }
};

// The counterpart with kind 2. Names written through it are created hidden, and an existing public
// configuration of that name becomes hidden.
class PrivateConfigurationsProjectPropertyValue : public KindConfigurationsProjectPropertyValue
{
public:
    PrivateConfigurationsProjectPropertyValue(StandardProjectSystem *system, PropertyClass *propertyClass,
                                              const QString &configuration, ProjectElement *element)
        : KindConfigurationsProjectPropertyValue(system, propertyClass, configuration, element, 2)
    {
    }
    PropertyValue *clone() override
    {
        return new PrivateConfigurationsProjectPropertyValue(standardSystem(), propertyClass(), configuration(),
                                                     projectElement());
    }
};
