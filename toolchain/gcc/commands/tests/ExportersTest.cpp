/*
 * Tests the shell quoting functions against a real /bin/sh, and the JSON text that ExportBuilder2
 * writes. Quoted words go out through a child shell and come back as a list, so a quoting mistake
 * shows as a changed list. The exporter tests write through a text stream into a QString and
 * compare it with a literal.
 */
#include "ExportBuilder2.h"
#include "ShellWords.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {
// The words a shell gives a program for the line, each ended by a record separator.
QStringList wordsFromShell(const QString &script, const QString &directory)
{
    QProcess shell;
    shell.setWorkingDirectory(directory);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    shell.waitForFinished(10000);
    // Octal 036 in the printf format is 0x1e here. The separator after the last word leaves an
    // empty last element, which is dropped; a shell that prints nothing gives an empty list.
    QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(QChar(0x1e));
    words.removeLast();
    return words;
}

const QStringList kNastyWords = {QStringLiteral("plain"),       QStringLiteral("two words"),   QStringLiteral("it's"),
                                 QStringLiteral("\"q\""),       QStringLiteral("$HOME"),       QStringLiteral("`id`"),
                                 QStringLiteral("back\\slash"), QStringLiteral("line\nbreak"), QString(),
                                 QStringLiteral(">"),           QStringLiteral("a;b|c&&d"),    QStringLiteral("*"),
                                 QStringLiteral("~"),           QStringLiteral("A=1"),         QStringLiteral("-x")};
} // namespace

TEST(ShellWordsTest, TheShellReadsBackEveryWord)
{
    // printf repeats its format for each argument, so an unquoted "two words" would come back as
    // two elements.
    for (const QString &word : kNastyWords)
        EXPECT_EQ(wordsFromShell(QStringLiteral("printf '%s\\036' ") + shellQuote(word), QStringLiteral("/")),
                  QStringList(word))
            << word.toStdString();
    EXPECT_EQ(shellQuote(QStringLiteral("-I/opt/x_y.h")), QStringLiteral("-I/opt/x_y.h"));
    // A leading A=1 would be a shell assignment, so it is quoted; after the command word, B=2 is
    // an ordinary argument.
    EXPECT_EQ(shellCommandLine({QStringLiteral("A=1"), QStringLiteral("B=2")}), QStringLiteral("'A=1' B=2"));
    EXPECT_EQ(shellCommandLine({QStringLiteral("objdump")}, {QStringLiteral(">"), QStringLiteral("a b.lst")}),
              QStringLiteral("objdump > 'a b.lst'"));
    // Unlike ">", a "|" in the redirection list is quoted as a plain word.
    EXPECT_EQ(shellCommandLine({QStringLiteral("x")}, {QStringLiteral("|"), QStringLiteral("y")}),
              QStringLiteral("x '|' y"));
}

TEST(ExportBuilder2Test, WritesTheArgumentsMemberOfTheFirstCommandOnly)
{
    QString text;
    QTextStream stream(&text);
    ExportBuilder2 exporter(&stream);
    exporter.beginStep(nullptr, QStringLiteral("Compiling"), QStringLiteral("Debug"), 0);
    exporter.runCommand(QStringLiteral("/d"), {QStringLiteral("/tc/gcc"), QStringLiteral("-c"), QStringLiteral("a.c")},
                        QStringLiteral("a.o"));
    exporter.runCommand(QStringLiteral("/d"), {QStringLiteral("objdump")}, QString());
    exporter.removeFile(QStringLiteral("/nonexistent"), false);
    stream.flush();
    EXPECT_EQ(text, QStringLiteral("\"arguments\":[\"/tc/gcc\",\"-c\",\"a.c\"],"));

    QString escaped;
    QTextStream second(&escaped);
    ExportBuilder2 quoting(&second);
    quoting.runCommand(QString(), {QStringLiteral("-DX=\"a\\b\"")}, QString());
    second.flush();
    EXPECT_EQ(escaped, QStringLiteral("\"arguments\":[\"-DX=\\\"a\\\\b\\\"\"],"));

    QString empty;
    QTextStream third(&empty);
    ExportBuilder2 nothing(&third);
    nothing.runCommand(QString(), {}, QString());
    third.flush();
    EXPECT_EQ(empty, QStringLiteral("\"arguments\":[],"));
}
