#pragma once
// A project option of one element in one build configuration. It keeps no text: every read asks
// the project system, so two values of the same element, class and configuration always agree.
#include "PropertyValue.h"

class ProjectPropertySystem;
class XMLElement;

class ProjectPropertyValue : public PropertyValue
{
public:
    // A class that is not configurable uses "Common" whatever configuration is given.
    ProjectPropertyValue(ProjectPropertySystem *system, PropertyClass *propertyClass,
                         const QString &configuration, XMLElement *element);

    PropertyValue *clone() override;
    bool isInherited() const override;
    void setPropertyValue(const QString &text) override;
    // A list class reads the element's own part only: its editor edits that part, lookups join all levels.
    QString propertyValue() const override;

    XMLElement *element() const { return valueElement; }
    const QString &configuration() const { return configurationName; }
    ProjectPropertySystem *projectSystem() const { return system; }

private:
    ProjectPropertySystem *system;
    QString configurationName;
    XMLElement *valueElement;
};

// The options that change how a project's files resolve: writing one drops the project's file state.
class ProjectFileStatePropertyValue : public ProjectPropertyValue
{
public:
    using ProjectPropertyValue::ProjectPropertyValue;
    void setPropertyValue(const QString &text) override;
};

// The project's "project_directory" option.
class ProjectDirectoryProjectPropertyValue : public ProjectFileStatePropertyValue
{
public:
    using ProjectFileStatePropertyValue::ProjectFileStatePropertyValue;
    PropertyValue *clone() override;
};

// The project's "macros" option.
class ProjectMacrosProjectPropertyValue : public ProjectFileStatePropertyValue
{
public:
    using ProjectFileStatePropertyValue::ProjectFileStatePropertyValue;
    PropertyValue *clone() override;
};
