/*
 * Looks a slot or method up in the object's meta-object before connecting or calling it, and
 * answers false when it is absent.
 */
#include "OptionalSlots.h"

#include <QMetaMethod>

bool connectWhenPresent(QObject *sender, const char *signal, QObject *receiver, const char *slot)
{
    // SLOT() puts a code digit before the signature, so "1show(int)" is looked up as "show(int)".
    const QByteArray signature = QMetaObject::normalizedSignature(slot + 1);
    if (receiver->metaObject()->indexOfSlot(signature.constData()) < 0)
        return false;
    return QObject::connect(sender, signal, receiver, slot);
}

bool invokeWhenPresent(QObject *object, const char *method, QGenericArgument a0, QGenericArgument a1,
                       QGenericArgument a2)
{
    QByteArray signature = QByteArray(method) + '(';
    // An argument left at its default has no name and ends the list: "setText" with one QString
    // gives "setText(QString)".
    for (const QGenericArgument &argument : {a0, a1, a2}) {
        if (!argument.name())
            break;
        if (!signature.endsWith('('))
            signature += ',';
        signature += argument.name();
    }
    signature += ')';
    if (object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature.constData())) < 0)
        return false;
    return QMetaObject::invokeMethod(object, method, Qt::DirectConnection, a0, a1, a2);
}
