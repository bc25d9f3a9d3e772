#pragma once
// Web addresses made from user text: every piece percent-encoded, so that no text can add
// parameters, fragments or recipients to the address.
#include <QString>

namespace WebAddresses {

// "mailto:" with the address, then "?subject=" and "&body=" with the texts.
QString mailto(const QString &address, const QString &subject, const QString &body);
// The pattern with each "%1" replaced by the encoded search text.
QString search(const QString &pattern, const QString &text);

} // namespace WebAddresses
