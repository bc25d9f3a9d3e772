#include "RequiredSlot.h"

#include <base/core/HException.h>

#include <QMetaObject>
#include <QObject>

void QTx::requireSlot(const char *signal, const QObject *receiver, const char *slot)
{
    if (!receiver || !slot)
        return;
    // SLOT() and SIGNAL() put a code before the signature.
    const QByteArray method = QMetaObject::normalizedSignature(slot + 1);
    if (receiver->metaObject()->indexOfMethod(method) < 0 || !QMetaObject::checkConnectArgs(signal, method))
        throw HException("cannot connect " + std::string(signal) + " to " + receiver->metaObject()->className() +
                         "::" + method.toStdString());
}
