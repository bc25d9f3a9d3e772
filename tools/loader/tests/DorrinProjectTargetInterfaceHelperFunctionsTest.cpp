// The loader's target callbacks as a target calls them during a download and a run.
#include "tools/loader/DorrinProjectTargetInterfaceHelperFunctions.h"
#include "tools/loader/LoaderRunHost.h"
#include "tools/loader/System.h"
#include "tools/loader/TextTargetIOServerTerminal2.h"

#include "base/core/HException.h"
#include "base/core/SystemMacros.h"
#include "debugger/programs/ElfDwarfFiles.h"
#include "elf/ElfFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Drives the target callbacks through a host with canned answers, so that what the helper prints,
// throws, records or returns can be checked without a board. The helper gets a null first argument
// and a pointer to its host, which is declared before it and so outlives it. The script test puts
// a real System in the host's place, and the ELF test adds a shared ElfDwarfFiles to count open
// files.
class ScriptedRunHost : public LoaderRunHost
{
public:
    void keepAlive() override { ++passes; }
    QStringList runScript(const QString &text, const QString &) override { return {text, QStringLiteral("1")}; }
    void setLastTargetError(const QString &text) override { lastError = text; }
    uint32_t evaluateExpression(const QString &) override { return 0x1234; }
    // Null until a test fills runTerminal; the caller gets a borrowed pointer, as the host keeps
    // ownership.
    TextTargetIOServerTerminal *terminal() override { return runTerminal.get(); }

    int passes = 0;
    QString lastError;
    std::unique_ptr<TextTargetIOServerTerminal2> runTerminal;
};

QByteArray printed(bool quiet, bool verbose)
{
    ScriptedRunHost host;
    DorrinProjectTargetInterfaceHelperFunctions helper(nullptr, &host);
    FILE *console = std::tmpfile();
    helper.progressBar().setOutput(console);
    helper.setQuiet(quiet);
    helper.setVerbose(verbose);
    helper.message(QStringLiteral("Connecting"), 0);
    helper.setProgress(1, 2, QStringLiteral("Programming"), QStringLiteral("bytes"), false);
    std::fflush(console);
    // Takes the stream back to byte 0; without it the read would start behind the text just
    // written.
    std::rewind(console);
    char buffer[4096];
    const size_t got = std::fread(buffer, 1, sizeof buffer, console);
    std::fclose(console);
    // fread adds no terminator, so the length is passed; nothing printed gives an empty array,
    // which the quiet case relies on.
    return QByteArray(buffer, int(got));
}

TEST(DorrinProjectTargetInterfaceHelperFunctions, QuietAndVerboseDecideWhatIsPrinted)
{
    // Quiet wins when both are set: neither the message nor the progress appears.
    EXPECT_TRUE(printed(true, true).isEmpty());
    const QByteArray plain = printed(false, false);
    EXPECT_TRUE(plain.contains("Programming"));
    EXPECT_FALSE(plain.contains("Connecting"));
    const QByteArray verbose = printed(false, true);
    EXPECT_TRUE(verbose.contains("Connecting"));
    // indexOf gives -1 for a missing word, which would pass here too, so the check before it is
    // needed.
    EXPECT_LT(verbose.indexOf("Connecting"), verbose.indexOf("Programming"));
}

TEST(DorrinProjectTargetInterfaceHelperFunctions, TargetErrorsThrowOrAreRecorded)
{
    ScriptedRunHost host;
    DorrinProjectTargetInterfaceHelperFunctions helper(nullptr, &host);
    try {
        helper.error(QStringLiteral("flash write failed"));
        FAIL();
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "flash write failed");
    }
    // Throwing is the initial setting; once it is off, error() returns and the text goes to the
    // host.
    helper.setThrowErrors(false);
    helper.error(QStringLiteral("bus fault"));
    EXPECT_EQ(host.lastError, QLatin1String("bus fault"));
}

