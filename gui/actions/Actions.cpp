/*
 * Finds the actions among the main window's children, fires them by name or key, and moves their
 * keys between the live actions, a key map and a key-scheme file. Nothing is cached: each lookup
 * walks the children again. collectKeyMap() fills a map from the actions and readKeyScheme() from
 * a file; applyKeyMap() and writeKeyScheme() use it up in the other direction. The clash tests
 * rest on keysClash(), which treats a prefix as a clash.
 */
#include "Actions.h"

#include "ButtonAction.h"
#include "GUIBuilder.h"

#include <base/xml/XmlPP.h>
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3Signal.h>
#include <gui/shell/ApplicationActions.h>
#include <base/core/ProductInformation.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

Actions::Actions(QObject *mainWindow) : QObject(mainWindow)
{
    createApplicationActions(*this, mainWindow);
}

QObjectList Actions::candidates() const
{
    // The list is returned by value, so a loop over it keeps its own snapshot while receivers add
    // or remove children. Without a parent it is empty and every search finds nothing.
    return parent() ? parent()->children() : QObjectList();
}

// Reaches the action's receivers without its own activate(), so no focus routing takes place.
static void emitActivated(Q3Action *action)
{
    // A signal connected to a signal: activating the relay makes the action itself emit
    // activated(), and the connection ends with the local relay.
    Q3Signal relay;
    relay.connect(action, SIGNAL(activated()));
    relay.activate();
}

QObject *Actions::actionByName(const QString &name) const
{
    for (QObject *child : candidates()) {
        // The meta-object test also accepts classes derived from Q3Action. Groups are searched in
        // place, so a member of an earlier group wins over a later child of the same name.
        if (child->objectName() == name && child->qt_metacast("Q3Action"))
            return child;
        // The members of an action group (the outline's views, the browser's text sizes) are its children.
        if (child->qt_metacast("Q3ActionGroup"))
            for (QObject *member : child->children())
                if (member->objectName() == name && member->qt_metacast("Q3Action"))
                    return member;
    }
    return nullptr;
}

void Actions::actionActivateByName(const QString &name) const
{
    auto *action = static_cast<Q3Action *>(actionByName(name));
    if (action && action->isEnabled())
        emitActivated(action);
}

bool Actions::actionActivateByAccel(const QKeySequence &key) const
{
    for (QObject *child : candidates()) {
        auto *action = qobject_cast<Q3Action *>(child);
        // A disabled action does not end the search, so actions may share a key as long as one is
        // enabled at a time. Members of action groups are not looked at here.
        if (action && action->isEnabled() && action->accel() == key) {
            emitActivated(action);
            return true;
        }
    }
    return false;
}

Q3Action *Actions::actionByAccel(const QKeySequence &key) const
{
    for (QObject *child : candidates())
        if (child->qt_metacast("Q3Action") && static_cast<Q3Action *>(child)->accel() == key)
            return static_cast<Q3Action *>(child);
    return nullptr;
}

static const QString primarySuffix = QStringLiteral(".primary");
static const QString secondarySuffix = QStringLiteral(".secondary");

bool Actions::writeKeyScheme(const QString &path, const KeyMap &keys) const
{
    QStringList lines;
    for (QObject *child : candidates()) {
        const QString name = child->objectName();
        if (name.isEmpty() || !child->qt_metacast("Q3Action"))
            continue;
        const QKeySequence primary = keys.value(name + primarySuffix);
        const QKeySequence secondary = keys.value(name + secondarySuffix);
        if (primary.isEmpty() && secondary.isEmpty())
            continue;
        QString line = QStringLiteral("    <item name=\"") + name + QStringLiteral("\">");
        if (!primary.isEmpty())
            line += QStringLiteral("<key>") + primary.toString(QKeySequence::PortableText) + QStringLiteral("</key>");
        if (!secondary.isEmpty())
            line += QStringLiteral("<alt>") + secondary.toString(QKeySequence::PortableText) + QStringLiteral("</alt>");
        lines << line + QStringLiteral("</item>");
    }
    // Sorting comes before the frame is added, so only item lines are ordered and the file does
    // not depend on creation order. The opening lines are then prepended, last one first.
    std::sort(lines.begin(), lines.end());
    lines.prepend(QStringLiteral("  <keyscheme name=\"Default\">"));
    lines.prepend(QStringLiteral("<keyboard>"));
    lines.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    lines << QStringLiteral("  </keyscheme>") << QStringLiteral("</keyboard>");
    // Not a checked file: the user never chose this file, so there is nothing to ask before replacing it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // The result of the write is not tested here because commit() fails after any write error and
    // then leaves the old file in place.
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    return file.commit();
}

// The first element of the tag at any depth below the element.
static QDomElement firstBelow(const QDomElement &element, const QString &tag)
{
    // Without a match item(0) is a null node and the result a null element, which readKeyScheme()
    // tests for.
    return element.elementsByTagName(tag).item(0).toElement();
}

QKeySequence Actions::keySequenceFromText(const QString &text)
{
    // Matches whole words in any letter case: "Ctrl+break" becomes "Ctrl+Pause".
    static const QRegularExpression breakKey(QStringLiteral("\\bBreak\\b"), QRegularExpression::CaseInsensitiveOption);
    return QKeySequence::fromString(QString(text).replace(breakKey, QStringLiteral("Pause")), QKeySequence::PortableText);
}

