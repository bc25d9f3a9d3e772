#pragma once
// A dynamic folder's own setting (its path, filter, recurse or exclude value), kept on the folder
// element itself rather than in one of its configurations.
#include "ProjectPropertyValue.h"

class StandardProjectSystem;

class DynamicFolderPropertyValue : public ProjectPropertyValue
{
public:
    DynamicFolderPropertyValue(StandardProjectSystem *system, PropertyClass *propertyClass, XMLElement *folder);

    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
    QString propertyValue() const override;

private:
    StandardProjectSystem *standardSystem;
};
