#include "SendMail.h"

#include "SmtpConnection.h"

#include <base/core/EmailAddress.h>
#include <base/core/HException.h>

#include <QDateTime>
#include <QLocale>

namespace {

const char Boundary[] = "----------xW29e707eVIO27LF7ZBB0aTU";

void expect(SmtpConnection &connection, int code, const char *failure, QStringList *lines = nullptr)
{
    QString line;
    if (connection.readReply(line, lines) != code)
        throw HException(std::string(failure) + line.toStdString());
}

void command(SmtpConnection &connection, const QString &text, int code, const char *failure)
{
    connection.sendLine(text);
    expect(connection, code, failure);
}

// A server refuses the whole message for one line longer than 998 bytes (a long description, a
// deep path), so longer lines are folded as the body's format=flowed reads them: after a space where
// the piece holds one, so that a reader joins the pieces back into the line; the line's own trailing
// spaces go, as format=flowed asks. The limit leaves room for a doubled dot.
QStringList foldedLine(QString line)
{
    const int limit = 996;
    QStringList pieces;
    while (line.toUtf8().size() > limit) {
        int fits = 0, bytes = 0;
        while (fits < line.size()) {
            const int width = line.at(fits).isHighSurrogate() && fits + 1 < line.size() ? 2 : 1;
            const int size = line.mid(fits, width).toUtf8().size();
            if (bytes + size > limit)
                break;
            bytes += size;
            fits += width;
        }
        const int space = line.lastIndexOf(QLatin1Char(' '), fits - 1);
        const int cut = space > 0 ? space + 1 : fits;
        pieces << line.left(cut);
        line.remove(0, cut);
    }
    // The line's end: a space there would make a flowed reader join the next line to it.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    pieces << line;
    return pieces;
}

// Every "\n" ends a line; a leading "." is doubled so that no line ends the message early.
void sendBody(SmtpConnection &connection, const QString &body)
{
    for (const QString &line : body.split(QLatin1Char('\n')))
        for (const QString &piece : foldedLine(line))
            connection.sendLine(piece.startsWith(QLatin1Char('.')) ? QLatin1Char('.') + piece : piece);
}

void sendPlainHeaders(SmtpConnection &connection)
{
    connection.sendLine(QStringLiteral("Content-Type: text/plain; charset=UTF-8; format=flowed"));
    connection.sendLine(QStringLiteral("Content-Transfer-Encoding: 8bit"));
}

void sendHtmlHeaders(SmtpConnection &connection)
{
    connection.sendLine(QStringLiteral("Content-Type: text/html; charset=UTF-8"));
    connection.sendLine(QStringLiteral("Content-Transfer-Encoding: 8bit"));
}

// EHLO first, to learn whether the server offers STARTTLS; a server that knows only HELO gets HELO.
void greet(SmtpConnection &connection, const QString &domain, const QString &caCertificatesFile)
{
    connection.sendLine(QStringLiteral("EHLO ") + domain);
    QStringList lines;
    QString line;
    if (connection.readReply(line, &lines) != 250) {
        command(connection, QStringLiteral("HELO ") + domain, 250, "unexpected HELO response: ");
        return;
    }
    bool offersTls = false;
    for (const QString &extension : lines)
        offersTls |= extension.mid(4).trimmed().compare(QLatin1String("STARTTLS"), Qt::CaseInsensitive) == 0;
    if (!offersTls)
        return;
    command(connection, QStringLiteral("STARTTLS"), 220, "unexpected STARTTLS response: ");
    connection.startTls(caCertificatesFile);
    command(connection, QStringLiteral("EHLO ") + domain, 250, "unexpected HELO response: ");
}

} // namespace

QString mailDateText(const QDateTime &utc)
{
    return QLocale::c().toString(utc.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss +0000"));
}

bool sendMail(const QString &server, const QString &greetingDomain, const QString &sender,
              const QStringList &recipients, const QStringList &copies, const QStringList &blindCopies,
              const QString &subject, const QString &plainBody, const QString &htmlBody, const QString &userAgent,
              int port, int timeoutSeconds, const QString &caCertificatesFile)
{
    SmtpConnection connection(server, port, timeoutSeconds);
    expect(connection, 220, "unexpected response: ");
    greet(connection, greetingDomain, caCertificatesFile);
    command(connection, QStringLiteral("MAIL FROM:<%1>").arg(EmailAddress(sender).toString(1)), 250,
            "unexpected MAIL FROM response: ");
    for (const QString &entry : recipients + copies + blindCopies)
        if (!entry.isEmpty())
            command(connection, QStringLiteral("RCPT TO:<%1>").arg(EmailAddress(entry).toString(1)), 250,
                    "unexpected RCPT TO response: ");
    command(connection, QStringLiteral("DATA"), 354, "unexpected DATA response: ");

    connection.sendLine(QStringLiteral("From: ") + sender);
    connection.sendLine(QStringLiteral("Subject: ") + subject);
    connection.sendLine(QStringLiteral("Date: ") + mailDateText(QDateTime::currentDateTimeUtc()));
    for (const QString &entry : recipients)
        connection.sendLine(QStringLiteral("To: ") + entry);
    for (const QString &entry : copies)
        connection.sendLine(QStringLiteral("Cc: ") + entry);
    connection.sendLine(QStringLiteral("User-Agent: ") + userAgent);

    const QString boundary = QString::fromLatin1(Boundary);
    if (!htmlBody.isEmpty() && !plainBody.isEmpty()) {
        connection.sendLine(QStringLiteral("Content-Type: multipart/alternative; boundary=\"%1\"").arg(boundary));
        connection.sendLine(QString());
        connection.sendLine(QStringLiteral("--") + boundary);
        sendPlainHeaders(connection);
        connection.sendLine(QString());
        sendBody(connection, plainBody);
        connection.sendLine(QString());
        connection.sendLine(QStringLiteral("--") + boundary);
        sendHtmlHeaders(connection);
        connection.sendLine(QString());
        sendBody(connection, htmlBody);
        connection.sendLine(QString());
        connection.sendLine(QStringLiteral("--") + boundary + QStringLiteral("--"));
    } else if (!htmlBody.isEmpty()) {
        sendHtmlHeaders(connection);
        connection.sendLine(QString());
        sendBody(connection, htmlBody);
    } else {
        sendPlainHeaders(connection);
        connection.sendLine(QString());
        sendBody(connection, plainBody);
    }
    command(connection, QStringLiteral("."), 250, "unexpected close response: ");
    return true;
}
