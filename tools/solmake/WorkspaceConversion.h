#pragma once
// The converters of solmake: each reads one workspace and returns the new solution element,
// whose file lies in the workspace's folder. They throw HException.
#include <QString>

class MyProjectSystem;
class ProjectElement;
struct ConversionOptions;

ProjectElement *convertUvisionWorkspace(MyProjectSystem &system, const ConversionOptions &options,
                                        const QString &path);
ProjectElement *convertIarWorkspace(MyProjectSystem &system, const QString &path);
