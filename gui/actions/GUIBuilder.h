#pragma once
// The program-wide dictionary of named objects (actions, menus, combo boxes) through which the GUI
// definition, "action:" links and scripts find them, and the builder's small menu helpers.
#include <QString>

class QObject;
class QWidget;

class GUIBuilder
{
public:
    // Under the object's name up to its first ":"; a second object under one key hides the first.
    static void registerObject(QObject *object);
    static void registerObject(QObject *object, const QString &name);
    // The object registered last under the key; null when none was.
    static QObject *findObject(const QString &name);
    // The GUI definition's text for a key; empty when it has none.
    static QString lookupString(const QString &key);
    // A title row at the end of a popup menu; nothing for an empty text or any other widget.
    static void addMenuTitle(QWidget *menu, const QString &text);
};
