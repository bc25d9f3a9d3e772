#pragma once
// Stands in for the main window of the dock window tests: records what the window commands ask of
// it, each call as its verb and the window's title.
#include <QStringList>
#include <QWidget>

class DockCommandsMainWindow : public QWidget
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void showWindow(QWidget *w) { calls << "show " + w->windowTitle(); }
    void hideWindow(QWidget *w) { calls << "hide " + w->windowTitle(); }
    void focusWindow(QWidget *w) { calls << "focus " + w->windowTitle(); }
    void toggleWindow(QWidget *w) { calls << "toggle " + w->windowTitle(); }
};
