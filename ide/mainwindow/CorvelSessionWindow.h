#pragma once
// The main window as the session file sees it: the window's own properties and its macro table.
// Editors do not take part yet: the session keeps the windows' state and the window's selection.
#include <settings/SessionFile.h>

class CorvelWindow;

class CorvelSessionWindow : public SessionWindow
{
public:
    explicit CorvelSessionWindow(CorvelWindow *window) : window(window) {}

    QObject *sessionWindowObject() override;
    const char *sessionWindowClass() const override { return "CorvelWindow"; }
    QList<SessionEditor *> edits() override { return {}; }
    SessionEditor *focusedEditor() override { return nullptr; }
    QString windowGroupOf(SessionEditor *) override { return QString(); }
    QList<SessionEditor *> groupEdits(const QString &) override { return {}; }
    bool hasWindowGroup(const QString &) override { return false; }
    SessionEditor *openBinaryFile(const QString &, const QString &) override { return nullptr; }
    SessionEditor *openTextFile(const QString &, const QString &, const QString &) override { return nullptr; }
    SessionEditor *openFile(const QString &) override { return nullptr; }
    void refreshConfigurationChooser() override {}
    void focusEdit(SessionEditor *) override {}
    const SystemMacros &systemMacros() const override;

private:
    CorvelWindow *window;
};
