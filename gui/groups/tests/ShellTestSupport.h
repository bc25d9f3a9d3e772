/*
 * Builds a small shell around each test: settings over two temporary directories, a fake host and
 * three window groups side by side in a plain widget. The host answers questions about editors
 * from dynamic properties on the widgets, which makeEditor() and the tests set, and writes the
 * actions asked of it into a list of strings that tests compare. Dock windows bring their own
 * default sites, whose names match the object names of the groups. A derived fixture has to run
 * ShellFixture::SetUp() first, because the groups exist and the host is installed only after it.
 */
#pragma once
// Shared pieces of the window-shell tests: a main window with named groups, a host that treats
// widgets carrying a "path" property as editors, and dock windows with a chosen default site.
#include <gui/groups/HUD.h>
#include <gui/groups/ShellHost.h>
#include <gui/groups/WindowGroup.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/shell/CorvelDockWindow.h>
#include <settings/EnvironmentSettings.h>
#include <settings/tests/StringTableProvider.h>

#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QtPrinters.h>
#include <WindowScreenshot.h>

// Only actions are logged, each as a verb and a title or path such as "close a.c"; plain questions
// leave no trace. Tests compare the strings exactly, so changing a wording here breaks them.
class FakeHost : public ShellHost
{
public:
    QWidget *window = nullptr;
    QString perspective = QStringLiteral("Standard");
    QStringList calls;
    QList<QWidget *> editorWindows;
    QWidget *current = nullptr;

    QWidget *mainWindow() override { return window; }
    QString currentPerspective() override { return perspective; }
    DocumentKind documentKind(QWidget *w) override
    {
        // What counts is whether the property was set, not what it holds, so a widget with an
        // empty path is still an editor. Null is answered as no editor.
        if (!w || !w->property("path").isValid())
            return NotEditor;
        // A property never set converts to false, so an editor is a plain one unless a test marks
        // it as code.
        return w->property("code").toBool() ? CodeEditor : Editor;
    }
    QString editorPath(QWidget *w) override { return w->property("path").toString(); }
    bool isModified(QWidget *w) override { return w->property("modified").toBool(); }
    // Minus one when the test set no count, which keeps "not known" apart from an editor with 0
    // lines. The file size follows the same rule.
    int lineCount(QWidget *w) override { return w->property("lines").isValid() ? w->property("lines").toInt() : -1; }
    qint64 fileSize(QWidget *w) override
    {
        return w->property("bytes").isValid() ? w->property("bytes").toLongLong() : -1;
    }
    bool saveEditor(QWidget *w) override
    {
        calls << "save " + w->windowTitle();
        return !w->property("failSave").toBool();
    }
    bool closeEditor(QWidget *w) override
    {
        // Logged first, because the title is gone once the widget is deleted, and so that a
        // refused close shows up in the list as well.
        calls << "close " + w->windowTitle();
        if (w->property("refuseClose").toBool())
            return false;
        // Taken out of the list before the deletion, so edits() does not hand out a pointer to a
        // dead widget.
        editorWindows.removeAll(w);
        delete w;
        return true;
    }
    QList<QWidget *> edits() override { return editorWindows; }
    QWidget *currentEdit() override { return current; }
    void activateWidget(QWidget *w) override
    {
        calls << "activate " + w->windowTitle();
        // Goes on to the real activation after logging, unlike the open functions below, which
        // only record the request.
        ShellHost::activateWidget(w);
    }
    void openFile(const QString &path) override { calls << "open " + path; }
    void openTextFile(const QString &path, WindowGroup *group) override
    {
        calls << "text " + path + (group ? " in " + group->objectName() : QString());
    }
    void openSolution(const QString &path) override { calls << "solution " + path; }
    void focusURL(const QString &path) override { calls << "url " + path; }
};

// A tool window whose default site per perspective the test chooses ("*DockBottom", "^...", "...").
class TestDock : public CorvelDockWindow
{
public:
    // The temporary bytes of the caption last only until the base constructor returns. The sites
    // are filled in after that, so a call to defaultDockSite() from the base constructor would not
    // reach this class.
    TestDock(const QString &caption, QWidget *parent, QMap<QString, QString> sites)
        : CorvelDockWindow(caption, QIcon(), caption.toLatin1().constData(), parent, nullptr), sites(std::move(sites))
    {
    }
    QString defaultDockSite(const QString &perspective) override
    {
        // The perspective's own entry wins, then the one under "*", and otherwise the result is an
        // empty string. With only a "*" entry, every perspective gets the same site.
        return sites.value(perspective, sites.value(QStringLiteral("*")));
    }
    QMap<QString, QString> sites;
};

// An editor as the fake host sees it.
inline QWidget *makeEditor(const QString &title, const QString &path)
{
    // Has no parent until a test puts it into a group, and it is not added to the host's editor
    // list either; a test that wants it there appends it itself.
    auto *editor = new QWidget;
    editor->setWindowTitle(title);
    editor->setProperty("path", path);
    editor->setFocusPolicy(Qt::StrongFocus);
    return editor;
}

// The shipped choices and defaults of the settings the shell reads, as the start-up's string
// table gives them.
struct ShellStrings {
    StringTableProvider table;
    ShellStrings()
    {
        const char *entries[][3] = {
            {"Environment/Windows/Show Sizes", "No;Yes", "Yes"},
            {"Environment/Windows/Grouping", "Group By File Type;List Alphabetically", "Group By File Type"},
            {"Environment/Windows/Show Filename Tooltips", "No;Yes", "No"},
            {"Environment/Size Display Unit", "SI Units;SI Alternate Units;IEC Units", "SI Alternate Units"},
            {"Environment/Show Selector", "No;Yes", "Yes"},
            {"Environment/Dock Window Headers", "Hide;Show", "Show"},
            {"Environment/Dock Window Buttons", "Single;Multiple", "Multiple"},
        };
        // Each row becomes three keys. "Environment/Show Selector", for example, gives
        // ".enumerates" with "No;Yes", ".default" with "Yes" and ".page" with "(Internal)".
        for (const auto &e : entries) {
            table.insert(QString(e[0]) + ".enumerates", e[1]);
            table.insert(QString(e[0]) + ".default", e[2]);
            table.insert(QString(e[0]) + ".page", "(Internal)");
        }
        StringProvider::setGlobal(&table);
    }
    // The destructor's body runs before the members go, so the global pointer is cleared while the
    // table it points to still exists.
    ~ShellStrings() { StringProvider::setGlobal(nullptr); }
};

struct ShellFixture : ::testing::Test {
    // The order of these members matters. They are built from top to bottom, so the string table
    // and the directories are ready when the settings are made, and they are destroyed in reverse,
    // so the main window and its groups go while the settings still exist.
    ShellStrings strings;
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    FakeHost host;
    QWidget mainWindow;
    WindowGroup *left = nullptr;
    WindowGroup *right = nullptr;
    WindowGroup *bottom = nullptr;

    void SetUp() override
    {
        mainWindow.setObjectName("MainWindow");
        host.window = &mainWindow;
        ShellHost::install(&host);
        auto *layout = new QHBoxLayout(&mainWindow);
        left = new WindowGroup(&mainWindow, "DockLeftTop", "Left Top");
        right = new WindowGroup(&mainWindow, "DockRightMiddle", "Right Middle");
        bottom = new WindowGroup(&mainWindow, "DockBottom", "Bottom Left");
        for (WindowGroup *g : {left, right, bottom})
            layout->addWidget(g);
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the groups are torn down with no
        // host installed.
        ShellHost::install(nullptr);
    }
    void show() { showAndWait(mainWindow, QSize(720, 300)); }
};
