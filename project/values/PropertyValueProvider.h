#pragma once
// A source of extra rows for the properties window, registered with the project system by a
// plug-in or a window that has values of its own to show for an element.
#include <QString>

class ProjectElement;
class PropertyValueList;

class PropertyValueProvider
{
public:
    virtual ~PropertyValueProvider() = default;
    virtual void appendPropertyValues(ProjectElement *element, const QString &configuration,
                                      PropertyValueList *list) = 0;
};
