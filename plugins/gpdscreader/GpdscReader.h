#pragma once
// Imports a CMSIS project description into a solution with one executable project: the device's
// template, the description's groups and components as folders, and its include directories,
// definitions and linker script as project properties.
#include <ImportProject.h>

class GpdscReader : public ImportProject
{
public:
    using ImportProject::ImportProject;

    QString importProject(const QString &fileName, QString &error) override;

    // Fill the project from the parsed description; false stops the import.
    bool importProjectCPRJ(const QString &fileName, QString &error, QDomDocument &document, ProjectElement *solution,
                           ProjectElement *project, QStringList &includes, QStringList &defines,
                           QString &linkerScript);
    bool importProjectGPDSC(const QString &fileName, QString &error, QDomDocument &document, ProjectElement *solution,
                            ProjectElement *project, QStringList &includes, QStringList &defines,
                            QString &linkerScript);
    // Adds the files of the node and its following siblings that the conditions select; the last
    // linker script met, empty when none.
    QString addFiles(ProjectElement *folder, const QDomNode &first, QStringList &includes, QStringList &defines,
                     const QStringList &conditions);

private:
    // The list joined before what the project already holds for the property, in "Common".
    void prependListProperty(ProjectElement *project, const char *name, QStringList list);
};
