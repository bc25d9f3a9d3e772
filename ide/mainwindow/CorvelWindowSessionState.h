#pragma once
// What the main window keeps of the open solution's session: the objects that save and restore their
// state in the session file, the session's settings and selection, and the solution's file.
#include <QMap>
#include <QString>
#include <QStringList>

class SessionKeeper;
class SessionObject;

struct CorvelWindowSessionState {
    // The root element's "target" number; 0 for no file, a file that does not parse or no number.
    static int solutionTarget(const QString &solution);
    // Beside the solution: its name without the last suffix, then ".dus".
    static QString sessionFileName(const QString &solution);

    void setSessionBuildConfiguration(const QString &name) { sessionBuildConfiguration = name; }
    void setSessionActiveProject(const QString &name) { sessionActiveProject = name; }
    QStringList sessionSettingList() const { return sessionSettings; }
    void setSessionSettingList(const QStringList &entries) { sessionSettings = entries; }

    QMap<QString, SessionObject *> sessionObjects;
    SessionKeeper *sessionKeeper = nullptr;
    // Each entry is name "=" value.
    QStringList sessionSettings;
    QString sessionBuildConfiguration;
    QString sessionActiveProject;
    QString solutionFileName;
    // A check of the solution's files for changes on disk is running.
    bool projectChangeCheckBusy = false;
};
