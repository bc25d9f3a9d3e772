#include "ExportBuilder.h"
#include "ExportBuilder2.h"
#include "ShellWords.h"
#include "StepRecorder.h"
#include "ToolchainFixture.h"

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
    for (const QString &word : kNastyWords)
        EXPECT_EQ(wordsFromShell(QStringLiteral("printf '%s\\036' ") + shellQuote(word), QStringLiteral("/")),
                  QStringList(word))
            << word.toStdString();
    EXPECT_EQ(shellQuote(QStringLiteral("-I/opt/x_y.h")), QStringLiteral("-I/opt/x_y.h"));
    EXPECT_EQ(shellCommandLine({QStringLiteral("A=1"), QStringLiteral("B=2")}), QStringLiteral("'A=1' B=2"));
    EXPECT_EQ(shellCommandLine({QStringLiteral("objdump")}, {QStringLiteral(">"), QStringLiteral("a b.lst")}),
              QStringLiteral("objdump > 'a b.lst'"));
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

class ExportBuilderTest : public ToolchainFixture<GCCProjectSystem>
{
protected:
    void SetUp() override
    {
        open(std::make_unique<GCCProjectSystem>(&macros, QString(), QStringLiteral(".elf"), QStringList(), QString(),
                                                true, true, false, true, true, false, &helpers, QString(),
                                                QStringLiteral("/opt/quenmark")));
    }
};

// The exported script, run by the shell, hands each program the very words the build would.
TEST_F(ExportBuilderTest, TheScriptRunsTheBuildsCommands)
{
    const QString recorder = directory.filePath(QStringLiteral("record"));
    {
        QFile file(recorder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\036' \"$0\" \"$@\" >> \"$(dirname \"$0\")/words\"\n");
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    macros.setValue(QStringLiteral("GCC"), recorder);
    macros.setValue(QStringLiteral("OBJDUMP"), recorder);
    set(app, "build_generate_dependency_file", QStringLiteral("No"));
    set(app, "c_user_include_directories", QString());
    set(app, "asm_generate_listing_file", QStringLiteral("Yes"));
    set(app, "build_intermediate_directory", QStringLiteral("o b j"));
    set(app, "c_preprocessor_definitions",
        kNastyWords.mid(0, 14).join(QLatin1String("\\;")).replace(QStringLiteral("\\;\\;"), QStringLiteral("\\;")));
    StepRecorder recorded;
    QString script;
    {
        QTextStream stream(&script);
        ExportBuilder exporter(&stream);
        for (Builder *builder : std::initializer_list<Builder *>{&recorded, &exporter})
            system->buildStepCommands(cFile, kDebug, 2, QStringLiteral("o b j/m'a$in.o"),
                                      directory.filePath(QStringLiteral("o b j/m'a$in.o")), {QStringLiteral("main.c")},
                                      builder, 0x200, false, false);
        EXPECT_TRUE(exporter.errors.isEmpty());
    }
    ASSERT_EQ(recorded.commands.size(), 2);
    QDir().mkpath(directory.filePath(QStringLiteral("o b j")));
    wordsFromShell(script, QStringLiteral("/"));
    QFile words(directory.filePath(QStringLiteral("words")));
    ASSERT_TRUE(words.open(QIODevice::ReadOnly));
    QStringList ran = QString::fromUtf8(words.readAll()).split(QChar(0x1e));
    ran.removeLast();
    EXPECT_EQ(ran, recorded.commands[0] + recorded.commands[1]);
    EXPECT_TRUE(QFile::exists(directory.filePath(QStringLiteral("o b j/m'a$in.lst"))));

    const QString shellcheck = QStandardPaths::findExecutable(QStringLiteral("shellcheck"));
    if (!shellcheck.isEmpty()) {
        QProcess check;
        check.start(shellcheck, {QStringLiteral("-s"), QStringLiteral("sh"), QStringLiteral("-")});
        check.write(script.toUtf8());
        check.closeWriteChannel();
        check.waitForFinished(30000);
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    }
}

TEST_F(ExportBuilderTest, FilesWrittenAndRemovedThroughTheScript)
{
    const QString target = directory.filePath(QStringLiteral("sub dir/list $x.ind"));
    QString script;
    {
        QTextStream stream(&script);
        ExportBuilder exporter(&stream);
        exporter.writeLines(
            target, {QStringLiteral("\"a b.o\""), QStringLiteral("-Wl,--whole-archive"), QStringLiteral("`x`")});
        exporter.writeLines(target + QStringLiteral(".empty"), {});
    }
    wordsFromShell(script, QStringLiteral("/"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\"a b.o\"\n-Wl,--whole-archive\n`x`\n"));
    EXPECT_EQ(QFileInfo(target + QStringLiteral(".empty")).size(), 0);
}
