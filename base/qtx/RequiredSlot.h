#pragma once
// A requester's slot named as text (SLOT()) is only found when the signal fires: a wrong name would
// leave the requester waiting for news forever, so the name is checked before anything starts.
#include <QMetaMethod>

class QObject;

namespace QTx {
// The receiver's method `slot` that `signal` (a normalised signature without SIGNAL()'s code) can
// reach; throws HException when it has none. An invalid method without a receiver or a slot.
QMetaMethod requireSlot(const char *signal, const QObject *receiver, const char *slot);
} // namespace QTx
