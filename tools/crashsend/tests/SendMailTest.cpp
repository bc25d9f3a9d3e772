/*
 * Checks sendMail against scripted servers and a sink that keeps what it accepts, each a MailPeer
 * on a free loopback port. sendTo fills in the arguments that stay the same, and failureOf turns a
 * thrown HException into its text for comparison. Tests of a delivery wait for the stored message
 * before they read envelope or content; tests of a failure read the log of a scripted peer or the
 * exception's message.
 */
#include "MailPeer.h"

#include <mail/SendMail.h>

#include <base/core/HException.h>

#include <QDateTime>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// An empty ca names no authority, so a peer with a self-signed certificate is refused unless the
// caller passes that certificate.
bool sendTo(int port, const QString &sender, const QStringList &to, const QStringList &cc, const QStringList &bcc,
            const QString &plain, const QString &html, const QString &ca = QString())
{
    return sendMail(QStringLiteral("127.0.0.1"), QStringLiteral("test.example"), sender, to, cc, bcc,
                    QStringLiteral("Subject line"), plain, html, QStringLiteral("Agent 1"), port, 10, ca);
}

// Only an HException is turned into text; another exception would leave the function. "no failure"
// stands for a send that did not throw, whatever it returned. Some tests ignore the result and
// call this just to run the dialogue.
std::string failureOf(std::unique_ptr<MailPeer> &peer)
{
    try {
        sendTo(peer->port, "a@b.c", {"d@e.f"}, {}, {}, "body", QString());
    } catch (const HException &e) {
        return e.message;
    }
    return "no failure";
}

// A line's trailing spaces go: a flowed reader would join the next line to it.
TEST(SendMail, DeliversToASinkWithEnvelopeHeadersAndEscapedDots)
{
    auto peer = MailPeer::sink();
    ASSERT_TRUE(peer->started());
    // The empty second recipient leaves an empty "To:" header but no envelope line. The lone "."
    // has to be escaped on the way, because it would otherwise end the message in SMTP.
    ASSERT_TRUE(sendTo(peer->port, QStringLiteral("\"Crash  Reporter\" <No-Reply@Example.COM>"),
                       {QStringLiteral("one@example.com"), QString()}, {QStringLiteral("Two <two@example.com>")},
                       {QStringLiteral("hidden@example.com")}, QStringLiteral("first  \n.\n..two\nlast"), QString()));
    ASSERT_TRUE(peer->waitForMessage());
    // The envelope has the sender's bare address in lower case, while the header below keeps it as
    // written. The hidden recipient appears here and must not appear in the message.
    EXPECT_EQ(peer->envelope(), "no-reply@example.com\none@example.com\ntwo@example.com\nhidden@example.com\nplain\n");
    const QByteArray message = peer->message();
    EXPECT_TRUE(message.startsWith("From: \"Crash  Reporter\" <No-Reply@Example.COM>\r\nSubject: Subject line\r\nDate: "))
        << message.toStdString();
    EXPECT_TRUE(message.contains("\r\nTo: one@example.com\r\nTo: \r\nCc: Two <two@example.com>\r\nUser-Agent: Agent 1\r\n"
                                 "Content-Type: text/plain; charset=UTF-8; format=flowed\r\n"
                                 "Content-Transfer-Encoding: 8bit\r\n\r\nfirst\r\n.\r\n..two\r\nlast\r\n"))
        << message.toStdString();
    EXPECT_FALSE(message.contains("hidden"));
    EXPECT_FALSE(message.contains("MIME-Version"));
}

TEST(SendMail, BothBodiesMakeAMultipartMessage)
{
    auto peer = MailPeer::sink();
    ASSERT_TRUE(peer->started());
    ASSERT_TRUE(sendTo(peer->port, "a@b.c", {"d@e.f"}, {}, {}, "plain", "<p>html</p>"));
    ASSERT_TRUE(peer->waitForMessage());
    // The boundary does not vary between messages, so the whole ending can be compared, down to
    // the closing boundary with its two extra hyphens.
    const QByteArray boundary = "----------xW29e707eVIO27LF7ZBB0aTU";
    EXPECT_TRUE(peer->message().endsWith("Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n\r\n--"
                                        + boundary + "\r\nContent-Type: text/plain; charset=UTF-8; format=flowed\r\n"
                                        "Content-Transfer-Encoding: 8bit\r\n\r\nplain\r\n\r\n--" + boundary
                                        + "\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: "
                                        "8bit\r\n\r\n<p>html</p>\r\n\r\n--" + boundary + "--\r\n"))
        << peer->message().toStdString();
}

TEST(SendMail, EveryUnexpectedReplyEndsTheDialogueWithItsMessage)
{
    struct Case
    {
        QStringList replies;
        std::string failure;
    };
    // Each script is right up to the step under test. A refused EHLO is no failure yet: after "502
    // no" the client tries HELO, and the 421 to that is what gets reported. A hyphen after the
    // code announces another line, so the last case sends 150 lines without a final one, and the
    // client must give up.
    const Case cases[] = {
        {{"554 go away"}, "unexpected response: 554 go away"},
        {{"220 hi", "502 no", "421 nope"}, "unexpected HELO response: 421 nope"},
        {{"220 hi", "250 ok", "550 who"}, "unexpected MAIL FROM response: 550 who"},
        {{"220 hi", "250 ok", "250 ok", "550 no such user"}, "unexpected RCPT TO response: 550 no such user"},
        {{"220 hi", "250 ok", "250 ok", "250 ok", "503 later"}, "unexpected DATA response: 503 later"},
        {{QString("220-more\r\n").repeated(149) + "220-more"}, "reply from 127.0.0.1 does not end"},
    };
    for (const Case &c : cases) {
        auto peer = MailPeer::script(c.replies);
        ASSERT_TRUE(peer->started());
        EXPECT_EQ(failureOf(peer), c.failure);
    }
}

