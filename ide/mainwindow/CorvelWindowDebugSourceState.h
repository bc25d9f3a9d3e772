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
    virtual ~CorvelWindowDebugSourceState() = default;

    // The first entry whose stored name is the name (any, for an empty name) and whose stored path
    // is the file; false when none matches.
    virtual bool substituteSourcePath(const QString &name, const Path &file, Path &out);
    // The one entry of the source-file cache for the path, with its configuration; null for none or several.
    virtual ProjectElement *cachedSourceFile(const Path &path, QString &configuration);
    virtual void clearSourceCaches();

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
