#pragma once
// How the project system tells its host (the IDE's main window) about changes; the command-line
// tools have none.
#include <QString>
#include <QStringList>
#include <vector>

class Path;
class ProjectElement;
class PropertyClass;
class PropertyValue;

class ProjectSystemHelpers
{
public:
    virtual ~ProjectSystemHelpers();
    virtual void reportMessages(ProjectElement *element, const QString &configuration, const QString &title,
                                const QStringList &details) = 0;
    // A build-log group with these flags and no project, opened and closed at once; a host without
    // a build log reports it as a message.
    virtual void reportGroup(const QString &title, int)
    {
        reportMessages(nullptr, QString(), title, QStringList());
    }
    virtual void fileSaved(const Path &path) = 0;
    // The inherited, public or private configurations of the solution changed.
    virtual void configurationsChanged(ProjectElement *solution) = 0;
    virtual void projectChanged(ProjectElement *project) = 0;
    virtual void propertyChanged(ProjectElement *element, const QString &configuration,
                                 const PropertyClass *propertyClass) = 0;
    virtual void propertyReverted(ProjectElement *element, const QString &configuration,
                                  const PropertyClass *propertyClass) = 0;
    virtual void reserved() {}
    // A template or a dialog's value list carried a value of the class; windows without a target
    // integration have nothing to update.
    virtual void propertyValueSet(ProjectElement *, const QString &, const PropertyClass *) {}
    // The element's resolved paths are to be computed again.
    virtual void elementPathsChanged(ProjectElement *) {}
};

// A receiver told of every property change, after the host, and asked which of its listed
// property values are read-only.
class PropertyValueFilter
{
public:
    virtual ~PropertyValueFilter();
    virtual void updateReadOnly(ProjectElement *element, const QString &configuration,
                                std::vector<PropertyValue *> &values);
    virtual void propertyValueChanged(ProjectElement *element, const QString &configuration,
                                      const PropertyClass *propertyClass);
};
