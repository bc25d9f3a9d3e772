#pragma once
// What every failure inside the Forth engine throws: a throw code and, where the code alone does
// not say enough, a message; the console shows them through `text`.
#include <QString>
#include <QtGlobal>

class ForthException
{
public:
    // The throw codes the engine raises by name.
    enum Code : qint64 { StackUnderflow = -3, StackOverflow = -4, UndefinedWord = -13, InvalidArgument = -24 };

    ForthException(qint64 code, const QString &message = QString()) : code(code), message(message) {}

    // The shown form: the code's text, then ": " and the message when there is one.
    static QString text(qint64 code, const QString &message);
    QString text() const { return text(code, message); }

    qint64 code;
    QString message;
};
