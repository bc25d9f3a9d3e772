#pragma once
// The main window's lists of open editors: every editor in the order of its last focus, the text and
// binary editors apart, the last focused text editor, and the state of the editor-switching keys.
#include <QList>
#include <QStringList>

#include <functional>

class BinaryEdit;
class CodeEdit;
class Edit;
class QWidget;

struct CorvelWindowEditorLists {
    // The save question over several files: 0 cancel, 1 save them, 2 discard their changes. A message
    // box by default; tests answer it themselves.
    static std::function<int(QWidget *parent, const QStringList &files)> askSaveFiles;

    QList<CodeEdit *> codeEdits() const { return codeEditors; }
    bool displayEnabled() const { return displayUpdatesEnabled; }
    // Every destroyed editor has the window list rebuilt at the next update.
    void noteEditorDestroyed() { ++editChangeCount; }

    bool displayUpdatesEnabled = false;
    QList<Edit *> editorFocusHistory;
    QList<CodeEdit *> codeEditors;
    QList<BinaryEdit *> binaryEditors;
    CodeEdit *lastFocusedCodeEdit = nullptr;
    bool controlKeyDown = false;
    bool editorSwitchKeyHeld = false;
    int editChangeCount = 0;
    bool editorFocusUpdates = true;
};
