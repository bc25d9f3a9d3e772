#include "CrashFixture.h"
#include "ProgramOutputWait.h"
#include "SyntheticMinidump.h"

#include <minidump/MinidumpProcessor.h>
#include <minidump/ProcessState.h>
#include <minidump/StackReport.h>
#include <symbols/SymbolArchive.h>

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <csignal>
#include <cstring>

namespace {

struct Frame
{
    QString module;
    QString function;
    QString source; // "file:line" with the file's base name, empty where none is known
    bool operator==(const Frame &other) const
    {
        return module == other.module && function == other.function && source == other.source;
    }
};

// Marks where the frames of the next thread begin.
Frame threadStart()
{
    return {QStringLiteral("thread"), QString(), QString()};
}

// What lldb gives for an inlined call it does not name.
QString unnamedInlinedCall()
{
    return QStringLiteral("<inlined>");
}

// lldb's backtrace of the dump: module, function and source line of each frame, arguments left out.
QList<Frame> lldbFrames(const QString &text)
{
    QList<Frame> frames;
    static const QRegularExpression line(
        QStringLiteral("^\\*? *thread #\\d+|frame #\\d+: 0x[0-9a-f]+ ([^`\\s]+)`(\\S.*)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression source(QStringLiteral(" at (?:\\S*/)?([^/\\s:]+):(\\d+)(?::\\d+)?$"));
    bool callerOfInlined = false;
    auto match = line.globalMatch(text);
    while (match.hasNext()) {
        const auto m = match.next();
        if (m.captured(1).isEmpty()) {
            frames.append(threadStart());
            callerOfInlined = false;
            continue;
        }
        QString function = m.captured(2);
        // A frame of inlined code: "caller() [inlined] callee(arguments) at file:line".
        const int inlined = function.indexOf(QLatin1String(" [inlined] "));
        if (inlined >= 0)
            function.remove(0, inlined + 11);
        const auto at = source.match(function);
        // lldb can show a frame of inlined code without arguments at the inner line, under the name
        // of the function that holds it, which the next frame has with them: the inlined callee's
        // name is not given.
        const bool withArguments = function.left(at.hasMatch() ? at.capturedStart() : function.size()).contains('(');
        const bool outerPart = callerOfInlined && withArguments;
        callerOfInlined = at.hasMatch() && !withArguments;
        for (const char *end : {"(", " at ", " + "}) {
            const int at = function.indexOf(QLatin1String(end));
            if (at > 0)
                function.truncate(at);
        }
        if (function.startsWith(QLatin1String("::")))
            function.remove(0, 2);
        // lldb's own name for code that no symbol covers.
        if (function.startsWith(QLatin1String("___lldb_unnamed_symbol")))
            function.clear();
        if (outerPart && frames.last().module == m.captured(1) && frames.last().function == function)
            frames.last().function = unnamedInlinedCall();
        frames.append({m.captured(1), function, at.hasMatch() ? at.captured(1) + ':' + at.captured(2) : QString()});
    }
    return frames;
}

QList<Frame> reportFrames(const QString &text)
{
    QList<Frame> frames;
    static const QRegularExpression line(
        QStringLiteral("^Thread \\d+|^ ?\\d+  ([^!\\s]+)(?:!(.+?))?(?: \\[(?:\\S*/)?([^/\\s]+) : (\\d+) \\+ 0x[0-9a-f]+\\]| \\+ 0x[0-9a-f]+)$"),
        QRegularExpression::MultilineOption);
    auto match = line.globalMatch(text);
    while (match.hasNext()) {
        const auto m = match.next();
        if (m.captured(1).isEmpty()) {
            frames.append(threadStart());
            continue;
        }
        frames.append({m.captured(1), m.captured(2),
                       m.captured(3).isEmpty() ? QString() : m.captured(3) + ':' + m.captured(4)});
    }
    return frames;
}

// The names at each address of a module, from nm over the module and its separate debug file.
QMap<QString, QString> addressesOfNames(const QString &module)
{
    QMap<QString, QString> addresses;
    QStringList files{module};
    const ToolResult id = runTool(QStringLiteral("/usr/bin/readelf"), {"-n", module});
    const QRegularExpressionMatch buildId = QRegularExpression("Build ID: ([0-9a-f]+)").match(QString::fromLatin1(id.out));
    if (buildId.hasMatch())
        files << "/usr/lib/debug/.build-id/" + buildId.captured(1).left(2) + "/" + buildId.captured(1).mid(2) + ".debug";
    for (const QString &file : files)
        for (const QStringList &options : {QStringList{"--defined-only"}, QStringList{"-D", "--defined-only"}}) {
            const ToolResult nm = runTool(QStringLiteral("/usr/bin/nm"), options + QStringList{file});
            for (const QString &row : QString::fromLatin1(nm.out).split('\n')) {
                const QStringList words = row.split(' ', Qt::SkipEmptyParts);
                if (words.size() == 3)
                    addresses.insert(words[2].section('@', 0, 0), words[0]);
            }
        }
    return addresses;
}

// Frame by frame, ours name the debugger's function (or another name of it), its source line where it
// gives one and its module where it names one; modules are the paths of the dump's modules.
void expectSameFrames(const QList<Frame> &ours, const QList<Frame> &theirs, const QStringList &modules)
{
    QMap<QString, QMap<QString, QString>> names;
    for (int i = 0; i < ours.size() && i < theirs.size(); ++i) {
        if (!theirs[i].module.isEmpty()) {
            EXPECT_EQ(ours[i].module, theirs[i].module) << "frame " << i;
        }
        if (!theirs[i].source.isEmpty()) {
            EXPECT_EQ(ours[i].source.toStdString(), theirs[i].source.toStdString()) << "frame " << i;
        }
        if (theirs[i].function == unnamedInlinedCall())
            continue;
        // The debuggers name a C++ function without its parameter list.
        const int parameters = ours[i].function.indexOf('(');
        if (ours[i].function.left(parameters) == theirs[i].function)
            continue;
        // Two names of one function (an alias such as a symbol's internal or versioned twin) agree.
        QString path;
        for (const QString &module : modules)
            if (module.endsWith('/' + ours[i].module))
                path = module;
        if (!names.contains(path))
            names[path] = addressesOfNames(path);
        const QString address = names[path].value(ours[i].function);
        EXPECT_TRUE(!address.isEmpty() && address == names[path].value(theirs[i].function))
            << "frame " << i << ": " << ours[i].function.toStdString() << " against " << theirs[i].function.toStdString();
    }
}

// gdb's backtrace: function and source line of each frame, arguments left out; gdb names no module
// where it has the function's debugging information, and "??" for code that no symbol covers.
QList<Frame> gdbFrames(const QString &text)
{
    QList<Frame> frames;
    static const QRegularExpression line(
        QStringLiteral("^#\\d+\\s+(?:0x[0-9a-f]+ in )?(\\S+) \\(.*\\)(?: at (?:\\S*/)?([^/\\s:]+):(\\d+)| from (?:\\S*/)?(\\S+))?$"),
        QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        frames.append({m.captured(4), m.captured(1) == QLatin1String("??") ? QString() : m.captured(1),
                       m.captured(2).isEmpty() ? QString() : m.captured(2) + ':' + m.captured(3)});
    }
    return frames;
}

// A copy of the dump in which the module of that name is of another build than the file it was
// loaded from, as after an update of the library since the crash.
QString withModuleOfAnotherBuild(const CrashFixture &crash, const QString &name)
{
    QString path;
    for (const QString &module : crash.modules)
        if (module.endsWith('/' + name))
            path = module;
    const ToolResult notes = runTool(QStringLiteral("/usr/bin/readelf"), {"-n", path});
    const QRegularExpressionMatch id = QRegularExpression("Build ID: ([0-9a-f]+)").match(QString::fromLatin1(notes.out));
    QByteArray bytes = readWholeFile(crash.dump);
    const int at = id.hasMatch() ? bytes.indexOf(QByteArray::fromHex(id.captured(1).toLatin1())) : -1;
    if (at < 0)
        return QString();
    bytes[at] = char(bytes[at] ^ 0xff);
    const QString changed = crash.dir.filePath(QStringLiteral("another-build.dmp"));
    return writeWholeFile(changed, bytes) ? changed : QString();
}

QString runLldb(const QString &dump, const QString &command)
{
    return QString::fromUtf8(runTool(QStringLiteral("/usr/bin/lldb"),
                                     {"--batch", "--no-lldbinit", "-o", "target create --core " + dump, "-o", command})
                                 .out);
}

QString reportOf(const CrashFixture &crash, QString *log = nullptr, QString *errors = nullptr)
{
    SymbolArchive archive(crash.archive());
    QString crashInfo, logText, errorText;
    EXPECT_TRUE(processDump(crash.dump, &archive, crashInfo, logText, errorText)) << errorText.toStdString();
    if (log)
        *log = logText;
    if (errors)
        *errors = errorText;
    return crashInfo;
}

class StackReportVersusLldb : public ::testing::TestWithParam<const char *>
{
};

TEST_P(StackReportVersusLldb, FramesAndModulesMatch)
{
    if (!QFile::exists("/usr/bin/lldb"))
        GTEST_SKIP() << "lldb is not installed";
    CrashFixture crash(GetParam());
    ASSERT_FALSE(crash.dump.isEmpty());
    ASSERT_TRUE(crash.symbolsMade) << crash.symbolErrors.toStdString();
    const QString report = reportOf(crash);
    const QList<Frame> ours = reportFrames(report);
    const QList<Frame> theirs = lldbFrames(runLldb(crash.dump, "thread backtrace all"));
    ASSERT_FALSE(theirs.isEmpty());
    // Every thread of the process is in the dump: the crashing one and, here, the three parked in known
    // places: the main thread in its join, one in the library's system-call function and one in code
    // without call-frame information.
    const bool threads = std::strcmp(GetParam(), "thread") == 0;
    EXPECT_EQ(ours.count(threadStart()), threads ? 4 : 1) << report.toStdString();
    if (threads)
        for (const char *parked : {"crashInSecondThread", "parkInLibrary", "parkInAssembly"}) {
            EXPECT_TRUE(std::any_of(ours.begin(), ours.end(), [&](const Frame &f) { return f.function == parked; }))
                << parked;
        }
    ASSERT_EQ(ours.size(), theirs.size()) << report.toStdString();
    expectSameFrames(ours, theirs, crash.modules);

    // The modules: lldb's "image list" gives the build identifier, base address and path of each.
    static const QRegularExpression lldbModule(QStringLiteral("^\\[\\s*\\d+\\] ([0-9A-F-]+) 0x([0-9a-f]+) (\\S+)"),
                                               QRegularExpression::MultilineOption);
    QStringList expected;
    auto match = lldbModule.globalMatch(runLldb(crash.dump, "image list"));
    while (match.hasNext()) {
        const auto m = match.next();
        const QString id = m.captured(1).remove('-');
        // The identifier files the first 16 bytes as a GUID, its first three fields little-endian.
        const QString guid = id.mid(6, 2) + id.mid(4, 2) + id.mid(2, 2) + id.mid(0, 2) + id.mid(10, 2) + id.mid(8, 2)
                             + id.mid(14, 2) + id.mid(12, 2) + id.mid(16, 16) + "0";
        expected << QStringLiteral("0x%1 %2 %3").arg(m.captured(2).toULongLong(nullptr, 16), 8, 16, QLatin1Char('0'))
                        .arg(m.captured(3).section('/', -1), guid);
    }
    static const QRegularExpression ourModule(QStringLiteral("^(0x[0-9a-f]+) - 0x[0-9a-f]+  (\\S+)  \\?\\?\\?"),
                                              QRegularExpression::MultilineOption);
    QStringList actual;
    auto rows = ourModule.globalMatch(report.mid(report.indexOf("Loaded modules:")));
    Minidump reader(crash.dump.toStdString());
    ASSERT_TRUE(reader.Read());
    for (int i = 0; rows.hasNext(); ++i) {
        const auto m = rows.next();
        actual << m.captured(1) + " " + m.captured(2) + " " + QString::fromStdString(reader.modules()[size_t(i)].debugIdentifier);
    }
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Crashes, StackReportVersusLldb, ::testing::Values("null", "abort", "thread", "overflow", "fatal", "inline"));

// A program killed while it waits in the C library, whose symbols the archive does not hold, as an
// installation's holds only its own: the walk leaves the library by the call-frame rules of its own
// file, frame for frame as gdb's backtrace of the waiting process.
TEST(StackReport, AKillInTheCLibraryUnwindsAsGdbDoes)
{
    if (!QFile::exists("/usr/bin/gdb"))
        GTEST_SKIP() << "gdb is not installed";
    QTemporaryDir dir;
    QProcess waiting;
    waiting.start(QStringLiteral(QUENMARK_CRASH_TARGET), {"wait", dir.path()});
    ASSERT_TRUE(waiting.waitForStarted());
    ASSERT_TRUE(waitForOutput(waiting, "ready\n"));
    const ToolResult gdb = runTool(QStringLiteral("/usr/bin/gdb"),
                                   {"-nx", "-batch", "-p", QString::number(waiting.processId()), "-ex",
                                    "set backtrace past-main on", "-ex", "bt"});
    const QList<Frame> theirs = gdbFrames(QString::fromUtf8(gdb.out));
    ::kill(pid_t(waiting.processId()), SIGSEGV);
    ASSERT_TRUE(waiting.waitForFinished(60000));
    EXPECT_EQ(waiting.exitCode(), 1);
    const QStringList dumps = QDir(dir.path()).entryList({"*.dmp"});
    ASSERT_EQ(dumps.size(), 1);
    const QString onlyOurs = dir.filePath("ours.sym");
    ASSERT_EQ(runTool(QUENMARK_SYMBOLMAKE, {onlyOurs, QUENMARK_CRASH_TARGET}).status, 0);
    SymbolArchive archive(onlyOurs);
    QString info, log, errors;
    ASSERT_TRUE(processDump(dir.filePath(dumps[0]), &archive, info, log, errors)) << errors.toStdString();
    QList<Frame> ours = reportFrames(info);
    ASSERT_EQ(ours.count(threadStart()), 1) << info.toStdString();
    ours.removeOne(threadStart());
    ASSERT_GT(theirs.size(), 2) << gdb.out.constData() << gdb.err.constData();
    EXPECT_EQ(ours.first().module, QStringLiteral("libc.so.6")) << info.toStdString();
    ASSERT_EQ(ours.size(), theirs.size()) << info.toStdString() << gdb.out.constData();
    Minidump reader(dir.filePath(dumps[0]).toStdString());
    ASSERT_TRUE(reader.Read());
    QStringList modules;
    for (const CodeModule &module : reader.modules())
        modules << QString::fromStdString(module.codeFile);
    expectSameFrames(ours, theirs, modules);
    EXPECT_FALSE(info.contains("    Found by: stack scanning\n")) << info.toStdString();
}

TEST(StackReport, SummarisesTheCrashAndGivesTheInnermostFrameEveryRegister)
{
    CrashFixture crash("null");
    ASSERT_TRUE(crash.symbolsMade) << crash.symbolErrors.toStdString();
    QString log;
    const QString report = reportOf(crash, &log);
    EXPECT_TRUE(report.startsWith("Operating system: Linux\n                  ")) << report.toStdString();
    EXPECT_TRUE(report.contains(QRegularExpression("\nCrash reason:  SIGSEGV /SEGV_MAPERR\nCrash address: 0x0\n"
                                                   "Process uptime: [0-2] seconds\n\nThread 0 \\(crashed\\)\n"
                                                   " 0  crashtarget!writeThroughNull \\[")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QRegularExpression("writeThroughNull \\[\\S*/crashtarget\\.cpp : 17 \\+ 0x[0-9a-f]+\\]\n")));
    EXPECT_TRUE(report.contains(QRegularExpression("\n    rax = 0x[0-9a-f]{16}   rdx = 0x[0-9a-f]{16}\n    rcx = ")))
        << report.toStdString();
    EXPECT_TRUE(report.contains("    Found by: given as instruction pointer in context\n 1  crashtarget!crashByNullWrite"));
    EXPECT_TRUE(report.contains("    Found by: call frame info\n"));
    EXPECT_TRUE(report.contains("  crashtarget  ???  (main)\n"));
    EXPECT_FALSE(report.contains("WARNING"));
}

// The uptime is the dump's time less the process's start, both from the dump; a start after the
// dump, or a dump without the process's times, leaves it unknown.
TEST(StackReport, ProcessUptimeIsTheDumpsTimeLessTheProcessStart)
{
    const uint32_t before = uint32_t(QDateTime::currentSecsSinceEpoch());
    CrashFixture crash("null");
    ASSERT_FALSE(crash.dump.isEmpty());
    const QByteArray bytes = readWholeFile(crash.dump);
    auto word = [](const QByteArray &data, int at) {
        uint32_t v;
        std::memcpy(&v, data.constData() + at, 4);
        return v;
    };
    const uint32_t dumpTime = word(bytes, 20);
    int misc = -1;
    for (uint32_t i = 0; i < word(bytes, 8); ++i)
        if (word(bytes, int(word(bytes, 12) + 12 * i)) == 15)
            misc = int(word(bytes, int(word(bytes, 12) + 12 * i + 8)));
    ASSERT_GE(misc, 0) << "the dump carries the process's times";
    EXPECT_EQ(word(bytes, misc + 4), 3u) << "process id and times";
    const uint32_t start = word(bytes, misc + 12);
    EXPECT_GE(start + 1, before);
    EXPECT_LE(start, dumpTime);
    struct Case
    {
        int64_t start; // the process start written into the dump, relative to the dump's time
        uint32_t flags;
        const char *line;
    };
    const Case cases[] = {{-1234, 3, "Process uptime: 1234 seconds\n"},
                          {0, 3, "Process uptime: 0 seconds\n"},
                          {10, 3, "Process uptime: not available\n"},
                          {-5, 1, "Process uptime: not available\n"}};
    SymbolArchive empty;
    for (const Case &c : cases) {
        QByteArray changed = bytes;
        const uint32_t changedStart = uint32_t(int64_t(dumpTime) + c.start);
        std::memcpy(changed.data() + misc + 4, &c.flags, 4);
        std::memcpy(changed.data() + misc + 12, &changedStart, 4);
        const QString path = crash.dir.filePath("changed.dmp");
        ASSERT_TRUE(writeWholeFile(path, changed));
        QString info, log, errors;
        EXPECT_TRUE(processDump(path, &empty, info, log, errors)) << errors.toStdString();
        EXPECT_TRUE(info.contains(QLatin1String("Crash address: 0x0\n") + c.line))
            << c.start << "\n" << info.toStdString();
    }
}

// A fatal Qt message, or an assertion the program records before it aborts, is the dump's
// assertion, reported after the crash; texts longer than the record holds are cut.
TEST(StackReport, TheAssertionStatedBeforeTheAbortFollowsTheCrash)
{
    const QString expression = QStringLiteral("rows.size() == columns.size() ").repeated(8).left(127);
    const struct
    {
        const char *mode;
        QString assertion;
    } cases[] = {{"fatal", QRegularExpression::escape("the row model lost row 7")},
                 {"assert", QRegularExpression::escape(expression + " in function crashByAssertion, in file ")
                                + "\\S*crashtarget\\.cpp at line 61"}};
    for (const auto &c : cases) {
        CrashFixture crash(c.mode);
        ASSERT_FALSE(crash.dump.isEmpty()) << c.mode;
        const QString report = reportOf(crash);
        EXPECT_TRUE(report.contains(QRegularExpression("\nCrash reason:  SIGABRT\nCrash address: 0x[0-9a-f]+\nAssertion: "
                                                       + c.assertion + "\nProcess uptime: ")))
            << report.toStdString();
    }
    // A crash without one reports none.
    EXPECT_FALSE(reportOf(CrashFixture("abort")).contains("Assertion:"));
}

TEST(StackReport, AssertionsOfTheLibrariesNameTheirKind)
{
    const struct
    {
        MinidumpAssertionInfo assertion;
        const char *text;
    } cases[] = {{{"", "", "", 0, 1}, "Invalid parameter passed to library function"},
                 {{"", "f", "", 0, 2}, "Pure virtual function called in function f"},
                 {{"x > 0", "", "a.cpp", 3, 9}, "Unknown assertion type 0x00000009 x > 0, in file a.cpp at line 3"}};
    for (const auto &c : cases)
        EXPECT_EQ(MinidumpProcessor::assertionText(c.assertion), c.text);
}

// Symbols come from the archive, else from the module's own file where that is still the build the
// dump holds; without either, frames show module offsets.
TEST(StackReport, WithoutSymbolsFramesShowModuleOffsetsAndTheModulesAWarning)
{
    CrashFixture crash("null");
    ASSERT_FALSE(crash.dump.isEmpty());
    SymbolArchive empty;
    QString own, ownLog, ownErrors;
    processDump(crash.dump, &empty, own, ownLog, ownErrors);
    EXPECT_TRUE(own.contains(QRegularExpression("\n 0  crashtarget!writeThroughNull \\[\\S*/crashtarget\\.cpp : 17 ")))
        << own.toStdString();
    EXPECT_FALSE(own.contains("WARNING")) << own.toStdString();
    EXPECT_TRUE(ownLog.contains("Symbols of crashtarget from " QUENMARK_CRASH_TARGET "\n")) << ownLog.toStdString();

    const QString rebuilt = withModuleOfAnotherBuild(crash, "crashtarget");
    ASSERT_FALSE(rebuilt.isEmpty());
    QString crashInfo = "ID: x\n\n", log, errors;
    processDump(rebuilt, &empty, crashInfo, log, errors);
    Minidump reader(rebuilt.toStdString());
    ASSERT_TRUE(reader.Read());
    const std::string id = reader.modules()[0].debugIdentifier;
    EXPECT_TRUE(crashInfo.startsWith("ID: x\n\nOperating system: "));
    EXPECT_TRUE(crashInfo.contains(QRegularExpression("\n 0  crashtarget \\+ 0x[0-9a-f]+\n")));
    EXPECT_TRUE(crashInfo.contains(QString::fromStdString("  crashtarget  ???  (main)  (WARNING: No symbols, crashtarget, "
                                                          + id + ")\n")))
        << crashInfo.toStdString();
    EXPECT_TRUE(log.contains(QString::fromStdString("No symbol file at /crashtarget/" + id + "/crashtarget.sym")));
    EXPECT_TRUE(log.contains("The module file " QUENMARK_CRASH_TARGET " is another build than the dump's\n"))
        << log.toStdString();

    // The same symbols from a folder laid out like the archive.
    SymbolArchive archive(crash.archive());
    archive.extractAll(crash.dir.filePath("tree"), true);
    QString fromFolder, folderLog, folderErrors;
    EXPECT_TRUE(processDumpWithSymbolDirectory(crash.dump, crash.dir.filePath("tree"), fromFolder, folderLog, folderErrors));
    EXPECT_EQ(fromFolder, reportOf(crash));
}

TEST(StackReport, ScansTheStackWhereAModuleHasNeitherRulesNorFramePointers)
{
    CrashFixture crash("abort");
    ASSERT_FALSE(crash.dump.isEmpty());
    const QString onlyOurs = crash.dir.filePath("ours.sym");
    ASSERT_EQ(runTool(QUENMARK_SYMBOLMAKE, {onlyOurs, QUENMARK_CRASH_TARGET}).status, 0);
    SymbolArchive archive(onlyOurs);
    // The C library has neither: the dump's is another build than the one on the disk.
    const QString updated = withModuleOfAnotherBuild(crash, "libc.so.6");
    ASSERT_FALSE(updated.isEmpty());
    QString info, log, errors;
    ASSERT_TRUE(processDump(updated, &archive, info, log, errors)) << errors.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("\n 0  libc.so.6 \\+ 0x[0-9a-f]+\n"))) << info.toStdString();
    // Scanning finds the program's frames beyond the library, among words that only look like calls.
    const int ours = info.indexOf(QRegularExpression("\n[ 0-9]{2}  crashtarget!crashByAbort \\[\\S*/crashtarget\\.cpp : 27 \\+ 0x"));
    EXPECT_GT(ours, 0) << info.toStdString();
    EXPECT_GT(info.indexOf(QRegularExpression("\n[ 0-9]{2}  crashtarget!main \\[\\S*/crashtarget\\.cpp : 101 \\+ 0x"), ours), ours);
    EXPECT_TRUE(info.mid(0, ours).contains("    Found by: stack scanning\n"));
    EXPECT_TRUE(info.contains("  libc.so.6  ???  (WARNING: No symbols, libc.so.6, "));
}

TEST(StackReport, DamagedDumpsGiveErrorsNeverACrash)
{
    CrashFixture crash("null");
    ASSERT_FALSE(crash.dump.isEmpty());
    const QByteArray bytes = readWholeFile(crash.dump);
    SymbolArchive empty;
    const QString damaged = crash.dir.filePath("damaged.dmp");
    // Every cut of the file, and a few with a byte changed in the headers and directory.
    for (int length = 0; length < bytes.size(); length += 61) {
        ASSERT_TRUE(writeWholeFile(damaged, bytes.left(length)));
        QString info, log, errors;
        EXPECT_FALSE(processDump(damaged, &empty, info, log, errors)) << length;
        EXPECT_TRUE(info.isEmpty());
        EXPECT_TRUE(errors.startsWith("Minidump " + damaged + " could not be read: ")) << errors.toStdString();
    }
    for (int at = 8; at < 96; ++at) {
        QByteArray changed = bytes;
        changed[at] = char(0xff);
        ASSERT_TRUE(writeWholeFile(damaged, changed));
        QString info, log, errors;
        processDump(damaged, &empty, info, log, errors);
    }
    QString info, log, errors;
    EXPECT_FALSE(processDump(crash.dir.filePath("missing.dmp"), &empty, info, log, errors));
    EXPECT_TRUE(errors.contains("cannot open the file"));
}

TEST(StackReport, AnArchiveThatFailsInAMemberAddsItsErrorAndPutsTheStreamsBack)
{
    CrashFixture crash("null");
    ASSERT_TRUE(crash.symbolsMade) << crash.symbolErrors.toStdString();
    const QByteArray bytes = readWholeFile(crash.archive());
    const QString cut = crash.dir.filePath("cut.sym");
    ASSERT_TRUE(writeWholeFile(cut, bytes.left(bytes.size() / 2)));
    SymbolArchive archive(cut);
    std::streambuf *const out = std::cout.rdbuf(), *const err = std::cerr.rdbuf(), *const log = std::clog.rdbuf();
    QString info = "ID: x\n\n", logText, errors;
    EXPECT_FALSE(processDump(crash.dump, &archive, info, logText, errors));
    EXPECT_EQ(std::cout.rdbuf(), out);
    EXPECT_EQ(std::cerr.rdbuf(), err);
    EXPECT_EQ(std::clog.rdbuf(), log);
    EXPECT_TRUE(info.startsWith("ID: x\n\n"));
    EXPECT_FALSE(errors.isEmpty()) << info.toStdString();
}

TEST(StackReport, RegistersWrapBeforeColumnEighty)
{
    printRegister("eip", 0x1234, 0);
    EXPECT_EQ(takeOutputCapture(), "   eip = 0x00001234");
    EXPECT_EQ(printRegister("eax", 1, 70), 19);
    EXPECT_EQ(printRegister64("rax", 1, 70), 27);
    EXPECT_EQ(printRegister64("rbx", 2, 53), 80);
    EXPECT_EQ(takeOutputCapture().toStdString(),
              "\n    eax = 0x00000001\n    rax = 0x0000000000000001   rbx = 0x0000000000000002");
    capturePrintf("%s", std::string(2000, 'x').c_str());
    EXPECT_EQ(takeOutputCapture().size(), 1023);
    // A null text fails the capture until it is taken.
    captureWrite(nullptr);
    captureWrite("lost");
    EXPECT_EQ(takeOutputCapture(), "");
    captureWrite("kept");
    EXPECT_EQ(takeOutputCapture(), "kept");
}

TEST(StackReport, PrintsThreadsWithoutFramesAndDumpsThatWereOnlyRequested)
{
    ProcessState state;
    state.system = {"Linux", "6.1", "amd64", "", 1};
    state.requestingThread = 1;
    state.threads.resize(2);
    printProcessState(state);
    const QString text = takeOutputCapture();
    EXPECT_TRUE(text.contains("     1 CPU\n\nGPU: UNKNOWN\n\nNo crash\nProcess uptime: not available\n\n"
                              "Thread 1 (requested dump, did not crash)\n <no frames>\n\nThread 0\n <no frames>\n\n"
                              "Loaded modules:\n"))
        << text.toStdString();
}

// The report of a dump of another machine, processed with no symbols.
QString reportOfDump(const SyntheticMinidump &dump, QString *errors = nullptr)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("other.dmp");
    EXPECT_TRUE(writeWholeFile(path, dump.bytes()));
    SymbolArchive empty;
    QString info, log, errorText;
    processDump(path, &empty, info, log, errorText);
    if (errors)
        *errors = errorText;
    return info;
}

