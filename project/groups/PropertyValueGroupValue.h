#pragma once
// The value of a property-group option for one element and configuration: the name of the selected
// entry. Selecting an entry sets the properties and files it names.
#include "ProjectPropertyValue.h"

class ProjectElement;
class PropertyValueGroupClass;
class StandardProjectSystem;

class PropertyValueGroupValue : public ProjectPropertyValue
{
public:
    PropertyValueGroupValue(StandardProjectSystem *system, PropertyValueGroupClass *group, ProjectElement *element,
                            const QString &configuration);

    PropertyValue *clone() override;
    // An entry the group does not know selects the group's default entry and stores its name.
    void setPropertyValue(const QString &text) override;
    // The long description and, as an HTML list, what the selected entry sets.
    QString description() const override;
    // Removes the own selection and the own values of the properties the default entry names.
    void useInheritedValue();
    // The "value" the selected entry gives the property for exactly that configuration, else null.
    QString entryPropertyValue(const QString &propertyName, const QString &configuration) const;

private:
    PropertyValueGroupClass *group() const;
    void applyProperty(const XMLElement *item);
    void applyFile(const XMLElement *item);

    StandardProjectSystem *projectSystem;
    ProjectElement *projectElement;
};
