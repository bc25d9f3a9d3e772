// What a program debugged in the IDE reaches on the host through its debug I/O: files in its
// project's folder (relative names from its working directory), the host's environment, and host
// commands once the user's setting allows them.
#include "DebugWindowFixture.h"

#include <gmock/gmock.h>

namespace {

// Opens, writes and closes "out.txt", removes "gone.txt", reads an environment variable and runs a
// command through the debug-I/O requests, and prints what each answered.
const char kHostIOSource[] = R"program(#include <stdio.h>

int __dbgio_request_list(int operation, const void *arguments);

int main(void)
{
    FILE *out = fopen("out.txt", "w");
    const int wrote = out ? fputs("written by the target\n", out) : -1;
    const int closed = out ? fclose(out) : -1;
    const int removed = remove("gone.txt");
    char value[64] = "";
    const int variable[3] = {(int)"QUENMARK_DEBUG_IO_VALUE", (int)value, (int)sizeof value};
    const int found = __dbgio_request_list(82, variable);
    const int command[1] = {(int)"exit 3"};
    const int status = __dbgio_request_list(83, command);
    printf("open %d write %d close %d remove %d env %d '%s' system %d\n", out != 0, wrote >= 0, closed, removed,
           found, value, status);
    return 0;
}
)program";

} // namespace

class TargetProgramHostIOTest : public DebugWindowTest
{
protected:
    static QString builtHostIOSolution(QString *failure)
    {
        static QTemporaryDir folder;
        static QString built, output;
        if (built.isEmpty())
            built = buildExampleCopy(folder.path() + "/hostio", [](const QString &copy) {
                writeWholeFile(copy + "/app/main.c", kHostIOSource);
            }, &output);
        *failure = output;
        return built;
    }

    void SetUp() override
    {
        DebugWindowTest::SetUp();
        QString failure;
        const QString built = builtHostIOSolution(&failure);
        ASSERT_FALSE(built.isEmpty()) << failure.toStdString();
        openProgram(built);
    }

    // Debugs the program from main to its end; the line it printed.
    QString debugToEnd()
    {
        arm->terminal()->clear();
        arm->debugGoClicked();
        if (!stopped())
            return QStringLiteral("no stop at main");
        arm->debugGoClicked();
        if (!waitUntil([this] { return terminalText().contains(QLatin1String(" system ")); }))
            return terminalText();
        const QString text = terminalText();
        const int start = text.indexOf(QLatin1String("open "));
        arm->debugStopClicked();
        return text.mid(start, text.indexOf(QLatin1Char('\n'), start) - start);
    }
    QString projectFolder() const { return sourceFolder() + "app/"; }
};

TEST_F(TargetProgramHostIOTest, TheProgramsFilesAreInItsProjectFolderAndItReadsTheHostsEnvironment)
{
    qputenv("QUENMARK_DEBUG_IO_VALUE", "from the host");
    QFile::remove(projectFolder() + "out.txt");
    ASSERT_TRUE(writeWholeFile(projectFolder() + "gone.txt", "old\n"));
    EXPECT_EQ(debugToEnd().toStdString(), "open 1 write 1 close 0 remove 0 env 0 'from the host' system -1");
    EXPECT_EQ(readWholeFile(projectFolder() + "out.txt"), "written by the target\n");
    EXPECT_FALSE(QFile::exists(projectFolder() + "gone.txt"));
    qunsetenv("QUENMARK_DEBUG_IO_VALUE");
}

// Host commands are the user's choice, read at each debug start; then the answer is the host's
// status for the command.
TEST_F(TargetProgramHostIOTest, HostCommandsRunOnceTheSettingAllowsThem)
{
    setSetting("Target/Debug I/O Host Commands", "Yes");
    EXPECT_THAT(debugToEnd().toStdString(), testing::EndsWith(" system 768"));
    setSetting("Target/Debug I/O Host Commands", "No");
    EXPECT_THAT(debugToEnd().toStdString(), testing::EndsWith(" system -1"));
}
