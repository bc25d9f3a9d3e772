#pragma once
// What the IDE's action classes share: menu-text templates with one argument, an alternate key in
// a class-wide accelerator, and the buttons they make in ribbon panels.
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>

class Q3Accel;
class Q3Action;
class QAbstractButton;
class QToolButton;
class QWidget;

// The template with its first placeholder replaced by a blank and the argument, or by nothing for an
// empty argument; a template without "%1" stays as it is.
QString expandMenuTextTemplate(const QString &menuTemplate, const QString &argument);

// A second key that activates an action besides its accelerator.
class AlternateKey
{
public:
    // Replaces the action's entry in the accelerator (created on first use in the window of the
    // action's parent) and connects it to the action's activate() slot.
    void assign(Q3Action *action, const QKeySequence &key, QPointer<Q3Accel> &accelerator);
    QKeySequence key() const { return sequence; }
    int item() const { return itemId; }

private:
    QKeySequence sequence;
    int itemId = 0;
};

// Ties the button to the action: destroyed(), clicked() and toggled(bool).
void connectActionButton(QAbstractButton *button, Q3Action *action);
// The 22 x 22 icon button of ribbon panels and menu bars, tool tip and text the action's text.
QToolButton *makeIconButton(Q3Action *action, QWidget *parent);
// Forgets a button or box that is being destroyed (only its QObject part is left to compare).
template <class Item> void forgetDestroyed(QList<Item *> &items, QObject *object)
{
    for (int i = items.size() - 1; i >= 0; --i)
        if (static_cast<QObject *>(items[i]) == object)
            items.removeAt(i);
}
