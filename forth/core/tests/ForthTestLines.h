#pragma once
// Runs Forth lines on a fresh interpreter filled with the built-in words and shows the outcome as the
// tests compare it: the data stack in the ".s" form, the output, and the error text.
#include <forth/builtins/ForthBuiltins.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/core/GrellanMessageInterface.h>
#include <forth/core/PCFA.h>
#include <forth/dictionary/ForthWordList.h>
#include <forth/input/Source.h>

#include "ForthThrowCases.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <utility>

#include <QtPrinters.h>
#include <gtest/gtest.h>

// Collects what the interpreter writes; lines end in "\n".
struct ForthOutput : GrellanMessageInterface {
    QString text;
    QStringList warnings;
    void write(const QString &written) override { text += written; }
    void writeLine(const QString &written) override { text += written + QLatin1Char('\n'); }
    void warning(const ForthLocation &, const QString &written) override { warnings << written; }
};

// "<depth> cell cell ..." with the top last, as ".s" prints it.
inline QString stackText(const ForthStack &stack)
{
    QStringList cells{QStringLiteral("<%1>").arg(stack.depth())};
    for (int i = stack.depth() - 1; i >= 0; --i)
        cells << stack.peek(i).toText();
    return cells.join(QLatin1Char(' '));
}

class ForthTestLines
{
public:
    ForthTestLines()
    {
        ForthBuiltins::install(interpreter);
        interpreter.messages = &output;
    }

    ForthInterpreter &forth() { return interpreter; }
    // The error text of the line, empty when it ran to its end.
    QString run(const char *line)
    {
        polls = 0;
        return StringSource::interpret(interpreter, QString::fromLatin1(line));
    }
    // Every later line is stopped, as the console's Stop does, once it has polled that often.
    void stopAfterPolls(int count)
    {
        interpreter.poll = [this, count] {
            if (++polls >= count)
                interpreter.interrupt();
        };
    }
    QString stack() const { return stackText(interpreter.dataStack); }
    // Compiles the body into a colon definition of that name.
    PCFA *define(const char *name, const char *body)
    {
        // The ; on a line of its own, so a comment in the body cannot swallow it.
        const QByteArray line = QByteArray(": ") + name + ' ' + body;
        QString error = run(line.constData());
        if (error.isEmpty())
            error = run(";");
        EXPECT_TRUE(error.isEmpty()) << name << ": " << error.toStdString();
        return forth().findWord(QString::fromLatin1(name).toUpper());
    }
    // Defines each "NAME body" entry of the ';'-separated list; null defines nothing.
    void defineAll(const char *definitions)
    {
        if (!definitions)
            return;
        for (const QString &definition : QString::fromLatin1(definitions).split(QLatin1Char(';'))) {
            const QString trimmed = definition.trimmed();
            const int blank = trimmed.indexOf(QLatin1Char(' '));
            const QByteArray name = (blank < 0 ? trimmed : trimmed.left(blank)).toLatin1();
            const QByteArray body = blank < 0 ? QByteArray() : trimmed.mid(blank + 1).toLatin1();
            define(name.constData(), body.constData());
        }
    }

    ForthInterpreter interpreter;
    ForthOutput output;
    int polls = 0;
};

// One line on a fresh interpreter: the stack it leaves and the error text it ends with ("" for none).
// `definitions` are compiled first (see defineAll).
struct ForthLineCase {
    const char *line;
    const char *stack;
    const char *error = "";
    const char *definitions = nullptr;
};

template <size_t count> void expectLines(const ForthLineCase (&cases)[count])
{
    for (const ForthLineCase &c : cases) {
        ForthTestLines lines;
        lines.defineAll(c.definitions);
        const QString error = lines.run(c.line);
        EXPECT_EQ(error, QLatin1String(c.error)) << c.line;
        // Anonymous regions are counted across the process, so the tables write their number as N.
        const QString stack = lines.stack().replace(QRegularExpression(QStringLiteral("\\(ANON#\\d+\\)")), "(ANON#N)");
        EXPECT_EQ(stack, QLatin1String(c.stack)) << c.line;
    }
}
