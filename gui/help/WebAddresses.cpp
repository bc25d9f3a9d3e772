#include "WebAddresses.h"

#include <QUrl>

namespace WebAddresses {

namespace {
QString encoded(const QString &text, const QByteArray &keep = QByteArray())
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}
} // namespace

QString mailto(const QString &address, const QString &subject, const QString &body)
{
    // "@" stays readable; "?", "&", "," and "#" in the address are encoded like the rest.
    return QStringLiteral("mailto:") + encoded(address, "@") + QStringLiteral("?subject=") + encoded(subject)
           + QStringLiteral("&body=") + encoded(body);
}

QString search(const QString &pattern, const QString &text)
{
    return QString(pattern).replace(QLatin1String("%1"), encoded(text));
}

} // namespace WebAddresses
