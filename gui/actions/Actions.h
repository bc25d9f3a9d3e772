#pragma once
// The registry of the IDE's actions: a child of the main window, whose other children are the
// actions themselves; it finds them by object name or accelerator. The shell creates the actions.
#include <QKeySequence>
#include <QMap>
#include <QObject>
#include <QStringList>

class Q3Action;
class SystemMacros;

// Keys of the actions by object name followed by ".primary" or ".secondary".
using KeyMap = QMap<QString, QKeySequence>;

// The action that first claimed each key sequence.
using KeyConflictMap = QMap<QKeySequence, Q3Action *>;

class Actions : public QObject
{
    Q_OBJECT

public:
    // Creates the IDE's application-wide commands as children of the main window.
    explicit Actions(QObject *mainWindow);

    // Whether the two crash-test commands are made ("-enable-crash-test"); set before the registry.
    static void setCrashTestEnabled(bool enabled);

    // EditSetArgument0 to EditSetArgument9.
    Q3Action *argumentActions[10] = {};
    // By operation code: the operation (0 to 8) plus 16 when recursive and 32 when immediate.
    Q3Action *sourceControlActions[57] = {};

    // The first action among the main window's children with the name; null when none has it.
    QObject *actionByName(const QString &name) const;
    // Emits activated() of the named action when it is enabled, straight to its receivers.
    void actionActivateByName(const QString &name) const;
    // The first enabled action with the accelerator gets activated(); false when there is none.
    bool actionActivateByAccel(const QKeySequence &key) const;
    // The first action with the accelerator, enabled or not; null when none.
    Q3Action *actionByAccel(const QKeySequence &key) const;

    // Writes the key scheme of every named action that has a key in the map. The old file stays
    // whole until the new one is complete; false when the file cannot be written.
    bool writeKeyScheme(const QString &path, const KeyMap &keys) const;
    // Fills the map from a key-scheme file, its conditions resolved for the running host as the
    // start-up load resolves them; a later item of a name replaces only the keys it holds. False, the
    // map untouched, when the file cannot be read or does not parse.
    static bool readKeyScheme(const QString &path, KeyMap &keys);
    // A key text of a key scheme in Qt's portable form; "Break", the key that Ctrl and Pause make on
    // PC keyboards and which Qt has no name for, is read as Pause.
    static QKeySequence keySequenceFromText(const QString &text);
    // The named actions (a Q3Action with an object name), in registry order.
    QList<Q3Action *> namedActions() const;
    // Empties the map, then enters every key a named action has; empty keys are left out.
    void collectKeyMap(KeyMap &keys) const;
    // Gives every named action the keys of the map; an action without entries loses its keys.
    void applyKeyMap(const KeyMap &keys) const;
    // The named actions whose primary (or, with `secondary`, alternate) key is the sequence, or,
    // not exact, clashes with it: one is a prefix of the other ("Ctrl+K" and "Ctrl+K, A").
    QList<Q3Action *> actionsUsingKey(const QKeySequence &sequence, bool exact, bool secondary) const;
    // Adds a line for every sequence of the map that clashes with this one; true when one did.
    static bool checkKeyConflict(KeyConflictMap &conflicts, const QKeySequence &sequence, Q3Action *action,
                                 QStringList &lines);
    // Every clash of the named actions' keys, one line each, reported against the first claimant.
    QString findKeyConflicts() const;
    static bool keysClash(const QKeySequence &a, const QKeySequence &b);

private:
    QObjectList candidates() const;
};
