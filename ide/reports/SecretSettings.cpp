#include "SecretSettings.h"

#include <QRegularExpression>

namespace SecretSettings {

bool isSecret(const QString &key, bool declaredSecret)
{
    // The last part of the key names the setting; "Keyboard" or "Key Bindings" are no keys.
    static const QRegularExpression secret(
        QStringLiteral("\\b(passwords?|passphrases?|passwd|tokens?|secrets?|credentials?|pin)\\b|"
                       "\\b(private|api|access|scrambling|license|secret) key\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return declaredSecret || secret.match(key.section(QLatin1Char('/'), -1)).hasMatch();
}

} // namespace SecretSettings
