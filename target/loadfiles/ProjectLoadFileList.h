#pragma once
// The load files of a project configuration, in loading order: its additional load files, then
// its main load file (the build output unless the project names another file).
#include <QStringList>

class LoadFileFactory;
class LoadFileInterface;
class LoadFileList;
class ProjectElement;
class ProjectLoadFileListHelperFunctions;
class StandardProjectSystem;

class ProjectLoadFileList
{
public:
    ProjectLoadFileList(ProjectLoadFileListHelperFunctions *helper, LoadFileFactory *factory,
                        StandardProjectSystem *projectSystem);
    ProjectLoadFileList(const ProjectLoadFileList &) = delete;
    ProjectLoadFileList &operator=(const ProjectLoadFileList &) = delete;
    virtual ~ProjectLoadFileList() = default;

    // The main load file, or null with the list untouched when the project has none.
    LoadFileInterface *collect(ProjectElement *project, const QString &configuration, LoadFileList &list);
    virtual LoadFileInterface *openLoadFile(const QString &path, const QString &type, ProjectElement *project,
                                            const QString &configuration);
    virtual QString defaultLoadFileType() { return QStringLiteral("Detect"); }
    // Opens the file and settles its load and start addresses.
    LoadFileInterface *createLoadFile(const QString &path, const QString &type, ProjectElement *project,
                                      const QString &configuration);
    QString detectType(const QString &path, ProjectElement *project, const QString &configuration);
    void addAdditionalLoadFiles(ProjectElement *project, const QString &configuration, LoadFileList &list,
                                bool owned);
    // Load files named as a command line names them, one owned record each: the type from the file
    // name unless a subclass chooses one, a raw image at the helper's load address, a file without an
    // entry point at the helper's start address. Throws HException at the first file that cannot be
    // loaded so; the records made before it stay.
    void parseLoadFileOptions(const QStringList &fileNames, LoadFileList &records);
    // Releases the owned load files and empties the list, so no entry is left pointing at a freed file.
    void clear(LoadFileList &list);

private:
    QString raw(ProjectElement *project, const QString &key, const QString &configuration);
    QString expanded(ProjectElement *project, const QString &key, const QString &configuration);
    QString typeForExtension(const QString &path);

    ProjectLoadFileListHelperFunctions *helper;
    LoadFileFactory *factory;
    StandardProjectSystem *projectSystem;
};
