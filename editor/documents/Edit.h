#pragma once
// What the IDE sees of every document editor, text or binary: its file, its read-only and modified
// states, loading, saving, the save question before closing, and its session state.
#include <base/core/Path.h>
#include <settings/SessionObject.h>

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <functional>

class Edit : public SessionObject
{
public:
    // The read-only states: editable, not writable on disk (editing may still be allowed), locked.
    enum ModState { Editable = 0, FileNotWritable = 1, LockedReadOnly = 2 };

    Edit();
    ~Edit() override;

    virtual qint64 fileSize() const = 0;
    virtual int lineCount() const = 0;
    virtual Path filePath() const = 0;
    // A locked editor (state 2) changes only when forced.
    virtual void setReadOnly(int state, bool force) = 0;
    // Follows the file's write permission, when the file exists.
    virtual void refreshReadOnlyState();
    virtual bool load(const Path &path) = 0;
    virtual bool isModified() const = 0;
    virtual bool isReadOnly() const = 0;
    virtual void markSaved() = 0;
    virtual bool canEdit() const = 0;
    // The caret's place for the status bar.
    virtual QString caretPositionText() const = 0;
    virtual bool save() = 0;
    // 1 go on (not modified, or saved), 0 go on without saving, -1 cancel.
    virtual int maybeSave();
    virtual bool close(bool alsoDelete) = 0;
    virtual void setTitle(const QString &title) = 0;
    virtual bool isCommandEnabled(int command) const = 0;

    // The file's last-modified time after the last load or save; invalid before.
    QDateTime modificationTime;

    // The main window keeps a registry of open editors above this layer; it sets this while it
    // exists, and every editor leaves the registry through it when destroyed.
    static std::function<void(Edit *)> removeFromOpenEditors;
    // The save question's answer: the index of "&Yes", "&No" or "Cancel", -1 when closed. A message
    // box by default; programs without windows and tests answer it themselves.
    static std::function<int(const QString &heading, const QString &text)> askToSave;
};

// Editors travel in the signals of both editors.
Q_DECLARE_METATYPE(Edit *)
