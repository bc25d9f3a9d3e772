/*
 * Runs small scripts against the TargetInterface script object and compares the text of their
 * results. The fixture joins a scripting helper, a stub target and a recording memory, so what a
 * script pokes can be checked both through a later peek and directly in the memory. The tests
 * cover memory access, searches and arithmetic, properties and errors, the limits on file access,
 * failed writes and event scripts.
 */
#include "ScriptingHelper.h"

#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"

#include "base/core/HException.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

class ScriptObjectTest : public TargetProjectFixture
{
protected:
    // The base fixture comes first because it supplies the project system and project. The helper
    // is built before the target, which takes a pointer to it, and is told of the target last.
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        helper = std::make_unique<ScriptingHelper>(system.get());
        target = std::make_unique<StubTarget>(helper.get(), &memory);
        target->setProjectSystem(system.get());
        target->setProject(project, debug);
        helper->setProject(project, debug);
        helper->setConnectedTarget(target.get());
    }
    // Reverse of SetUp: the target goes before the helper it points to, and both go before the
    // base fixture tears down the project system.
    void TearDown() override
    {
        target.reset();
        helper.reset();
        TargetProjectFixture::TearDown();
    }
    QString run(const QString &source) { return helper->run(source); }

    // Declared ahead of the target, which holds its address, so it is destroyed after it.
    RecordingMemory memory;
    std::unique_ptr<ScriptingHelper> helper;
    std::unique_ptr<StubTarget> target;
};

} // namespace

TEST_F(ScriptObjectTest, MemoryFunctionsReadAndWriteInEveryWidth)
{
    // The word is stored low byte first: 0x1000 holds 0x44, which is 68, and the half word at
    // 0x1002 is 0x1122, which is 4386.
    EXPECT_EQ(run("TargetInterface.pokeUint32(0x1000, 0x11223344); TargetInterface.peekUint32(0x1000)"), "287454020");
    EXPECT_EQ(run("TargetInterface.peekByte(0x1000)"), "68");
    EXPECT_EQ(run("TargetInterface.peekUint16(0x1002)"), "4386");
    EXPECT_EQ(run("TargetInterface.pokeBytes(0x2000, [1, 2, 3]); TargetInterface.peekBytes(0x2000, 3).join()"), "1,2,3");
    // Nothing was written here, so the last of the 1048576 bytes reads as 255.
    EXPECT_EQ(run("var b = TargetInterface.peekBytes(0x100000, 0x100000); b.length + ' ' + b[0xFFFFF]"), "1048576 255");
    EXPECT_EQ(run("TargetInterface.pokeMultUint16(0x3000, [0x102, 0x304]); TargetInterface.peekMultUint16(0x3000, 2).join()"),
              "258,772");
    EXPECT_EQ(run("TargetInterface.setMultUint32(0x4000, 7, 3); TargetInterface.peekMultUint32(0x4000, 3).join()"), "7,7,7");
    // The fill value is cut to its low byte, 0xFF, and the count of 2 leaves 0x5002 untouched.
    run("TargetInterface.setBytes(0x5000, 0x1FF, 2)");
    EXPECT_EQ(memory.bytes[0x5000], 0xFF);
    EXPECT_EQ(memory.bytes[0x5001], 0xFF);
    EXPECT_EQ(memory.bytes.count(0x5002), 0u);
    EXPECT_EQ(run("TargetInterface.pokeWord(0x6000, [1, 0, 0, 0]); TargetInterface.peekWord(0x6000)"), "1");
    // Each function is declared with one slot, however many arguments it reads.
    EXPECT_EQ(run("[TargetInterface.isStopped.length, TargetInterface.setBytes.length].join()"), "1,1");
}

