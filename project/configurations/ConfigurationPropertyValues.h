#pragma once
// The configuration lists of a solution shown and edited as property values: the public and the
// private configurations of the value's solution, and what the value's configuration inherits.
#include "ProjectPropertyValue.h"

class ProjectElement;
class StandardProjectSystem;

// Shared by the three lists: reaches the standard project system and the value's element.
class ConfigurationListPropertyValue : public ProjectPropertyValue
{
public:
    ConfigurationListPropertyValue(StandardProjectSystem *system, PropertyClass *propertyClass,
                                   const QString &configuration, ProjectElement *element);

protected:
    StandardProjectSystem *standardSystem() const { return standard; }
    ProjectElement *projectElement() const;

private:
    StandardProjectSystem *standard;
};

// The visible configurations of the platform; setting it creates and removes configurations.
class PublicConfigurationsProjectPropertyValue : public ConfigurationListPropertyValue
{
public:
    using ConfigurationListPropertyValue::ConfigurationListPropertyValue;
    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
    QString propertyValue() const override;
};

// The hidden configurations, the building blocks others inherit.
class PrivateConfigurationsProjectPropertyValue : public ConfigurationListPropertyValue
{
public:
    using ConfigurationListPropertyValue::ConfigurationListPropertyValue;
    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
    QString propertyValue() const override;
};

// The configurations the value's configuration inherits, in order.
class InheritedConfigurationsProjectPropertyValue : public ConfigurationListPropertyValue
{
public:
    using ConfigurationListPropertyValue::ConfigurationListPropertyValue;
    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
    QString propertyValue() const override;
};
