#include "RequiredSlot.h"

#include <base/core/HException.h>

#include <QMetaObject>
#include <QObject>

QMetaMethod QTx::requireSlot(const char *signal, const QObject *receiver, const char *slot)
{
    if (!receiver || !slot)
        return QMetaMethod();
    // SLOT() and SIGNAL() put a code before the signature.
    const QByteArray method = QMetaObject::normalizedSignature(slot + 1);
    const int index = receiver->metaObject()->indexOfMethod(method);
    if (index < 0 || !QMetaObject::checkConnectArgs(signal, method))
        throw HException("cannot connect " + std::string(signal) + " to " + receiver->metaObject()->className() +
                         "::" + method.toStdString());
    return receiver->metaObject()->method(index);
}
