/*
 * Translates between the shell, which knows editors as plain QWidgets, and the main window, which
 * knows them as Edit objects. Requests about the window are forwarded to it, some with fixed extra
 * arguments. Questions about an editor cast the widget to Edit first and have a set answer for
 * widgets that are none. The window pointer is the sole state and is used unchecked, so the object
 * must not be called after its window is gone.
 */
#include "CorvelShellHost.h"

#include "CorvelWindow.h"

#include <base/core/Path.h>

#include <editor/binary/BinaryEdit.h>
#include <editor/popups/CodeEditTemplateSuggestion.h>
#include <editor/widget/CodeEdit.h>
#include <ide/tools/DiffDocument.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <web/CorvelWebWidget.h>

QWidget *CorvelShellHost::mainWindow()
{
    return window;
}

void CorvelShellHost::closeActiveMenu()
{
    window->closeActiveMenu();
}

QString CorvelShellHost::currentPerspective()
{
    // Before the first perspective is set the layout is the standard one.
    const QString name = window->currentPerspective();
    return name.isEmpty() ? ShellHost::currentPerspective() : name;
}

QStringList CorvelShellHost::projectNames()
{
    const StandardProjectSystem *system = window->projectSystem();
    // Both the project system and its solution may be missing; either way the list is empty.
    return system && system->solution ? system->solution->projects.keys() : QStringList();
}

QString CorvelShellHost::activeProjectName()
{
    return window->activeProjectName();
}

QStringList CorvelShellHost::configurationNames()
{
    return window->sortedConfigurationNames();
}

ShellHost::DocumentKind CorvelShellHost::documentKind(QWidget *widget)
{
    // The first matching class decides, and a null widget falls through to NotEditor, since
    // qobject_cast passes null on.
    if (qobject_cast<CodeEdit *>(widget))
        return CodeEditor;
    // The leading colons pick the global class; without them the name would mean the DocumentKind
    // value returned below.
    if (qobject_cast<::DiffDocument *>(widget))
        return DiffDocument;
    return qobject_cast<BinaryEdit *>(widget) ? Editor : NotEditor;
}

// What the window lists of each editor comes from the editor itself.
QString CorvelShellHost::editorPath(QWidget *editor)
{
    const Edit *edit = dynamic_cast<Edit *>(editor);
    return edit ? edit->filePath().toString() : QString();
}

bool CorvelShellHost::isModified(QWidget *editor)
{
    const Edit *edit = dynamic_cast<Edit *>(editor);
    return edit && edit->isModified();
}

int CorvelShellHost::lineCount(QWidget *editor)
{
    const Edit *edit = dynamic_cast<Edit *>(editor);
    // -1 tells "not an editor" apart from an editor with a count of 0; fileSize does the same.
    return edit ? edit->lineCount() : -1;
}

qint64 CorvelShellHost::fileSize(QWidget *editor)
{
    const Edit *edit = dynamic_cast<Edit *>(editor);
    return edit ? edit->fileSize() : -1;
}

bool CorvelShellHost::saveEditor(QWidget *editor)
{
    Edit *edit = dynamic_cast<Edit *>(editor);
    // A widget that is no editor has nothing to save and counts as saved, so false comes only from
    // a failed save.
    return !edit || edit->save();
}

QList<QWidget *> CorvelShellHost::edits()
{
    QList<QWidget *> list;
    for (Edit *edit : window->edits())
        list.append(dynamic_cast<QWidget *>(edit));
    return list;
}

QList<QWidget *> CorvelShellHost::recentEditorWindows()
{
    QList<QWidget *> list;
    for (Edit *edit : window->editorActivationList())
        list.append(dynamic_cast<QWidget *>(edit));
    return list;
}

QWidget *CorvelShellHost::currentEdit()
{
    // lastActiveEdit makes the same call with true. No editor gives null in both, as a
    // dynamic_cast of null is null.
    return dynamic_cast<QWidget *>(window->currentEdit(false));
}

QString CorvelShellHost::activeBuildConfiguration()
{
    return window->buildConfiguration();
}

void CorvelShellHost::setBuildConfiguration(const QString &configuration)
{
    window->setBuildConfiguration(configuration);
}

QWidget *CorvelShellHost::lastActiveEdit()
{
    return dynamic_cast<QWidget *>(window->currentEdit(true));
}

void CorvelShellHost::focusURL(const QString &url)
{
    window->focusURL(url);
}

void CorvelShellHost::insertTemplate(const QString &expansion)
{
    CodeEdit *edit = window->currentCodeEdit(0);
    if (!edit)
        return;
    // The suggestion lives on the stack, so it can be used only until this method returns.
    CodeEditTemplateSuggestion suggestion(0, 0, {QString(), QString(), expansion});
    // One undo step: the selection goes and the expansion lands at the caret.
    edit->beginEdit();
    // Equal ends make an empty selection at the caret.
    edit->setSelection({edit->caretPosition(), edit->caretPosition()});
    edit->applySuggestion(&suggestion);
    // This closes the beginEdit above; an early return between the two would leave the edit open.
    edit->endEdit();
}

void CorvelShellHost::focusWindow(QWidget *widget)
{
    window->focusWindow(widget);
}

void CorvelShellHost::updateGUI(QWidget *widget)
{
    window->updateGUI(widget);
}

HtmlBodyView *CorvelShellHost::createHtmlBodyView(QWidget *parent)
{
    return new CorvelWebWidget(parent);
}

HUD *CorvelShellHost::createHUD()
{
    return window->createHud();
}

bool CorvelShellHost::isDebugging()
{
    // A connected target counts before it runs: its strip holds the commands that start it.
    return window->isTargetConnected() || window->mode == 2 || window->mode == 3;
}

void CorvelShellHost::openTextInEditor(const QString &title, const QStringList &lines)
{
    window->openTextInEditor(title, lines);
}

void CorvelShellHost::openFile(const QString &path)
{
    window->openFile(Path(path), 0);
}

void CorvelShellHost::openTextFile(const QString &path, WindowGroup *group)
{
    window->openTextFile(Path(path), 0, QString(), QPixmap(), group);
}

void CorvelShellHost::openSolution(const QString &path)
{
    window->openSolution(path, true);
}
