#pragma once
// Reading a solution file into the main window's project model for the explorer: the target check,
// the load with its handlers, and the report of a failure in the build log, a message box and the
// faulty line of the file shown in an editor.
#include <QString>

class CorvelProjectLoadProgress;
class CorvelWindow;
class QWidget;

// False after a failure, which has been reported and whose half-read model has been dropped.
bool readSolutionFile(CorvelWindow *window, QWidget *parent, const QString &path, CorvelProjectLoadProgress *progress,
                      bool clearLog);
