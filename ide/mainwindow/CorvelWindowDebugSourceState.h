#pragma once
// What the main window keeps to find the debugger's source files: the search path and file map the
// user sets, the substitutions and answers of earlier searches, and the locate prompt's questions.
#include <base/core/Path.h>
#include <debug/DebugSearchFileMap.h>

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class ProjectElement;
class SimplePropertyValue;

struct CorvelWindowDebugSourceState {
    DebugSearchFileMap debugSearchFileMap;
    QMap<Path, QStringList> debugSessionCache;
    QMultiMap<Path, QPair<QString, Path>> sourcePathSubstitutions;
    QMultiMap<Path, QPair<ProjectElement *, QString>> sourceFileCache;
    QString lastLocatedFile;
    QStringList debugSearchPath;
    SimplePropertyValue *skipLocateSourcePrompt = nullptr;
    bool searchPathFlag = true;
    // The locate prompt's two questions; the window asks the user, tests answer themselves.
    std::function<QString(const QString &caption, const QString &proposedName)> askLocateSource;
    std::function<bool(const QString &debuggerFile)> askIgnoreSource;
};
