#pragma once
// The key bindings the IDE starts with: the installed default scheme with the user's saved scheme
// over it, read without ever writing either file, and the keys that two actions share.
#include <gui/actions/Actions.h>

#include <QStringList>

class GUIStringTable;
class QWidget;
class SystemMacros;

class KeyboardScheme
{
public:
    struct Loaded {
        KeyMap keys;
        // The installed scheme alone: what an action missing from the user's scheme keeps.
        KeyMap defaults;
        // What the user is told: an unreadable file (the defaults stand in) and shared keys.
        QStringList problems;
    };

    // A missing user file is no problem; a damaged one is reported and left as it is.
    static Loaded load(const QString &userFile, const QString &installedFile, SystemMacros *macros = nullptr);
    // Tells the user at start-up what load() found, titled with the product caption; nothing to say, no box.
    static void reportProblems(const QStringList &problems, const QString &productCaption, QWidget *parent = nullptr);
    // The user's items replace both keys of their actions; the others keep their defaults.
    static KeyMap overlay(const KeyMap &defaults, const KeyMap &user);
    // Enters the keys as the entries the actions read their keys from when they are made.
    static void enterInto(GUIStringTable &table, const KeyMap &keys);
    // One message per key sequence bound to more than one action, in key order.
    static QStringList conflicts(const KeyMap &keys);
};
