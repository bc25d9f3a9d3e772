#pragma once
// The per-solution session file (".dus", "Halvane_Session_File"): the state of the registered
// windows, the open editors by window group with the focused one, and the main window's properties.
#include <QList>
#include <QMap>
#include <QString>

class QObject;
class SessionEditor;
class SessionObject;
class SystemMacros;

// What the session file needs of the main window.
class SessionWindow
{
public:
    virtual ~SessionWindow();
    // Whose stored properties from its main-window class down are kept in the file.
    virtual QObject *sessionWindowObject() = 0;
    // The class in the object's class chain from which its properties are written.
    virtual const char *sessionWindowClass() const = 0;
    virtual QList<SessionEditor *> edits() = 0;
    virtual SessionEditor *focusedEditor() = 0;
    // The name of the window group an editor stands in; the editors of a group in button order.
    virtual QString windowGroupOf(SessionEditor *editor) = 0;
    virtual QList<SessionEditor *> groupEdits(const QString &group) = 0;
    virtual bool hasWindowGroup(const QString &name) = 0;
    // Open (or focus) an editor; an empty group is the default place. Null when nothing opened.
    virtual SessionEditor *openBinaryFile(const QString &path, const QString &group) = 0;
    virtual SessionEditor *openTextFile(const QString &path, const QString &codecName, const QString &group) = 0;
    virtual SessionEditor *openFile(const QString &path) = 0;
    virtual void refreshConfigurationChooser() = 0;
    virtual void focusEdit(SessionEditor *editor) = 0;
    virtual const SystemMacros &systemMacros() const = 0;
};

namespace SessionFile {

using Registry = QMap<QString, SessionObject *>;

// The document type name written into every session file; a file's own name is not checked.
QString sessionDocumentType();

// Written whole through a temporary file; false when it could not be written, the old file kept.
bool save(const Registry &registry, SessionWindow &window, const QString &path);
// Clears every registered object first. False for a missing file, and for a damaged one, which is
// reported in the log, left as it is and copied to the path with ".damaged" appended.
bool load(const Registry &registry, SessionWindow &window, const QString &path);

} // namespace SessionFile
