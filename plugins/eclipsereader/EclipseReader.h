#pragma once
// Imports an Eclipse CDT project (".project" with its ".cproject"), or a folder of such projects,
// into a solution: one project per Eclipse project, its executable build configurations with their
// toolchain's settings, linked files and folders, and source folders.
#include <ImportProject.h>

#include <QList>
#include <QPair>
#include <QSet>

class EclipseReader : public ImportProject
{
public:
    using ImportProject::ImportProject;
    using PathVariables = QList<QPair<QString, QString>>;

    QString importProject(const QString &fileName, QString &error) override;
    // Adds one Eclipse project to the current solution, making the solution first when there is
    // none; false when a file does not read, the toolchain is unknown or no template was settled.
    bool importProject2(const QString &projectFile, QString &error);

    // A path written from the Eclipse project's folder, relative to "$(ProjectDir)".
    QString expandWorkspace(const QString &path);
    // An include folder of the workspace, through the project's linked folders.
    QString expandWorkspaceFolder(const PathVariables &variables, const QDomElement &linkedResources,
                                  const QString &path);
    // The link's target with the Eclipse variables resolved; "" for a virtual folder.
    QString getLocation(const PathVariables &variables, const QDomElement &link);

    // The toolchain translators: the family's tool options become the ten settings that follow
    // the inputs; they only add to them or replace them.
    void getAtollicOptions(const QString &projectDirectory, const QDomElement &toolChain, QString &device,
                           QString &defines, QString &includeDirectories, QString &floatAbi, QString &linkerFiles,
                           QString &linkerScript, QString &librarySearchPath, QString &optimizationLevel,
                           QString &debuggingLevel, QString &linkerOptions);
    void getAc6Options(const QString &projectDirectory, const QDomElement &toolChain, QString &device,
                       QString &defines, QString &includeDirectories, QString &floatAbi, QString &linkerFiles,
                       QString &linkerScript, QString &librarySearchPath, QString &optimizationLevel,
                       QString &debuggingLevel, QString &linkerOptions);
    void getSTM32CubeOptions(const QString &projectDirectory, const QDomElement &toolChain, QString &device,
                             QString &defines, QString &includeDirectories, QString &floatAbi, QString &linkerFiles,
                             QString &linkerScript, QString &librarySearchPath, QString &optimizationLevel,
                             QString &debuggingLevel, QString &linkerOptions);
    void getKDSOptions(const QString &projectDirectory, const QDomElement &toolChain, QString &device,
                       QString &defines, QString &includeDirectories, QString &floatAbi, QString &linkerFiles,
                       QString &linkerScript, QString &librarySearchPath, QString &optimizationLevel,
                       QString &debuggingLevel, QString &linkerOptions);
    void getGCCArmEmbeddedOptions(const QString &projectDirectory, const QDomElement &toolChain, QString &device,
                                  QString &defines, QString &includeDirectories, QString &floatAbi,
                                  QString &linkerFiles, QString &linkerScript, QString &librarySearchPath,
                                  QString &optimizationLevel, QString &debuggingLevel, QString &linkerOptions);
    void getNXPOptions(const QString &projectDirectory, const QString &configurationName,
                       const QDomElement &toolChain, QString &device, QString &defines, QString &includeDirectories,
                       QString &floatAbi, QString &linkerFiles, QString &linkerScript, QString &librarySearchPath,
                       QString &optimizationLevel, QString &debuggingLevel, QString &linkerOptions);
    void getSiOptions(const QString &projectDirectory, const QDomElement &toolChain, QString &device,
                      QString &defines, QString &includeDirectories, QString &floatAbi, QString &linkerFiles,
                      QString &linkerScript, QString &librarySearchPath, QString &optimizationLevel,
                      QString &debuggingLevel, QString &linkerOptions);
    void getRISCVOptions(const QDomElement &toolChain, QString &device, QString &defines,
                         QString &includeDirectories, QString &floatAbi, QString &linkerFiles, QString &linkerScript,
                         QString &librarySearchPath, QString &optimizationLevel, QString &debuggingLevel,
                         QString &linkerOptions);

    // The solution of the current import; null until its first executable configuration.
    ProjectElement *solution = nullptr;

private:
    struct ProjectImport;
    // The folder of the project being read, which bounds the parents a link may climb.
    QString projectFolder;
    // The links of this import already reported as climbing too far, by project folder and name: a
    // link's location is looked up again for every include folder.
    QSet<QString> reportedLinks;
    struct Settings;

    bool importConfiguration(ProjectImport &import, const QDomElement &module, QString &error);
    bool translate(ProjectImport &import, const QDomElement &toolChain, const QString &configuration, Settings &settings,
                   QString &error);
    void storeConfiguration(ProjectImport &import, const QString &configuration, const QString &buildDirectory,
                            Settings &settings);
    void storeBuildSteps(const QString &configuration, const QString &buildDirectory, const QString &artefact,
                         const QString &extension, const QString &preBuild, const QString &postBuild, ProjectElement *project);
    // A linker script or library folder without quotes, relative to the project's folder.
    QString projectRelative(QString path);
    // The configuration's core, FPU and float ABI, one coherent set.
    void storeTarget(ProjectImport &import, const QString &configuration, Settings &settings);
    // For the suite's own toolchain, which links with its own script: the program's memory from the
    // first linker script, the stack and heap from the configuration's, and the small C library
    // where the configuration links newlib's nano build.
    void storeRuntimeMemory(ProjectImport &import, const QString &configuration, const Settings &settings);
    QString includeDirectories(const ProjectImport &import, const QString &buildDirectory, const QString &text);
    void readFilters(ProjectImport &import);
    void addLinkedResources(ProjectImport &import);
    void addLinkedFile(ProjectImport &import, ProjectElement *sourceFiles, const QString &name,
                       const QString &location);
    void addSourceFolders(ProjectImport &import);
};