TEST_F(ScriptObjectTest, SearchesChecksumsAndArithmetic)
{
    run("TargetInterface.pokeBytes(0x100, [1, 2, 3])");
    struct Case {
        const char *source;
        const char *result;
    };
    // A search returns the offset of the hit, or the length when there is none: 9 is not among 1,
    // 2, 3, so the result is 3. Arithmetic is unsigned 32-bit: 1 - 2 wraps to 4294967295, a shift
    // by 65 acts as a shift by 1, and a remainder by zero gives 0.
    const Case cases[] = {
        {"TargetInterface.findByte(0x100, 0, 5)", "0"},
        {"TargetInterface.findNotByte(0x100, 0, 5)", "0"},
        {"TargetInterface.findByte(0x100, 3, 9)", "3"},
        {"TargetInterface.findByte(0x100, 3, 3)", "2"},
        {"TargetInterface.findNotByte(0x100, 3, 1)", "1"},
        {"TargetInterface.crc32(0x100, 3)", "3841103534"},
        {"TargetInterface.unsignedToString(255)", "ff"},
        {"TargetInterface.unsignedToString(255, 10)", "255"},
        {"TargetInterface.stringToUnsigned('0x10')", "16"},
        {"TargetInterface.stringToUnsigned('10', 10)", "10"},
        {"TargetInterface.unsignedOp('//', 6, 3)", "2"},
        {"TargetInterface.unsignedOp('<<', 1, 65)", "2"},
        {"TargetInterface.unsignedOp('-', 1, 2)", "4294967295"},
        {"TargetInterface.unsignedOp('%', 7, 0)", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.source), c.result) << c.source;
    // Division is spelled '//', so a single slash must not divide.
    EXPECT_NE(run("TargetInterface.unsignedOp('/', 6, 3)"), "2");
}

TEST_F(ScriptObjectTest, PropertiesMessagesAndErrors)
{
    EXPECT_EQ(run("TargetInterface.getProjectProperty('no_such_property')"), "undefined");
    set("target_go_script", "go()");
    EXPECT_EQ(run("TargetInterface.getProjectProperty('target_go_script')"), "go()");
    EXPECT_EQ(run("TargetInterface.setDeviceTypeProperty('LPC2138'); TargetInterface.expandMacro('x')"), "x");
    EXPECT_EQ(target->deviceType(), "LPC2138");
    run("TargetInterface.message('hello')");
    EXPECT_EQ(helper->messages.last(), "hello");
    // The error ends the script: the trailing 1 is not evaluated into the result, and the error
    // text takes its place.
    EXPECT_EQ(run("TargetInterface.error('stop here'); 1"), "error: stop here");
    EXPECT_EQ(helper->messages.last(), "error: stop here");

    helper->detachAfterInstall = true;
    EXPECT_EQ(run("TargetInterface.peekByte(0x1000)"), "undefined");
}

TEST_F(ScriptObjectTest, ScriptsReachFilesOnlyInTheProjectFolderUnlessAllowed)
{
    // A bare file name resolves against the project folder, which the existence check below
    // confirms.
    EXPECT_EQ(run("TargetInterface.pokeBytes(0x100, [9, 8, 7]); TargetInterface.peekBinary(0x100, 3, 'dump.bin');"
                  "TargetInterface.readBinary('dump.bin').join()"),
              "9,8,7");
    EXPECT_TRUE(QFile::exists(QDir(system->projectDirectory(project)).filePath("dump.bin")));

    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("secret.bin");
    QFile file(outside);
    file.open(QIODevice::WriteOnly);
    file.write("\x01\x02");
    // Closing flushes the two bytes to disk before a script tries to read them.
    file.close();
    EXPECT_TRUE(run("TargetInterface.readBinary('" + outside + "')").startsWith("error: Target script access to"));
    // A file that does not exist yet is refused as well, and the refusal must come before anything
    // is created.
    EXPECT_TRUE(run("TargetInterface.writeBinary([1], '" + elsewhere.filePath("new.bin") + "')").startsWith("error:"));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("new.bin")));
    EXPECT_TRUE(run("TargetInterface.readBinary('../../" + outside + "')").startsWith("error:"));

    // With the restriction lifted the same path is readable, and a missing file yields undefined,
    // not an error.
    target->setScriptFileAccessUnrestricted(true);
    EXPECT_EQ(run("TargetInterface.readBinary('" + outside + "').join()"), "1,2");
    EXPECT_EQ(run("TargetInterface.readBinary('" + directory.filePath("missing.bin") + "')"), "undefined");
}

