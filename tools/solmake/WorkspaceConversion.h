#pragma once
// The converters of solmake: each reads one workspace and returns the new solution element,
// whose file lies in the workspace's folder. They throw HException.
#include <QDomElement>
#include <QString>
#include <QStringList>

class MyProjectSystem;
class ProjectElement;
struct ConversionOptions;

// An empty path converts the current directory into the solution "project".
ProjectElement *convertEclipseWorkspace(MyProjectSystem &system, ConversionOptions &options, const QString &path);
ProjectElement *convertUvisionWorkspace(MyProjectSystem &system, const ConversionOptions &options,
                                        const QString &path);
ProjectElement *convertIarWorkspace(MyProjectSystem &system, const QString &path);

// Appends every file below the directory whose name matches the wildcard, depth first in name
// order ignoring case; directories whose names begin with "." are not searched.
void findFiles(const QString &directory, const QString &pattern, QStringList &found);
// The directory's source files under the folder, its subdirectories as subfolders.
void addSourceTree(MyProjectSystem &system, const ConversionOptions &options, ProjectElement *folder,
                   const QString &directory);
// The definitions and include paths of one Eclipse build configuration, set in `configuration`.
void readCprojectOptions(MyProjectSystem &system, ConversionOptions &options, ProjectElement *project,
                         const QString &configuration, const QString &projectName, const QDomElement &element);
// A value that "Debug" and "Release" share moves to "Common".
void mergeConfigurationValues(MyProjectSystem &system, ProjectElement *project, const QString &property);
