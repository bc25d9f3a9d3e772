/*
 * Lets a session file save and restore the window's open editors through wrapper objects, without
 * handling an Edit itself. Nearly every lookup and open request ends in entryFor, which pairs an
 * editor with one Entry. The session hands that Entry back to windowGroupOf or focusEdit, which
 * cast it down to reach the editor again. The list of entries is the shared state: it grows as
 * editors are met and is freed with this object.
 */
#include "CorvelSessionWindow.h"
#include "CorvelWindow.h"

#include <base/core/Path.h>
#include <editor/documents/Edit.h>
#include <editor/widget/CodeEdit.h>
#include <gui/groups/WindowGroup.h>
#include <gui/qtx/QTxWidgets.h>

#include <QWidget>

CorvelSessionWindow::~CorvelSessionWindow() = default;

void CorvelSessionWindow::refreshConfigurationChooser()
{
    window->restoreSessionSelection();
}

QString CorvelSessionWindow::Entry::filePath() const
{
    return edit->filePath().toString();
}

void CorvelSessionWindow::Entry::saveSession(QDomDocument &document, QDomElement &element,
                                             const QString &sessionDirectory)
{
    edit->saveSession(document, element, sessionDirectory);
}

void CorvelSessionWindow::Entry::restoreSession(QDomDocument &document, const QDomElement &element,
                                                const QString &sessionDirectory)
{
    edit->restoreSession(document, element, sessionDirectory);
}

QObject *CorvelSessionWindow::sessionWindowObject()
{
    return window;
}

// A second request for the same editor returns the first wrapper, so pointers can be compared.
// They stay valid when the vector grows, because it moves unique_ptrs and not the entries. Null in
// gives null out, which lets the callers pass on a missing editor unchecked.
SessionEditor *CorvelSessionWindow::entryFor(Edit *edit)
{
    if (!edit)
        return nullptr;
    for (const auto &entry : entries)
        if (entry->edit == edit)
            return entry.get();
    entries.push_back(std::make_unique<Entry>(edit));
    return entries.back().get();
}

WindowGroup *CorvelSessionWindow::group(const QString &name)
{
    // An empty name never reaches the lookup; it stands for "no group", just like a name that
    // findGroup doesn't know.
    return name.isEmpty() ? nullptr : WindowGroup::findGroup(name.toLatin1().constData());
}

QList<SessionEditor *> CorvelSessionWindow::edits()
{
    QList<SessionEditor *> all;
    for (Edit *edit : window->edits())
        all.append(entryFor(edit));
    return all;
}

SessionEditor *CorvelSessionWindow::focusedEditor()
{
    // Only a code editor is marked as the one to focus again.
    return entryFor(dynamic_cast<Edit *>(window->currentCodeEdit(0)));
}

QString CorvelSessionWindow::windowGroupOf(SessionEditor *editor)
{
    // The cast to Entry holds only for wrappers made by entryFor. The ancestor search needs the
    // widget side of the editor, hence the dynamic_cast.
    const QObject *found =
        QTx::findAncestorObject(dynamic_cast<QWidget *>(static_cast<Entry *>(editor)->edit), "WindowGroup");
    return found ? found->objectName() : QString();
}

QList<SessionEditor *> CorvelSessionWindow::groupEdits(const QString &name)
{
    QList<SessionEditor *> found;
    // The second branch runs whenever no group is found, so an unknown name lists the same editors
    // as the empty one.
    if (WindowGroup *shown = group(name)) {
        for (QWidget *widget : shown->editors())
            if (Edit *edit = dynamic_cast<Edit *>(widget))
                found.append(entryFor(edit));
    } else {
        // Editors outside every group go under the empty name.
        for (Edit *edit : window->edits())
            if (!window->windowGroupOf(dynamic_cast<QWidget *>(edit)))
                found.append(entryFor(edit));
    }
    return found;
}

bool CorvelSessionWindow::hasWindowGroup(const QString &name)
{
    return group(name) != nullptr;
}

SessionEditor *CorvelSessionWindow::openBinaryFile(const QString &path, const QString &name)
{
    return entryFor(window->openBinaryFile(Path(path), 0, QPixmap(), group(name)));
}

SessionEditor *CorvelSessionWindow::openTextFile(const QString &path, const QString &codecName, const QString &name)
{
    return entryFor(window->openTextFile(Path(path), 0, codecName, QPixmap(), group(name)));
}

SessionEditor *CorvelSessionWindow::openFile(const QString &path)
{
    return entryFor(window->openFile(Path(path)));
}

void CorvelSessionWindow::focusEdit(SessionEditor *editor)
{
    window->focusEdit(static_cast<Entry *>(editor)->edit);
}

const SystemMacros &CorvelSessionWindow::systemMacros() const
{
    return *window->systemMacros();
}
