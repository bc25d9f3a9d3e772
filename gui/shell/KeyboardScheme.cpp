/*
 * Builds the key map the IDE starts with from two scheme files and looks for keys that are shared.
 * load() reads both files, overlay() merges them and conflicts() checks the result; problems are
 * gathered as text on the way, for reportProblems() to show in one box. The map's entries are
 * named by an action plus ".primary" or ".secondary", and enterInto() renames them for the string
 * table.
 */
#include "KeyboardScheme.h"

#include <settings/GUIStringTable.h>

#include <QFileInfo>
#include <QMessageBox>
#include <QSet>

static const QString primarySuffix = QStringLiteral(".primary");
static const QString secondarySuffix = QStringLiteral(".secondary");

// Cuts at the last dot, so dots inside the action's own name survive: "File.Open.primary" gives
// "File.Open". An entry without a dot comes back whole.
static QString actionOf(const QString &entry)
{
    return entry.left(entry.lastIndexOf(QLatin1Char('.')));
}

KeyboardScheme::Loaded KeyboardScheme::load(const QString &userFile, const QString &installedFile, SystemMacros *macros)
{
    Loaded loaded;
    QString why;
    if (!Actions::readKeyScheme(installedFile, loaded.defaults, macros, &why))
        loaded.problems << QStringLiteral("The default key scheme \"%1\" can't be found or isn't valid XML (%2). "
                                          "Only the built-in keys are used.")
                               .arg(installedFile, why);
    KeyMap user;
    if (QFileInfo::exists(userFile) && !Actions::readKeyScheme(userFile, user, macros, &why))
        loaded.problems << QStringLiteral("Your key scheme \"%1\" can't be read or isn't valid XML (%2). The default "
                                          "keys are used; the file is left as it is until you change a key.")
                               .arg(userFile, why);
    loaded.keys = overlay(loaded.defaults, user);
    // The merged map is checked, not each file, since a user's key can clash with the default key
    // of another action.
    loaded.problems << conflicts(loaded.keys);
    return loaded;
}

KeyMap KeyboardScheme::overlay(const KeyMap &defaults, const KeyMap &user)
{
    KeyMap keys = defaults;
    QSet<QString> named;
    for (auto entry = user.cbegin(); entry != user.cend(); ++entry)
        named.insert(actionOf(entry.key()));
    // Both entries are written for each named action, and value() gives an empty sequence for one
    // the user's map lacks. With the defaults Ctrl+C and Ctrl+Ins and only a primary F5 from the
    // user, the action ends with F5 and no secondary key.
    for (const QString &name : named) {
        keys.insert(name + primarySuffix, user.value(name + primarySuffix));
        keys.insert(name + secondarySuffix, user.value(name + secondarySuffix));
    }
    return keys;
}

void KeyboardScheme::enterInto(GUIStringTable &table, const KeyMap &keys)
{
    for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry) {
        // "Copy.primary" becomes "Copy.key"; an entry with another ending becomes ".alt".
        const bool primary = entry.key().endsWith(primarySuffix);
        table.insert(actionOf(entry.key()) + (primary ? QLatin1String(".key") : QLatin1String(".alt")),
                     entry.value().toString(QKeySequence::PortableText));
    }
}

static QString conflictText(const QKeySequence &key, const QStringList &actions)
{
    return QStringLiteral("%1 is bound to more than one command: %2.")
        .arg(key.toString(QKeySequence::NativeText), actions.join(QLatin1String(", ")));
}

QStringList KeyboardScheme::conflicts(const KeyMap &keys)
{
    QMap<QString, QStringList> byKey;
    QMap<QString, QKeySequence> sequences;
    for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry) {
        // Without this, all actions that have no key would be reported as sharing the empty one.
        if (entry.value().isEmpty())
            continue;
        const QString text = entry.value().toString(QKeySequence::PortableText);
        QStringList &actions = byKey[text];
        const QString action = actionOf(entry.key());
        // An action with the same key as primary and secondary is listed once, so it doesn't clash
        // with itself.
        if (!actions.contains(action))
            actions << action;
        sequences.insert(text, entry.value());
    }
    QStringList messages;
    for (auto shared = byKey.cbegin(); shared != byKey.cend(); ++shared)
        if (shared.value().size() > 1)
            messages << conflictText(sequences.value(shared.key()), shared.value());
    return messages;
}

void KeyboardScheme::reportProblems(const QStringList &problems, const QString &productCaption, QWidget *parent)
{
    if (!problems.isEmpty())
        QMessageBox::warning(parent, productCaption + QStringLiteral(" configuration error"),
                             problems.join(QStringLiteral("\n\n")));
}
