#pragma once
// What the IDE offers project importers: distributing a foreign project's raw options over the
// project properties, reporting refused requests through a message output.
#include <QStringList>
#include <functional>

class ProjectElement;
class StandardProjectSystem;

class ImportProjectHelperFunctions
{
public:
    using MessageOutput = std::function<void(const QString &)>;

    ImportProjectHelperFunctions(StandardProjectSystem *projectSystem, MessageOutput messages);

    // The property is one of the five additional-options properties; any other name is refused.
    void setPropertiesFromCommandOptions(ProjectElement *element, const QString &configuration,
                                         const QString &propertyName, const QStringList &options,
                                         bool useMappedProjectClasses);

private:
    StandardProjectSystem *projectSystem;
    MessageOutput messages;
};
