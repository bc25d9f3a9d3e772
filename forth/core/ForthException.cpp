/*
 * Turns a throw code and its optional message into the line shown to the user. Known codes are
 * looked up in a fixed table, and a code without an entry is shown by its number. The abort codes
 * -1 and -2 are settled before the lookup, so the table needs no entries for them.
 */
#include "ForthException.h"

#include <QHash>

namespace {

const QHash<qint64, QString> &codeTexts()
{
    // Built on the first call and kept for the rest of the run, so handing out a reference to it
    // is sound.
    static const QHash<qint64, QString> texts{
        {-3, QStringLiteral("stack underflow")},
        {-4, QStringLiteral("stack overflow")},
        {-5, QStringLiteral("return stack overflow")},
        {-6, QStringLiteral("return stack underflow")},
        {-7, QStringLiteral("loop stack overflow")},
        {-9, QStringLiteral("invalid address")},
        {-10, QStringLiteral("divide by zero")},
        {-12, QStringLiteral("argument type mismatch")},
        {-13, QStringLiteral("undefined word")},
        {-14, QStringLiteral("interpreting a compile-only word")},
        {-17, QStringLiteral("string buffer overflow")},
        {-20, QStringLiteral("write error")},
        {-21, QStringLiteral("unsupported operation")},
        {-22, QStringLiteral("control structure mismatch")},
        {-23, QStringLiteral("misaligned address")},
        {-24, QStringLiteral("invalid argument")},
        {-25, QStringLiteral("return stack imbalance")},
        {-26, QStringLiteral("loop parameters unavailable")},
        {-27, QStringLiteral("invalid recursion")},
        {-28, QStringLiteral("user interrupt")},
        {-30, QStringLiteral("olsolescent feature")},
        {-31, QStringLiteral(">BODY error")},
        {-36, QStringLiteral("invalid file position")},
        {-37, QStringLiteral("file I/O exception")},
        {-38, QStringLiteral("non-existent file")},
        {-39, QStringLiteral("unexpected EOF")},
        {-49, QStringLiteral("search order overflow")},
        {-50, QStringLiteral("search order underflow")},
        {-53, QStringLiteral("exception stack overflow")},
        {-57, QStringLiteral("receive/transmit exception")},
        {-256, QStringLiteral("no current definition")},
        {-257, QStringLiteral("LEAVE not in DO")},
        {-264, QStringLiteral("no DO loop")},
        {-265, QStringLiteral("host execution of this word not supported")},
        {-266, QStringLiteral("invalid wordlist")},
        {-267, QStringLiteral("unimplemented word")},
        {-268, QStringLiteral("no store method defined")},
        {-269, QStringLiteral("out of context")},
        {-270, QStringLiteral("sealed definition")},
    };
    return texts;
}

} // namespace

// Code -13 with message "foo" gives "undefined word: foo", and with an empty message just
// "undefined word". Code -1 without a message gives "abort thrown".
QString ForthException::text(qint64 code, const QString &message)
{
    // An abort's text is its message, so the message is not repeated after it.
    if (code == -1 || code == -2)
        return message.isEmpty() ? QStringLiteral("abort thrown") : message;
    // The fallback covers positive codes as well: 5 reads "5 THROW undefined". A message is still
    // added after it.
    const QString shown =
        codeTexts().value(code, QString::asprintf("%lld THROW undefined", static_cast<long long>(code)));
    return message.isEmpty() ? shown : shown + QStringLiteral(": ") + message;
}
