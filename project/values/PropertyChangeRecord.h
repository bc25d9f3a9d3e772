#pragma once
// One entry of the project system's change log of property values: enough to undo the change.
#include <QDateTime>
#include <QString>

class ProjectElement;
class PropertyClass;

struct PropertyChangeRecord
{
    ProjectElement *element = nullptr;
    PropertyClass *propertyClass = nullptr;
    QString configuration;
    QDateTime time;
    // Null when the element had no value of its own.
    QString oldValue;
    bool elementModified = false;
    bool configurationModified = false;
};
