// uVision workspaces: every target that says what it makes becomes a project, its groups
// subfolders of "Source Files", and the libraries it links dependencies on their projects.
#include "WorkspaceConversion.h"

#include "ConversionHelpers.h"
#include "ConversionOptions.h"
#include "MacroMaps.h"
#include "MyProjectSystem.h"
#include "UvWorkspace.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Files go into the project's folders, linked libraries into the caller's list by base name:
// "..\lib\mathlib.lib" adds "mathlib" there and no file element. A group without a name is skipped
// with all its files.
void addGroups(MyProjectSystem &system, const ConversionOptions &options, const UvTarget &target,
               ProjectElement *sources, QStringList &libraries)
{
    const QDomNodeList groups = target.element.elementsByTagName(QStringLiteral("Group"));
    for (int i = 0; i < groups.size(); ++i) {
        const QString name = childText(groups.at(i), QStringLiteral("GroupName"));
        if (name.isEmpty())
            continue;
        // Groups of the same name share one folder instead of making a second.
        ProjectElement *folder = system.findFolder(sources, name);
        if (!folder)
            folder = system.addFolder(sources, name, QString());
        const QDomNodeList files = groups.at(i).toElement().elementsByTagName(QStringLiteral("File"));
        for (int j = 0; j < files.size(); ++j) {
            const QString fileName = childText(files.at(j), QStringLiteral("FileName"));
            QString path = childText(files.at(j), QStringLiteral("FilePath"));
            normalisePath(path);
            // The group's ".\main.c" is the file "main.c" names.
            while (path.startsWith(QLatin1String("./")))
                path.remove(0, 2);
            if (path.endsWith(".lib") || path.endsWith(".a"))
                libraries.append(QFileInfo(path).completeBaseName());
            else if (!ConversionOptions::isFilteredOut(options.fileFilters, fileName))
                system.addFile(folder, path);
        }
    }
}

} // namespace

// The workspace is read whole before the first project is made, since a dependency may name a
// project that comes later in the file. The target pointers used below point into the local
// workspace, which outlasts the loops.
ProjectElement *convertUvisionWorkspace(MyProjectSystem &system, const ConversionOptions &options,
                                        const QString &path)
{
    const QFileInfo workspaceFile(path);
    // Absolute, so it still names the folder after the current directory has changed.
    const QString directory = workspaceFile.absolutePath();
    // Before the solution, which would make the folder of a workspace that is not there.
    pushDirectory(directory);
    ProjectElement *solution = system.newSolution(directory, workspaceFile.completeBaseName(), 8);
    // The bare file name is enough now that the current directory is the workspace's; the project
    // paths inside resolve from here too.
    const UvWorkspace workspace(workspaceFile.fileName());
    for (const auto &project : workspace.projects) {
        const QFileInfo projectFile(project->path);
        // "./lib/mathlib.uvprojx" gives "./lib", and a bare "p.uvprojx" gives ".".
        const QString projectDirectory = project->path.contains('/') ? project->path.left(project->path.lastIndexOf('/'))
                                                                     : QStringLiteral(".");
        for (const auto &target : project->targets) {
            // A target that does not say whether it makes a program or a library has no template
            // to choose and gives no project.
            if (target->createExecutable.isEmpty())
                continue;
            ProjectElement *made =
                system.createProject(solution, projectFile.completeBaseName(), projectDirectory, QString());
            // "0" selects the library template, any other text the executable one. The attribute
            // is set even when the chosen template was not given, and is then empty.
            StandardProjectSystem::setAttribute(made, QStringLiteral("template_name"),
                                                target->createExecutable == "0" ? options.libraryTemplate
                                                                                : options.executableTemplate);
            // Set in both build configurations rather than in Common, unlike the settings after
            // it.
            if (!target->cIncludePath.isEmpty())
                for (const char *configuration : {"Debug", "Release"})
                    system.setConfigurationValue(made, QStringLiteral("c_user_include_directories"),
                                                 QLatin1String(configuration), target->cIncludePath);
            const QString common = QStringLiteral("Common");
            if (!target->cDefinitions.isEmpty())
                system.setConfigurationValue(made, QStringLiteral("c_preprocessor_definitions"), common,
                                             target->cDefinitions);
            if (!target->cUndefinitions.isEmpty())
                system.setConfigurationValue(made, QStringLiteral("c_preprocessor_undefinitions"), common,
                                             target->cUndefinitions);
            if (!target->outputDirectory.isEmpty())
                system.setConfigurationValue(made, QStringLiteral("build_output_directory"), common,
                                             target->outputDirectory);
            ProjectElement *sources = system.addFolder(made, QStringLiteral("Source Files"), QString());
            QStringList libraries;
            addGroups(system, options, *target, sources, libraries);
            if (!libraries.isEmpty()) {
                QStringList dependencies;
                // The library is matched against output names, but the dependency is the base name
                // of the producer's project file, since that is what the projects are named by
                // above. A library with no producer in the workspace adds nothing.
                for (const QString &library : libraries)
                    if (const UvTarget *producer = workspace.findTargetByOutputName(library))
                        dependencies.append(QFileInfo(producer->project.path).completeBaseName());
                system.setConfigurationValue(made, QStringLiteral("project_dependencies"), common,
                                             joinStringList(dependencies));
            }
        }
    }
    // Back to the starting directory, from which the next input's relative path is taken.
    if (!directoryStackEmpty())
        popDirectory();
    return solution;
}
