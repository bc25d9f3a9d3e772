#pragma once
// Imports one IAR EWARM project (".ewp") into a solution: the device or core through the host's
// templates, definitions, include folders and libraries per configuration, and the groups and
// files; library projects get their core and output file.
#include <ImportProject.h>

#include <QMap>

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
    // Excludes the target from the build in each imported configuration the element names ("" for
    // all); where that is the common one, the other configurations go on building it.
    void addExcluded(QDomElement element, ProjectElement *target);

private:
    // The configuration each imported configuration of the file, by the file's name, went to.
    QMap<QString, QString> importedConfigurations;
};
