#pragma once
// What every failure inside the Forth engine throws: a throw code and, where the code alone does
// not say enough, a message; the console shows them through `text`.
#include <QString>
#include <QtGlobal>

class ForthException
{
public:
    // The throw codes the engine raises by name.
    enum Code : qint64 {
        Abort = -1,
        StackUnderflow = -3,
        StackOverflow = -4,
        ReturnStackOverflow = -5,
        DictionaryOverflow = -8,
        InvalidAddress = -9,
        DivideByZero = -10,
        UndefinedWord = -13,
        CompileOnly = -14,
        ControlMismatch = -22,
        InvalidArgument = -24,
        UserInterrupt = -28,
        Obsolescent = -30,
        UnexpectedEof = -39,
        SearchOrderOverflow = -49,
        SearchOrderUnderflow = -50,
        NoCurrentDefinition = -256,
        HostExecution = -265,
        InvalidWordList = -266,
        Unimplemented = -267,
        NoStoreMethod = -268,
        OutOfContext = -269,
        SealedDefinition = -270,
    };

    ForthException(qint64 code, const QString &message = QString()) : code(code), message(message) {}

    // The shown form: the code's text, then ": " and the message when there is one.
    static QString text(qint64 code, const QString &message);
    QString text() const { return text(code, message); }

    qint64 code;
    QString message;
};
