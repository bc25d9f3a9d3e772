#pragma once
// Delivers one message to a mail server in one blocking call: the SMTP dialogue and a small MIME
// message of plain text, HTML or both. True when the server accepted it; throws HException otherwise.
#include <QString>
#include <QDateTime>
#include <QStringList>

// The connection switches to TLS whenever the server offers STARTTLS; the server's certificate is
// checked against the system's authorities, or against those in caCertificatesFile when given.
bool sendMail(const QString &server, const QString &greetingDomain, const QString &sender,
              const QStringList &recipients, const QStringList &copies, const QStringList &blindCopies,
              const QString &subject, const QString &plainBody, const QString &htmlBody, const QString &userAgent,
              int port, int timeoutSeconds, const QString &caCertificatesFile = QString());

// The message date as mail headers write it, always in UTC and English.
QString mailDateText(const QDateTime &utc);
