#pragma once
// The new-project dialog's value of a template "choose" item: choosing a value applies the property
// and property-group items of the matching "choice" to the element.
#include "PropertyValue.h"

#include <memory>

class ProjectElement;
class XMLElement;

class ChooseInfoPropertyValue : public PropertyValue
{
public:
    // The class offers the names of the item's "choice" children; its "default" is chosen at once.
    // Choices apply through the element's project system.
    ChooseInfoPropertyValue(XMLElement *chooseItem, ProjectElement *element, const QString &configuration);
    ~ChooseInfoPropertyValue() override;

    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
    QString propertyValue() const override { return currentValue; }

    XMLElement *chooseItem() const { return item; }

private:
    XMLElement *item;
    ProjectElement *element;
    QString configuration;
    QString currentValue;
    std::unique_ptr<PropertyClass> choiceClass;
};
