#pragma once
// Imports one uVision project into a new solution: its first target's device template, include
// directories, definitions and groups, in the configuration of that target's name.
#include <ImportProject.h>

class QFileInfo;

class ImportuVision4 : public ImportProject
{
public:
    // The variant ("Keil ARMCC" or "Keil ARMCLANG") reaches the template choice as its toolchain.
    ImportuVision4(ImportProjectHelperFunctions *callbacks, const QString &variant)
        : ImportProject(callbacks), importerKind(variant)
    {
    }

    QString importProject(const QString &fileName, QString &error) override;
    // Adds the project the document describes to the solution, named after the file and placed in
    // its folder as written; false when the device's template was not settled.
    bool importuVision4Project(const QFileInfo &file, QDomDocument &document, ProjectElement *solution,
                               const QString &variant);

protected:
    QString importerKind;

private:
    // Creates the project from the target's settings in the configuration. False when the device's
    // template was not settled.
    bool importTarget(const QFileInfo &file, const QDomElement &target, ProjectElement *solution,
                      const QString &variant, const QStringList &targetNames, const QString &configuration);
    void addGroup(ProjectElement *project, const QDomElement &group, const QString &configuration);
};
