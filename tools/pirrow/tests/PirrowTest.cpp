// pirrow as a user runs it: options, defines before loads before script lines, the exit statuses
// and uncaught exceptions, and scripts that node runs alike.
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every run starts in the fixture's temporary directory, so relative script paths and files that
// scripts write resolve there and disappear with the test.
class PirrowTest : public ::testing::Test
{
protected:
    ToolResult pirrow(const QStringList &arguments) { return runTool("pirrow", arguments, dir.path()); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PirrowTest, UsageOptionsAndExitStatuses)
{
    // out is compared whole, while a non-empty err is a fragment that may stand anywhere in
    // stderr; the option errors therefore begin at the colon and leave the text before it
    // unchecked. In the exit case, x is set to 1 by the first word and read by the second, giving
    // 1 + 2 = 3.
    const struct {
        QStringList arguments;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"-verbose"}, 0, "", ""},
        {{"-verbose", "-help", "WScript.Echo('no')"}, 0, "", "Usage: pirrow [options] script\n"},
        {{"-nosuch", "WScript.Echo('no')"}, 1, "", ": error: unrecognised option -nosuch\n"},
        {{"-load"}, 1, "", ": error: expected argument for option -load\n"},
        {{"-load", "missing.js"}, 1, "", "error: cannot load missing.js\n"},
        {{"var x = 1", "ZuvikSys.exit(x + 2)", "WScript.Echo('not reached')"}, 3, "", ""},
        // An Error object the engine raises reports its message.
        {{"WScript.Echo('out'); undefinedFunction()"}, 1, "out", "error: not a function object\n"},
        {{"ZuvikSys.exit()"}, 0, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolResult result = pirrow(c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out.toStdString(), c.out);
        // A search for an empty string succeeds in any text, so silence on stderr needs an exact
        // comparison.
        if (c.err.empty())
            EXPECT_EQ(result.err.toStdString(), "");
        else
            EXPECT_NE(result.err.toStdString().find(c.err), std::string::npos) << result.err.toStdString();
    }
    const ToolResult usage = pirrow({});
    EXPECT_EQ(usage.status, 0);
    EXPECT_TRUE(usage.err.contains("Pirrow"));
    EXPECT_TRUE(usage.err.endsWith("  -verbose                    Produce verbose output\n"));
}

// A file to load is the path as given: the installation's folders are not searched for it.
TEST_F(PirrowTest, LoadFilesAreTheirPathsAsGiven)
{
    const QString installed = dir.filePath("install/bin/pirrow");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("install/bin")) && QDir().mkpath(dir.filePath("work")));
    // The tool is copied so that lib.js can lie right beside the executable while the working
    // directory is a different folder.
    ASSERT_TRUE(QFile::copy(installedTool("pirrow"), installed));
    ASSERT_TRUE(writeWholeFile(dir.filePath("install/bin/lib.js"), "var loaded = 1;\n"));
    const ToolResult beside = runTool(installed, {"-load", "lib.js"}, dir.filePath("work"));
    EXPECT_EQ(beside.status, 1);
    EXPECT_EQ(beside.err.toStdString(), "error: cannot load lib.js\n");
    // The relative path resolves from work. loaded is 1, so status 1 + 4 = 5 shows that the file
    // ran before the script line.
    const ToolResult named = runTool(installed, {"-load", "../install/bin/lib.js", "ZuvikSys.exit(loaded + 4)"},
                                     dir.filePath("work"));
    EXPECT_EQ(named.status, 5) << named.err.toStdString();
}