TEST(DorrinProjectTargetInterfaceHelperFunctions, RunServicesAndTheTerminal)
{
    ScriptedRunHost host;
    DorrinProjectTargetInterfaceHelperFunctions helper(nullptr, &host);
    EXPECT_FALSE(helper.environmentFlag());
    helper.setDifferential(true);
    EXPECT_TRUE(helper.environmentFlag());
    EXPECT_EQ(helper.evaluate(QStringLiteral("&buffer")), 0x1234u);
    helper.processEvents();
    EXPECT_EQ(host.passes, 1);
    EXPECT_TRUE(helper.runScript(QStringLiteral("a"), QString(), QString()));

    EXPECT_EQ(helper.terminalRead(), -1) << "outside a run there is no terminal";
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    // The escape ends at q, which is no hex digit, so two bytes are written. 0xFF must come back
    // as 255, not as the -1 that means no input.
    ASSERT_EQ(write(input[1], "\xffq", 2), 2);
    // With the write end closed the reader meets end of file after the two bytes instead of
    // blocking.
    close(input[1]);
    host.runTerminal = std::make_unique<TextTargetIOServerTerminal2>(QStringList(), nullptr, input[0], input[0]);
    // The pipe holds no newline: an unfinished last line is ended with one before -1 reports the
    // end.
    for (int expected : {0xFF, int('q'), int('\n'), -1})
        EXPECT_EQ(helper.terminalRead(), expected);
    host.runTerminal.reset();
    close(input[0]);
}

}

// A target's script run for its results reads its arguments, whatever characters they hold, as
// the array "arguments"; the lines of its errors are still those of the script.
TEST(DorrinProjectTargetInterfaceHelperFunctions, AScriptRunForItsResultsReadsItsArguments)
{
    SystemMacros macros;
    System system(&macros);
    DorrinProjectTargetInterfaceHelperFunctions helper(nullptr, &system);
    // A quote, a backslash and two kinds of line break, then text that would close a string
    // literal and add a statement if it were pasted into the script unescaped.
    const QString tricky = QStringLiteral("Un\"lock\\\n\u2028\"); x = 1; //");
    // The object comes back flat, name then value, with the number 2 as text.
    EXPECT_EQ(helper.runScriptWithResult("({first: arguments[0], count: arguments.length})", QString(),
                                         {tricky, QStringLiteral("2")}),
              QStringList({"first", tricky, "count", "2"}));
    EXPECT_EQ(helper.runScriptWithResult("({count: arguments.length})", QString(), {}), QStringList({"count", "0"}));
    try {
        helper.runScriptWithResult("\n\nnoSuchFunction()", QStringLiteral("target.js"), {QStringLiteral("a")});
        ADD_FAILURE() << "the error passed unseen";
    } catch (const HException &error) {
        EXPECT_EQ(QString::fromStdString(error.message).section(':', 0, 1), "target.js:3");
    }
}

// The ELF files a target opens (to download, and its loader) are the run's shared program files:
// one copy for every hand-out of the same file, given back there.
TEST(DorrinProjectTargetInterfaceHelperFunctions, TargetElfFilesAreTheRunsSharedProgramFiles)
{
    QTemporaryDir work;
    QFile source(work.filePath("loader.s"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(".syntax unified\n.thumb\n.globl _start\n_start: b _start\n");
    source.close();
    const QString elf = work.filePath("loader.elf");
    ASSERT_EQ(QProcess::execute("/usr/bin/arm-none-eabi-gcc", {"-nostdlib", "-o", elf, source.fileName()}), 0);

    ScriptedRunHost host;
    ElfDwarfFiles files;
    DorrinProjectTargetInterfaceHelperFunctions helper(nullptr, &host);
    helper.setProgramFiles(&files);
    ElfFile *loader = helper.loadLoaderFile(elf, 0);
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isArm());
    EXPECT_EQ(helper.loadLoaderFile(elf, 0), loader);
    LoadFileInterface *download = helper.openLoadFile(elf, QStringLiteral("elf"));
    ASSERT_NE(download, nullptr);
    // The count is of files, not hand-outs: two loader opens and one download share one entry,
    // which goes only with the third return.
    EXPECT_EQ(files.count(), 1);
    helper.closeLoadFile(download);
    helper.releaseLoaderFile(loader);
    EXPECT_EQ(files.count(), 1);
    helper.releaseLoaderFile(loader);
    EXPECT_EQ(files.count(), 0);
}
