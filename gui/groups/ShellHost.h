#pragma once
// What the window shell asks of the main window and its editors, which live in higher layers: the
// main window installs its host at start-up; without one the shell runs on plain defaults.
#include <QList>
#include <QString>
#include <QStringList>

class HUD;
class HtmlBodyView;
class ProjectElement;
class QWidget;
class WindowGroup;

class ShellHost
{
public:
    // What a member widget of a window group is, as far as the shell cares.
    enum DocumentKind { NotEditor, Editor, CodeEditor, DiffDocument };

    virtual ~ShellHost();

    // The installed host, or a default one that knows no editors.
    static ShellHost *current();
    static void install(ShellHost *host);

    virtual QWidget *mainWindow() { return nullptr; }
    // Closes the menu that is open in the main window's menu bar, if any.
    virtual void closeActiveMenu() {}
    virtual QString currentPerspective() { return QStringLiteral("Standard"); }
    // The built-in perspectives followed by the user's own.
    virtual QStringList perspectiveNames();

    // The open solution's project names, sorted; empty without a solution.
    virtual QStringList projectNames() { return {}; }
    virtual QString activeProjectName() { return QString(); }
    // The build configurations of the active project; empty without a solution.
    virtual QStringList configurationNames() { return {}; }

    virtual DocumentKind documentKind(QWidget *) { return NotEditor; }
    // A comparison document has its own strip but is no editor: no document button, no file commands.
    bool isEditor(QWidget *w)
    {
        const DocumentKind kind = w ? documentKind(w) : NotEditor;
        return kind == Editor || kind == CodeEditor;
    }
    virtual QString editorPath(QWidget *) { return QString(); }
    virtual bool isModified(QWidget *) { return false; }
    virtual int lineCount(QWidget *) { return -1; }
    virtual qint64 fileSize(QWidget *) { return -1; }
    // False when the editor could not be saved or the user cancelled closing it.
    virtual bool saveEditor(QWidget *) { return true; }
    virtual bool closeEditor(QWidget *editor);

    // The open editor windows in the main window's order, and most recently focused first.
    virtual QList<QWidget *> edits() { return {}; }
    virtual QList<QWidget *> recentEditorWindows() { return edits(); }
    virtual QWidget *currentEdit() { return nullptr; }
    // The editor commands act on when no focused widget takes them: the context-menu target, else
    // the current editor of the last-active group.
    virtual QWidget *lastActiveEdit() { return currentEdit(); }
    // Inserts a code template's expansion at the caret of the current code editor, if there is one.
    virtual void insertTemplate(const QString &) {}
    virtual void activateEdit(QWidget *editor) { activateWidget(editor); }
    // Shows the widget in its group and gives the focus to the end of its focus-proxy chain.
    virtual void activateWidget(QWidget *widget);
    virtual void focusWindow(QWidget *widget) { activateWidget(widget); }
    virtual void updateGUI(QWidget *) {}

    // The project explorer's current element and the configuration the IDE builds, for a tool
    // run without a clicked element.
    virtual ProjectElement *currentProjectElement() { return nullptr; }
    virtual QString activeBuildConfiguration() { return QString(); }
    virtual void setBuildConfiguration(const QString &) {}

    virtual void openFile(const QString &) {}
    virtual void openTextFile(const QString &, WindowGroup *) {}
    virtual void openSolution(const QString &) {}
    // Lines in a new text editor under the title.
    virtual void openTextInEditor(const QString &, const QStringList &) {}
    virtual void focusURL(const QString &) {}
    // A new, hidden floating panel with a fresh identifier.
    virtual HUD *createHUD();
    // A view for generated HTML pages, a child of the parent: the IDE's web widget, by default a text browser.
    virtual HtmlBodyView *createHtmlBodyView(QWidget *parent);

    // The debug state that picks a group's context strip.
    virtual bool isDebugging() { return false; }
    virtual int debuggedTargetCount() { return 1; }
};