// Each 16-bit part of the file version is one number; a module without fixed file information has none.
TEST(StackReport, ModuleLinesGiveTheFileVersionTheDumpRecords)
{
    SyntheticMinidump dump(9);
    dump.addThread(1, QByteArray(), 0, QByteArray());
    dump.addModule(0x400000, 0x4000, "/opt/app/prog", QByteArray(20, '\1'), {1, 2, 3, 4});
    dump.addModule(0x7f0000000000, 0x1000, "/usr/lib/libwide.so", QByteArray(20, '\2'), {10, 0, 19041, 65535});
    dump.addModule(0x7f0000100000, 0x1000, "/usr/lib/libnone.so", QByteArray(20, '\3'));
    EXPECT_TRUE(reportOfDump(dump).endsWith("Loaded modules:\n"
                                            "0x00400000 - 0x00403fff  prog  1.2.3.4  (main)\n"
                                            "0x7f0000000000 - 0x7f0000000fff  libwide.so  10.0.19041.65535\n"
                                            "0x7f0000100000 - 0x7f0000100fff  libnone.so  ???\n"))
        << reportOfDump(dump).toStdString();
}

// A process that wrote its own dump without crashing names the thread that asked for it; that thread
// comes first, not as crashed, where the record marks its id valid and the thread is in the dump.
TEST(StackReport, ADumpTheProcessRequestedNamesTheRequestingThread)
{
    const struct
    {
        uint32_t valid, requestingThread;
        const char *threads;
    } cases[] = {{3, 200, "Thread 1 (requested dump, did not crash)\n <no frames>\n\nThread 0\n <no frames>\n"},
                 {2, 100, "Thread 0 (requested dump, did not crash)\n <no frames>\n\nThread 1\n <no frames>\n"},
                 {1, 200, "Thread 0\n <no frames>\n\nThread 1\n <no frames>\n"},
                 {3, 300, "Thread 0\n <no frames>\n\nThread 1\n <no frames>\n"}};
    for (const auto &c : cases) {
        SyntheticMinidump dump(9);
        dump.addThread(100, QByteArray(), 0, QByteArray());
        dump.addThread(200, QByteArray(), 0, QByteArray());
        QByteArray request(12, '\0');
        SyntheticMinidump::set(request, 0, c.valid);
        SyntheticMinidump::set(request, 4, uint32_t(100)); // the thread that wrote the dump
        SyntheticMinidump::set(request, 8, c.requestingThread);
        dump.addStream(0x47670001, request);
        const QString info = reportOfDump(dump);
        EXPECT_TRUE(info.contains(QLatin1String("\n\nNo crash\nProcess uptime: not available\n\n") + c.threads
                                  + "\nLoaded modules:\n"))
            << c.valid << " " << c.requestingThread << "\n" << info.toStdString();
        EXPECT_FALSE(info.contains("Crash reason:"));
    }
    SyntheticMinidump cut(9);
    cut.addThread(100, QByteArray(), 0, QByteArray());
    cut.addStream(0x47670001, QByteArray(8, '\2'));
    QString errors;
    EXPECT_TRUE(reportOfDump(cut, &errors).isEmpty());
    EXPECT_TRUE(errors.endsWith(" could not be read: the dump request is cut short\n")) << errors.toStdString();
}

} // namespace
