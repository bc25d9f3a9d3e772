#pragma once
// Where each dock window lives and whether it shows, per layout perspective: one environment setting
// per window and perspective, made on first use with the window's own default and kept until exit.
#include <QPointer>
#include <QString>

class CorvelDockWindow;
class EnvironmentValueStore;
class EnvironmentPropertyValue;
class WindowGroup;

// "Environment/<title>/Perspectives/<perspective>/State": "Hide", "Show" or "Active".
EnvironmentPropertyValue *dockWindowStateValue(const QString &perspective, CorvelDockWindow *window);
// "Environment/<title>/Perspectives/<perspective>/Dock Site Host": the hosting group's object name.
EnvironmentPropertyValue *dockSiteHostValue(const QString &perspective, CorvelDockWindow *window);
// The window's default dock site without its "*" (shown) or "^" (active) marker.
QString defaultDockSiteName(CorvelDockWindow *window, const QString &perspective);
// 1 for a default site marked "*", 2 for "^", else 0 (hidden).
int defaultDockWindowState(CorvelDockWindow *window, const QString &perspective);
// Whether the group holds an editor or some dock window's site in the perspective names it.
bool windowGroupUsedInPerspective(WindowGroup *group, const QString &perspective);

// Tells a process-wide cache of settings values that the current settings store is not the one
// its values were made with (a destroyed store's address may come back for a new one).
class CurrentStoreWatch
{
public:
    // True on the first call and whenever the current store differs from the last call's.
    bool changed();

private:
    EnvironmentValueStore *store = nullptr;
    QPointer<QObject> alive;
    bool watched = false;
};
