// The system object of IDE scripts: files, byte arrays, CRC-32, command lines and the terminal question.
#include <script/tests/ESTestContext.h>
#include <script/hosts/ZuvikSysESClass.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
struct SystemScript {
    SystemScript() { system.install(context.c); }
    // The source with every "$D" replaced by the test folder.
    QString run(const QString &source) { return context.run(QString(source).replace("$D", folder.path())); }
    QByteArray file(const char *name) const
    {
        QFile in(folder.filePath(QLatin1String(name)));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    ESTestContext context;
    ZuvikSysESClass system;
    QTemporaryDir folder;
};

QString answerOnConsole(const QByteArray &input, QByteArray *prompts)
{
    FILE *in = fmemopen(const_cast<char *>(input.constData()), size_t(input.size()), "r");
    char *written = nullptr;
    size_t length = 0;
    FILE *out = open_memstream(&written, &length);
    const bool yes = ZuvikSysESClass::consoleAnswer(QStringLiteral("Erase? "), in, out);
    std::fclose(in);
    std::fclose(out);
    *prompts = QByteArray(written, int(length));
    std::free(written);
    return yes ? "yes" : "no";
}
} // namespace

TEST(ZuvikSysObject, FilesAndDirectories)
{
    SystemScript s;
    const struct {
        const char *source;
        const char *result;
    } cases[] = {
        {"ZuvikSys.fileSize('$D/none') + ' ' + ZuvikSys.fileExists('$D/none') + ' ' + ZuvikSys.fileExists('$D')",
         "0 false true"},
        {"typeof ZuvikSys.readStringFromFile('$D/none') + ' ' + typeof ZuvikSys.readByteArrayFromFile('$D/none')",
         "undefined undefined"},
        {"ZuvikSys.writeStringToFile('$D/t', 'one\\n') + ' ' + ZuvikSys.appendStringToFile('$D/t', 'two')", "true true"},
        {"ZuvikSys.readStringFromFile('$D/t') + '|' + ZuvikSys.fileSize('$D/t')", "one\ntwo|7"},
        // Every array after the path is written, one after another.
        {"ZuvikSys.writeByteArrayToFile('$D/b', [1, 2], [3])", "true"},
        {"ZuvikSys.readByteArrayFromFile('$D/b').join(',')", "1,2,3"},
        {"ZuvikSys.copyFile('$D/b', '$D/c') + ' ' + ZuvikSys.renameFile('$D/c', '$D/d') + ' '"
         " + ZuvikSys.fileExists('$D/c') + ' ' + ZuvikSys.removeFile('$D/d') + ' ' + ZuvikSys.removeFile('$D/d')",
         "true true false true false"},
        {"ZuvikSys.copyFile('$D/b', '$D/new/b')", "false"},
        {"ZuvikSys.makeDirectory('$D/x/y') + ' ' + ZuvikSys.removeDirectory('$D/x') + ' ' + "
         "ZuvikSys.removeDirectory('$D/x/y') + ' ' + ZuvikSys.removeDirectory('$D/x')",
         "true false true true"},
        {"ZuvikSys.writeStringToFile('$D/no/such', 'x') + ' ' + ZuvikSys.writeByteArrayToFile('$D/no/such', [1])",
         "false false"},
        {"ZuvikSys.writeByteArrayToFile('$D/e', 5)", "Error: array argument expected"},
        // A bad argument leaves the file as it was rather than truncated.
        {"ZuvikSys.writeByteArrayToFile('$D/t', [9], 'x')", "Error: array argument expected"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s.run(QString::fromLatin1(c.source)), QString::fromLatin1(c.result)) << c.source;
    EXPECT_EQ(s.file("b"), QByteArray("\x01\x02\x03"));
    EXPECT_EQ(s.file("t"), QByteArray("one\ntwo"));
    EXPECT_EQ(s.file("e"), "<missing>") << "a bad argument writes no file";
    EXPECT_EQ(s.run("ZuvikSys.renameFile.help"),
              "<b>ZuvikSys.renameFile(oldPath, newPath)</b> renames file <i>oldPath</i> to be <i>newPath</i>.");
}

TEST(ZuvikSysObject, RenamedPathsKeepTheirLettersAndHugeSizesWrap)
{
    SystemScript s;
    QFile accented(s.folder.filePath(QStringLiteral("f\u00fcr")));
    ASSERT_TRUE(accented.open(QIODevice::WriteOnly));
    accented.close();
    EXPECT_EQ(s.run(QStringLiteral("ZuvikSys.renameFile('$D/f\u00fcr', '$D/\u00f6l')")), "true");
    EXPECT_TRUE(QFile::exists(s.folder.filePath(QStringLiteral("\u00f6l"))));
    EXPECT_FALSE(QFile::exists(accented.fileName()));

    // A sparse file of 4 GiB and 5 bytes: its size wraps to the low 32 bits.
    QFile huge(s.folder.filePath(QStringLiteral("huge")));
    if (!huge.open(QIODevice::WriteOnly) || !huge.resize((qint64(1) << 32) + 5))
        GTEST_SKIP() << "no sparse file here";
    huge.close();
    EXPECT_EQ(s.run("ZuvikSys.fileSize('$D/huge')"), "5");
}

TEST(ZuvikSysObject, ChecksumsAndPackedNumbers)
{
    SystemScript s;
    const struct {
        const char *source;
        const char *result;
    } cases[] = {
        {"typeof ZuvikSys.crc32([])", "undefined"},
        // The catalogued check value of CRC-32/BZIP2 over "123456789".
        {"ZuvikSys.crc32([49, 50, 51, 52, 53, 54, 55, 56, 57]).toString(16)", "fc891918"},
        // Without le the most significant byte comes first.
        {"var a = [0, 0, 0, 0, 0, 0]; ZuvikSys.packU32(a, 1, 0x11223344); a.join(',')", "0,17,34,51,68,0"},
        {"ZuvikSys.unpackU32(a, 1).toString(16) + ' ' + ZuvikSys.unpackU32(a, 1, true).toString(16)",
         "11223344 44332211"},
        {"var b = []; ZuvikSys.packU32(b, 0, -1, true); ZuvikSys.unpackU32(b, 0, true)", "4294967295"},
        {"ZuvikSys.packU32(7, 0, 1)", "7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s.run(QString::fromLatin1(c.source)), QString::fromLatin1(c.result)) << c.source;
}

TEST(ZuvikSysObject, ARunThatWaitsKeepsItsOutputForLaterCalls)
{
    SystemScript s;
    EXPECT_EQ(s.run("ZuvikSys.run('sh -c \"echo out; echo err >&2; exit 3\"', true)"), "3");
    EXPECT_EQ(s.run("ZuvikSys.getRunStdout() + '|' + ZuvikSys.getRunStderr()"), "out|err");
    EXPECT_EQ(s.run("ZuvikSys.run('sh -c \"echo other > $D/ran\"')"), "0");
    EXPECT_EQ(s.run("ZuvikSys.getRunStdout()"), "out") << "a run without wait leaves the output";
    EXPECT_EQ(s.run("ZuvikSys.run('')"), "-1");
    // The output stays with the class, not with the context.
    ESTestContext other;
    s.system.install(other.c);
    EXPECT_EQ(other.run("ZuvikSys.getRunStdout()"), "out");

    // Redirections in the command line go to files, not to the program as words.
    EXPECT_EQ(s.run("ZuvikSys.run('echo \"two words\" > $D/said', true)"), "0");
    EXPECT_EQ(s.file("said"), QByteArray("two words\n"));
    EXPECT_EQ(s.run("ZuvikSys.getRunStdout()"), "") << "the output went to the file";
}

TEST(ZuvikSysObject, TheTerminalQuestionAsksUntilYesOrNo)
{
    QByteArray prompts;
    EXPECT_EQ(answerOnConsole("YES\n", &prompts), "yes");
    EXPECT_EQ(prompts, "Erase? [yes/no] ");
    EXPECT_EQ(answerOnConsole("y\nmaybe\nNo\n", &prompts), "no");
    EXPECT_EQ(prompts, "Erase? [yes/no] [yes/no] [yes/no] ");
    // The end of the input is a no, asked once more at most.
    EXPECT_EQ(answerOnConsole("y\n", &prompts), "no");
    EXPECT_EQ(prompts, "Erase? [yes/no] [yes/no] ");
}
