#pragma once
// One project and configuration debugged over the connected target: its debugger, the load files
// the debug start collected for it and its light in the status-bar target label.
#include <base/loadfile/LoadFileList.h>

#include <QString>

class LoadFileInterface;
class ProjectElement;
class SymbolicDebuggerInterface;

struct DebugProjectEntry
{
    ProjectElement *project = nullptr;
    QString configuration;
    // Owned: the window's deleteDebugger releases it when the connection ends.
    SymbolicDebuggerInterface *debugger = nullptr;
    QString startLocation;
    // Not owned; the load file that names the program.
    LoadFileInterface *programFile = nullptr;
    LoadFileList loadedFiles;
    bool stopped = false;
    QString deviceType;
    // The entry's field in the target status label; -1 while field 0 shows the target.
    int statusIndex = -1;
    bool finished = false;
};
