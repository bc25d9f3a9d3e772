#include "EmailAddress.h"

#include <QRegularExpression>
#include <QStringList>

EmailAddress::EmailAddress(const QString &text)
{
    if (text.contains(QLatin1Char('<'))) {
        static const QRegularExpression pattern(QStringLiteral("(.*?)<(.*?)>"));
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch()) {
            name = match.captured(1).simplified().remove(QLatin1Char('"'));
            mailbox = match.captured(2).simplified().toLower();
        }
        return;
    }
    for (const QString &part : text.toLower().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!part.startsWith(QLatin1Char('/'))) {
            mailbox = part;
            return;
        }
}

QString EmailAddress::toString(int form) const
{
    switch (form) {
    case 0:
        return name;
    case 1:
        return mailbox.toLower();
    default:
        return name.isEmpty() ? mailbox.toLower() : QStringLiteral("%1 <%2>").arg(name, mailbox.toLower());
    }
}
