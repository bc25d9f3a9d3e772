#pragma once
// Which settings hold secrets that a report copied out of the IDE must leave out: those declared
// secret, and those whose name says they hold a password, token, key or other credential.
#include <QString>

namespace SecretSettings {

bool isSecret(const QString &key, bool declaredSecret);

} // namespace SecretSettings
