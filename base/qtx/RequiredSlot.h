#pragma once
// A requester's slot named as text (SLOT()) is only found when the signal fires: a wrong name would
// leave the requester waiting for news forever, so the name is checked before anything starts.
class QObject;

namespace QTx {
// Throws HException when `receiver` has no method `slot` that `signal` (a normalised signature
// without SIGNAL()'s code) can reach; nothing to check without a receiver or a slot.
void requireSlot(const char *signal, const QObject *receiver, const char *slot);
} // namespace QTx