bool Actions::readKeyScheme(const QString &path, KeyMap &keys)
{
    XmlPP preprocessor(GUIBuilder::macros());
    const QString definitions = QStringLiteral("CORVEL_NAME=") + QString::fromUtf8(corvelName());
    if (!preprocessor.loadPreprocessedXML(path, definitions, false, nullptr, nullptr, nullptr))
        return false;
    const QDomNodeList items = preprocessor.document.elementsByTagName(QStringLiteral("item"));
    for (int i = 0; i < items.count(); ++i) {
        const QDomElement item = items.at(i).toElement();
        const QString name = item.attribute(QStringLiteral("name"));
        if (name.isEmpty())
            continue;
        const QDomElement key = firstBelow(item, QStringLiteral("key"));
        const QDomElement alt = firstBelow(item, QStringLiteral("alt"));
        // A missing element leaves the key of an earlier item alone, while an empty one enters an
        // empty sequence over it, which applyKeyMap() takes as no key.
        if (!key.isNull())
            keys.insert(name + primarySuffix, keySequenceFromText(key.text()));
        if (!alt.isNull())
            keys.insert(name + secondarySuffix, keySequenceFromText(alt.text()));
    }
    return true;
}

QList<Q3Action *> Actions::namedActions() const
{
    QList<Q3Action *> named;
    for (QObject *child : candidates())
        if (auto *action = qobject_cast<Q3Action *>(child); action && !action->objectName().isEmpty())
            named << action;
    return named;
}

static QKeySequence alternateKeyOf(Q3Action *action)
{
    auto *withAlternate = qobject_cast<ButtonAction *>(action);
    return withAlternate ? withAlternate->alternateKey() : QKeySequence();
}

void Actions::collectKeyMap(KeyMap &keys) const
{
    keys.clear();
    for (Q3Action *action : namedActions()) {
        if (!action->accel().isEmpty())
            keys.insert(action->objectName() + primarySuffix, action->accel());
        if (const QKeySequence alternate = alternateKeyOf(action); !alternate.isEmpty())
            keys.insert(action->objectName() + secondarySuffix, alternate);
    }
}

bool Actions::keysClash(const QKeySequence &a, const QKeySequence &b)
{
    // Only the common length is compared: "Ctrl+K" and "Ctrl+K, A" agree in their one shared place
    // and clash, while "Ctrl+K, A" and "Ctrl+K, B" differ in the second and do not. An empty
    // sequence would be a prefix of everything, hence the early false.
    const int shorter = qMin(a.count(), b.count());
    if (shorter == 0)
        return false;
    for (int i = 0; i < shorter; ++i)
        if (a[uint(i)] != b[uint(i)])
            return false;
    return true;
}

QList<Q3Action *> Actions::actionsUsingKey(const QKeySequence &sequence, bool exact, bool secondary) const
{
    QList<Q3Action *> found;
    for (Q3Action *action : namedActions()) {
        const QKeySequence key = secondary ? alternateKeyOf(action) : action->accel();
        // Actions without the key in question are skipped first; otherwise an exact search for an
        // empty sequence would list them all.
        if (!key.isEmpty() && (exact ? key == sequence : keysClash(key, sequence)))
            found << action;
    }
    return found;
}

bool Actions::checkKeyConflict(KeyConflictMap &conflicts, const QKeySequence &sequence, Q3Action *action,
                               QStringList &lines)
{
    bool clashed = false;
    // The loop runs on after the first clash, as "Ctrl+K" can collide with both "Ctrl+K, A" and
    // "Ctrl+K, B". The map is only read; entering the sequence is up to the caller.
    for (auto claimed = conflicts.cbegin(); claimed != conflicts.cend(); ++claimed) {
        if (!keysClash(sequence, claimed.key()))
            continue;
        const QString mine = sequence.toString(QKeySequence::PortableText);
        const QString theirs = claimed.key().toString(QKeySequence::PortableText);
        lines << action->objectName() + QStringLiteral(" conflicts with ") + claimed.value()->objectName() +
                     QStringLiteral(" (") + (mine == theirs ? mine : mine + QStringLiteral(" and ") + theirs) +
                     QStringLiteral(")");
        clashed = true;
    }
    return clashed;
}

QString Actions::findKeyConflicts() const
{
    KeyConflictMap conflicts;
    QStringList lines;
    // A clashing key is not entered, so the claimed keys never clash among themselves. With A, B
    // and C all on "Ctrl+K" there are two lines, B against A and C against A. An action's
    // alternate key is also tested against its own accelerator.
    for (Q3Action *action : namedActions())
        for (const QKeySequence &key : {action->accel(), alternateKeyOf(action)})
            if (!key.isEmpty() && !checkKeyConflict(conflicts, key, action, lines))
                conflicts.insert(key, action);
    return lines.join(QLatin1Char('\n'));
}

void Actions::applyKeyMap(const KeyMap &keys) const
{
    // The actions are gathered first: a changed key replaces shortcut objects among the same children.
    for (Q3Action *action : namedActions()) {
        const QKeySequence primary = keys.value(action->objectName() + primarySuffix);
        if (action->accel() != primary)
            action->setAccel(primary);
        auto *withAlternate = qobject_cast<ButtonAction *>(action);
        const QKeySequence secondary = keys.value(action->objectName() + secondarySuffix);
        if (withAlternate && withAlternate->alternateKey() != secondary)
            withAlternate->setShortcut(secondary);
    }
}
