/*
 * Declares the adapter that the main window creates for itself and installs as the current
 * ShellHost. It adds no interface of its own: callers work through the base class, and each
 * override goes to the window or to the widget passed in.
 */
#pragma once
// The window shell's view of the IDE's main window: its perspective, its editors and its focus and
// panel requests, answered by the window while it exists.
#include <gui/groups/ShellHost.h>

class CorvelWindow;

// The window holds this object in a unique_ptr, so the two end together.
class CorvelShellHost : public ShellHost
{
public:
    explicit CorvelShellHost(CorvelWindow *window) : window(window) {}

    QWidget *mainWindow() override;
    void closeActiveMenu() override;
    QString currentPerspective() override;
    QStringList projectNames() override;
    QString activeProjectName() override;
    QStringList configurationNames() override;
    DocumentKind documentKind(QWidget *widget) override;
    QString editorPath(QWidget *editor) override;
    bool isModified(QWidget *editor) override;
    // -1 for a widget that is not an editor, as for fileSize.
    int lineCount(QWidget *editor) override;
    qint64 fileSize(QWidget *editor) override;
    // False means that a save failed; a widget that is not an editor gives true.
    bool saveEditor(QWidget *editor) override;
    QList<QWidget *> edits() override;
    QList<QWidget *> recentEditorWindows() override;
    QWidget *currentEdit() override;
    QWidget *lastActiveEdit() override;
    void insertTemplate(const QString &expansion) override;
    void focusURL(const QString &url) override;
    void openTextInEditor(const QString &title, const QStringList &lines) override;
    void focusWindow(QWidget *widget) override;
    void updateGUI(QWidget *widget) override;
    HUD *createHUD() override;
    HtmlBodyView *createHtmlBodyView(QWidget *parent) override;
    bool isDebugging() override;
    QString activeBuildConfiguration() override;
    void setBuildConfiguration(const QString &configuration) override;
    void openFile(const QString &path) override;
    void openTextFile(const QString &path, WindowGroup *group) override;
    void openSolution(const QString &path) override;

private:
    // Not owned and never checked for null.
    CorvelWindow *window;
};
