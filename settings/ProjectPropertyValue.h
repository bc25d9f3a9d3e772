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

protected:
    // After a change of how the project's files resolve: their cached paths go and the project is
    // reported changed.
    void dropProjectFileState();

private:
    XMLElement *valueElement;
    QString configurationName;
    ProjectPropertySystem *system;
};

// The project's "project_directory" option: writing it drops the project's file state.
class ProjectDirectoryProjectPropertyValue : public ProjectPropertyValue
{
public:
    using ProjectPropertyValue::ProjectPropertyValue;
    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
};

// The project's "macros" option: writing it drops the project's file state.
class ProjectMacrosProjectPropertyValue : public ProjectPropertyValue
{
public:
    using ProjectPropertyValue::ProjectPropertyValue;
    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
};
