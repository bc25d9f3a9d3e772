#pragma once
// Imports one IAR EWARM project (".ewp") into a solution: the device or core through the host's
// templates, definitions, include folders and libraries per configuration, and the groups and
// files; library projects get their core and output file.
#include <ImportProject.h>

class QFileInfo;

class ImportEWARM : public ImportProject
{
public:
    using ImportProject::ImportProject;

    QString importProject(const QString &fileName, QString &error) override;
    // Adds the project to the solution, named after the file and placed in its folder as given;
    // false when the template was not settled. A project without configurations adds nothing.
    bool importEWARMProject(QFileInfo &projectFile, QDomDocument &document, ProjectElement *solution);
    ProjectElement *addGroup(QDomElement group, ProjectElement *solution, ProjectElement *parent);
    ProjectElement *addFile(QDomElement file, ProjectElement *solution, ProjectElement *parent);
    // The non-empty states of the data's first option of that name.
    QStringList getOption(QDomNode data, const QString &name);
    // Excludes the target from the build in each configuration the element names ("" for all).
    void addExcluded(QDomElement element, ProjectElement *target);
};