TEST(SendMail, GreetsWithHeloWhenTheServerRefusesEhloAndSendsNothingAfterAFailure)
{
    // The greeting itself is a refusal, so the client must leave without a single command.
    auto peer = MailPeer::script({"554 busy"});
    ASSERT_TRUE(peer->started());
    failureOf(peer);
    EXPECT_EQ(peer->received(), "");

    auto old = MailPeer::script({"220 hi", "500 what", "250 ok", "550 who"});
    ASSERT_TRUE(old->started());
    failureOf(old);
    // The log ends with MAIL FROM: after the 550 reply no further command follows.
    EXPECT_EQ(old->received(), "EHLO test.example\r\nHELO test.example\r\nMAIL FROM:<a@b.c>\r\n");
}

TEST(SendMail, AConnectionDroppedDuringTheMessageIsAFailure)
{
    // Four good replies bring the client as far as DATA, so the break comes once the message is
    // under way.
    auto peer = MailPeer::script({"220 hi", "250 ok", "250 ok", "250 ok", "DATA"});
    ASSERT_TRUE(peer->started());
    // Whether the client is still writing the message or already waits for the reply when the
    // server drops it is the scheduler's choice: the write or the read fails.
    const std::string failure = failureOf(peer);
    EXPECT_TRUE(failure.find("closed") != std::string::npos || failure == "HSocketLink write error") << failure;
}

TEST(SendMail, NobodyListeningFailsToConnect)
{
    // The port was free a moment ago and no peer is started on it, so the connection is refused.
    const int port = freeLocalPort();
    try {
        sendMail("127.0.0.1", "test.example", "a@b.c", {"d@e.f"}, {}, {}, "s", "x", QString(), "Agent", port, 1);
        // Reached only when sendMail does not throw.
        FAIL() << "sent to nobody";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "unable to connect to 127.0.0.1:" + std::to_string(port));
    }
}

TEST(SendMail, SwitchesToTlsWhenOfferedAndChecksTheCertificate)
{
    QTemporaryDir keys;
    const QString cert = keys.filePath("cert.pem"), key = keys.filePath("key.pem");
    ASSERT_TRUE(MailPeer::makeCertificate(cert, key));
    // With a certificate and key the sink insists on STARTTLS, so a client that stayed in plain
    // text could not deliver.
    auto peer = MailPeer::sink(cert, key);
    ASSERT_TRUE(peer->started());
    // An authority the client does not trust: nothing is sent.
    EXPECT_THROW(sendTo(peer->port, "a@b.c", {"d@e.f"}, {}, {}, "secret", QString()), HException);
    // The same peer serves both attempts. Only the authority differs, so the certificate check is
    // what decides between them.
    ASSERT_TRUE(sendTo(peer->port, "a@b.c", {"d@e.f"}, {}, {}, "secret", QString(), cert));
    ASSERT_TRUE(peer->waitForMessage());
    EXPECT_TRUE(peer->envelope().endsWith("tls\n"));
    EXPECT_TRUE(peer->message().contains("secret"));
}

// A line longer than a server takes is folded after a space, so that a flowed reader has it back
// whole, or, without a space, cut where it must be; over plain text and after STARTTLS alike.
TEST(SendMail, LongLinesAreFoldedSoThatTheServerTakesTheMessageWhole)
{
    QTemporaryDir keys;
    const QString cert = keys.filePath("cert.pem"), key = keys.filePath("key.pem");
    ASSERT_TRUE(MailPeer::makeCertificate(cert, key));
    // 60 times 41 characters and "end" give 2463 bytes with spaces to fold at. The second line has
    // none and needs two bytes for each character in UTF-8, 2400 in all, so a cut must also not
    // split a character.
    const QString words = QStringLiteral("Opened the example, pressed F5 and then. ").repeated(60) + "end";
    const QString unspaced = QString(QChar(0xe9)).repeated(1200);
    const QString body = words + "\n" + unspaced + "\nlast";
    for (const bool tls : {false, true}) {
        auto peer = tls ? MailPeer::sink(cert, key) : MailPeer::sink();
        ASSERT_TRUE(peer->started());
        ASSERT_TRUE(sendTo(peer->port, "a@b.c", {"d@e.f"}, {}, {}, body, QString(), cert)) << tls;
        ASSERT_TRUE(peer->waitForMessage());
        EXPECT_EQ(peer->envelope().endsWith("tls\n"), tls);
        const QByteArray message = peer->message();
        // Splitting at "\n" leaves the "\r" on each line: 998 bytes of text and that one make 999.
        for (const QByteArray &line : message.split('\n'))
            EXPECT_LE(line.size(), 999) << tls;
        const QByteArray received = MailPeer::unflowed(message.mid(message.indexOf("\r\n\r\n") + 4));
        // The folds in words vanish when read as flowed text, but the cuts stay as line breaks:
        // 498 characters (996 bytes), another 498, and the remaining 204 of the 1200.
        EXPECT_EQ(received, (words + "\n" + unspaced.left(498) + "\n" + unspaced.mid(498, 498) + "\n"
                             + unspaced.mid(996) + "\nlast\n").toUtf8())
            << tls;
    }
}

// Day and hour are padded to two digits, and UTC is written as "+0000".
TEST(SendMail, DateHeaderIsEnglishUtc)
{
    EXPECT_EQ(mailDateText(QDateTime(QDate(2026, 1, 4), QTime(9, 5, 7), Qt::UTC)), "Sun, 04 Jan 2026 09:05:07 +0000");
}

} // namespace
