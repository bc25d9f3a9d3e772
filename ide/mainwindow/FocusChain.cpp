#include "FocusChain.h"

#include <editor/documents/Edit.h>
#include <gui/q3/Q3Action.h>

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

QObject *focusChainSlotOwner(const char *slot)
{
    const QByteArray signature = QMetaObject::normalizedSignature(slot);
    for (QObject *object = QApplication::focusWidget(); object; object = object->parent())
        if (object->metaObject()->indexOfSlot(signature.constData()) >= 0)
            return object;
    return nullptr;
}

void enableFromFocusChain(Q3Action *action, const char *slot, const char *property)
{
    if (!action)
        return;
    QObject *owner = focusChainSlotOwner(slot);
    bool enabled = owner != nullptr;
    if (owner && property && owner->metaObject()->indexOfProperty(property) >= 0)
        enabled = owner->property(property).toBool();
    action->setEnabled(enabled);
}

void enableForCommand(Q3Action *action, Edit *edit, int command, const char *slot, const char *property)
{
    if (!action)
        return;
    if (edit)
        action->setEnabled(edit->isCommandEnabled(command));
    else if (slot)
        enableFromFocusChain(action, slot, property);
    else
        action->setEnabled(false);
}
