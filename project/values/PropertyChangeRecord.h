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
    // In UTC: a local time costs a time-zone lookup for every change, and a project sets hundreds.
    QDateTime time;
    // Null when the element had no value of its own.
    QString oldValue;
    bool elementModified = false;
    bool configurationModified = false;
};