// A link planted in the project folder leads no write outside it, even when it points at nothing yet.
TEST_F(ScriptObjectTest, FileWritersFollowNoLinkOutOfTheFolder)
{
    QTemporaryDir elsewhere;
    const QDir folder(system->projectDirectory(project));
    // The link's destination does not exist, so a check that only resolves existing files would
    // miss where a write through it lands.
    ASSERT_TRUE(QFile::link(elsewhere.filePath("planted.bin"), folder.filePath("dangling.bin")));
    // Both calls write a file: writeBinary from an array, peekBinary from target memory.
    for (const char *call : {"TargetInterface.writeBinary([1, 2], 'dangling.bin')",
                             "TargetInterface.peekBinary(0x100, 2, 'dangling.bin')"})
        EXPECT_TRUE(run(call).startsWith("error: Target script access to")) << call;
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("planted.bin")));
    // A link to a file inside is written through, and stays a link.
    EXPECT_EQ(run("TargetInterface.writeBinary([1], 'real.bin')"), "undefined");
    ASSERT_TRUE(QFile::link(folder.filePath("real.bin"), folder.filePath("inside.bin")));
    EXPECT_EQ(run("TargetInterface.writeBinary([5, 6], 'inside.bin'); TargetInterface.readBinary('real.bin').join()"),
              "5,6");
    // Saving by renaming a new file over the link would replace it with a plain file, and this
    // would catch that.
    EXPECT_TRUE(QFileInfo(folder.filePath("inside.bin")).isSymLink());
}

// A write that cannot complete (here the file size limit, as a full disk would) is the script's
// error, and the file keeps its old content.
TEST_F(ScriptObjectTest, AFailedFileWriteIsAnErrorAndKeepsTheOldFile)
{
    EXPECT_EQ(run("TargetInterface.writeBinary([1, 2, 3], 'keep.bin')"), "undefined");
    const QString kept = QDir(system->projectDirectory(project)).filePath("keep.bin");
    // Runs in the child process of EXPECT_EXIT, so the size limit and the ignored signal do not
    // reach the other tests. SIGXFSZ would kill the process by default; once ignored, a write past
    // 4096 bytes fails with an error that the script can report.
    const auto writeBeyondTheLimit = [&] {
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
        QStringList calls;
        for (const char *call : {"var a = []; for (var i = 0; i < 8192; i++) a[i] = i & 255;"
                                 "TargetInterface.writeBinary(a, 'keep.bin')",
                                 "TargetInterface.peekBinary(0x100, 8192, 'keep.bin')"})
            calls << run(call);
        // The exit code is the child's only answer: 0 when both 8192-byte writes gave exactly this
        // error.
        std::exit(calls.filter("error: cannot write " + kept + ": File too large").size() == 2 ? 0 : 1);
    };
    EXPECT_EXIT(writeBeyondTheLimit(), ::testing::ExitedWithCode(0), "");
    // The parent reads the file the child tried to overwrite, so the old three bytes must have
    // survived on disk.
    EXPECT_EQ(run("TargetInterface.readBinary('keep.bin').join()"), "1,2,3");
}

TEST_F(ScriptObjectTest, EventScriptsRunInTheEngineAndTheirErrorsReachTheCaller)
{
    set("target_connect_script", "TargetInterface.pokeUint32(0x40, 5)");
    EXPECT_TRUE(target->connectScript());
    EXPECT_EQ(memory.bytes[0x40], 5);
    set("target_connect_script", "TargetInterface.error('no board')");
    // An error raised in the event script turns into a false return for the caller.
    EXPECT_FALSE(target->connectScript());
}