// The command line gives the script first, then the load, then the defines, which is the reverse
// of the order they must run in. lib.js reads a and the script reads loaded, so running them in
// the order given would fail or change the output.
TEST_F(PirrowTest, DefinesComeBeforeLoadsBeforeScriptLines)
{
    ASSERT_TRUE(writeWholeFile(dir.filePath("lib.js"), "var loaded = 'from ' + a;\n"));
    const ToolResult result = pirrow({"WScript.Echo(loaded + ' ' + typeof x + '[' + x + '] [' + b + ']')", "-load",
                                      "lib.js", "-define", "a=b=c", "-define", "=x", "-define", "b", "-verbose"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    // The verbose lines record the order of execution. x has an empty value yet its type is
    // string, so a define without a value is still a defined variable.
    EXPECT_EQ(result.out.toStdString(), "defining: a=b\ndefining: x=\ndefining: b=\nloading: lib.js\n"
                                        "executing: WScript.Echo(loaded + ' ' + typeof x + '[' + x + '] [' + b + ']')\n"
                                        "from b string[] []");
    // What the scripts write stays when a later one fails.
    ASSERT_TRUE(writeWholeFile(dir.filePath("bad.js"), "ZuvikSys.writeStringToFile('kept.txt', 'k');\nfoo(;\n"));
    // The second line of bad.js is a syntax error. The file is parsed as a whole before any of it
    // runs, so the write on its first line never happens and kept.txt must not exist.
    const ToolResult bad = pirrow({"-load", "bad.js"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.startsWith("error: ")) << bad.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("kept.txt")));
    // This text parses, and the error comes only when undefinedFunction is called, after the write
    // has finished; the run fails but the file stays.
    const ToolResult kept = pirrow({"ZuvikSys.writeStringToFile('kept.txt', 'k'); undefinedFunction()"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(readWholeFile(dir.filePath("kept.txt")), "k");
}

TEST_F(PirrowTest, SharedEcmaScriptRunsAsInNode)
{
    if (!QFileInfo::exists("/usr/bin/node"))
        GTEST_SKIP() << "node is not installed";
    // Each program reports through out, the one function defined differently for the two hosts.
    // The arithmetic row covers 32-bit conversion: 2 << 30 wraps to -2147483648, and -1 >>> 28
    // gives 15.
    const char *const programs[] = {
        "var a = [3, 1, 2]; a.sort(); out(a.join(',') + ' ' + a.length + ' ' + a.concat([4]).reverse());",
        "out((7 / 2) + ' ' + (7 % 3) + ' ' + Math.floor(-2.5) + ' ' + (0.5 + 0.25) + ' ' + (1 / 4) + ' ' + (2 << 30) +"
        " ' ' + (-1 >>> 28) + ' ' + parseInt('ff', 16) + ' ' + (123.456).toFixed(1));",
        "var s = 'Hello, World'; out(s.toUpperCase() + '|' + s.indexOf('o') + '|' + s.substring(7) + '|' +"
        " s.split(', ').length + '|' + s.charCodeAt(1) + '|' + s.replace('World', 'there'));",
        "var o = new Object(); o.a = [1, 2]; o['b c'] = 'x'; var keys = ''; for (var k in o) keys += k + ';';"
        " out(keys + ' ' + o.a[1] + ' ' + typeof o + ' ' + typeof o.z);",
        "function f(n) { return n < 2 ? n : f(n - 1) + f(n - 2); } out(f(20) + ' ' + f.length);"
        " var e = new Error('m'); out(e.message + ' ' + e.name);",
        "out(new Error('boom').message + ' ' + new Error('again').message.length);",
    };
    for (const char *program : programs) {
        SCOPED_TRACE(program);
        const ToolResult ours = pirrow({"function out(x) { WScript.Echo(String(x)); }", program});
        // process.stdout.write adds no newline of its own, which lets node's output be compared
        // with pirrow's character for character; console.log would add one.
        const ToolResult peer =
            runTool("/usr/bin/node", {"-e", QString("function out(x) { process.stdout.write(String(x)); }\n") + program});
        // Without a good reference run the comparison means nothing, so a node failure ends the
        // test, while a pirrow mismatch is recorded and the remaining programs still run.
        ASSERT_EQ(peer.status, 0) << peer.err.toStdString();
        EXPECT_EQ(ours.status, 0) << ours.err.toStdString();
        EXPECT_EQ(ours.out.toStdString(), peer.out.toStdString());
    }
}
