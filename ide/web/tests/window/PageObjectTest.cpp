// The page object "corvel" as page scripts see it in the real web view: its settings, macros,
// build-log output, files and package lists, its child processes and the signals pages connect
// to; and the refusals a package's own page meets.
#include "WebPageFixture.h"
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <base/core/ProductInformation.h>
#include <build/log/BuildLog.h>
#include <console/JavaScriptConsole.h>
#include <console/ScriptWindow.h>
#include <terminal/TerminalEmulatorWindow.h>
#include <terminal/TerminalWidget.h>
#include <terminal/TerminalWindows.h>
#include <gui/actions/Actions.h>
#include <mainwindow/MainWindowGlobals.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>

#include <utility>
#include <gui/help/HistoryManager.h>
#include <gui/packages/PackageSystem.h>
#include <gui/packages/tests/PackageVersionsForTests.h>
#include <scripthost/JavaScriptCorvelObject.h>
#include <web/CorvelWebView.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <FileDialogAnswer.h>
#include <WindowScreenshot.h>
#include <sys/stat.h>

namespace {

// Each test opens a page in the view and then calls the page object through scripts run in it. The
// view belongs to this class, so it is destroyed before the window and the settings that the base
// fixture holds.
class PageObjectTest : public WebPageTest
{
protected:
    CorvelWebView view;
    QTemporaryDir scratch;

    void SetUp() override
    {
        // The base must be set up first: the tests use the window, settings, macros and actions it
        // provides.
        WebPageTest::SetUp();
        view.resize(600, 400);
    }

    // A failed load ends only this helper; the test that called it carries on.
    void open(const char *name, const QByteArray &html = "<html><body><p id='out'>page</p></body></html>")
    {
        ASSERT_TRUE(loadAndWait(&view, page(name, html)));
    }
    // Runs in the page's global scope, so a variable or a listener made in one call is still there
    // in the next, until another page is opened.
    QVariant js(const QString &code) { return view.page()->mainFrame()->evaluateJavaScript(code); }
    // An undefined or null result becomes an empty string here. Where that difference matters, the
    // tests wrap the call in String() or ask for typeof.
    QString text(const QString &code) { return js(code).toString(); }
    QString file(const char *name) const { return scratch.filePath(QLatin1String(name)); }
    // A JavaScript string literal of the text.
    static QString quoted(const QString &text)
    {
        return QLatin1Char('\'') + QString(text).replace("\\", "\\\\").replace("'", "\\'") + QLatin1Char('\'');
    }
};

} // namespace

TEST_F(PageObjectTest, SettingsAndMacrosReadAndChangeAsTheIdeKeepsThem)
{
    open("settings.htm");
    const QString checkPackages = "Environment/Internet/Check Packages";
    // Each listener marks what it heard with its kind, so the joined list shows both which signals
    // came and in what order. They look up the variable "seen" when called, so setting it to a new
    // array later clears the record without connecting again.
    js("var seen = []; corvel.environmentSettingChanged.connect(function (n) { seen.push('env:' + n); });"
       "corvel.userSettingChanged.connect(function (n, v) { seen.push('user:' + n + '=' + v); });"
       "corvel.sessionSettingChanged.connect(function (n, v) { seen.push('session:' + n + '=' + v); });");
    // Only a setting an options page shows is one of the page's: the fixture's settings come
    // without the pages, so one is shown here as the environment file shows every other.
    PropertyClass shownClass(checkPackages, PropertyType::Boolean, QStringLiteral("Environment"),
                             QStringLiteral("Internet"), QStringLiteral("Check Packages"), QString(), "Yes", 0);
    EXPECT_EQ(text("corvel.getEnvironmentSetting(" + quoted(checkPackages) + ")"), "")
        << "a setting no options page shows";
    // From here on a value with an options page stands for the setting, and the page can write and
    // read it. It is declared after its class object, so it is destroyed first.
    EnvironmentPropertyValue shown(&shownClass, 1);
    js("corvel.setEnvironmentSetting(" + quoted(checkPackages) + ", 'No')");
    EXPECT_EQ(text("corvel.getEnvironmentSetting(" + quoted(checkPackages) + ")"), "No");
    EXPECT_EQ(shown.value(), "No");
    EXPECT_EQ(text("corvel.getEnvironmentSetting('No/Such/Setting')"), "");
    js("corvel.setEnvironmentSetting('No/Such/Setting', 'x')");

    // The first entry of a name counts; values may hold "=".
    settings.builtinValue("Environment/User Settings")->setValue(QStringList{"ab=1", "a=x=y", "a=2"});
    // The entry "ab=1" begins with the same letter but is another name. In "a=x=y" the first "="
    // ends the name, which leaves "x=y", and the later "a=2" is not reached.
    EXPECT_EQ(text("corvel.getUserSetting('a')"), "x=y");
    js("seen = []; corvel.setUserSetting('a', 'x=y')");
    EXPECT_EQ(text("seen.join(',')"), "") << "an equal value stores nothing and says nothing";
    js("corvel.setUserSetting('a', '3'); corvel.setUserSetting('new', 'n')");
    // Only the first "a" is changed, in its place; the second stays as it was, and the new name is
    // added at the end.
    EXPECT_EQ(settings.builtinValue("Environment/User Settings")->stringListValue(),
              (QStringList{"ab=1", "a=3", "a=2", "new=n"}));
    // For each change the general signal of the whole list comes before the signal of the one
    // setting.
    EXPECT_EQ(text("seen.join(',')"), "env:Environment/User Settings,user:a=3,env:Environment/User Settings,user:new=n");
    js("seen = []; corvel.removeUserSetting('a')");
    // Only the first entry was removed, so the second "a", hidden until now, gives the value.
    EXPECT_EQ(text("corvel.getUserSetting('a')"), "2");
    EXPECT_EQ(text("seen.join(',')"), "env:Environment/User Settings") << "removing raises no user-setting signal";

    EXPECT_EQ(text("corvel.getSessionSetting('missing')"), "");
    js("seen = []; corvel.removeSessionSetting('missing'); corvel.setSessionSetting('s', '1'); corvel.setSessionSetting('s', '1')");
    EXPECT_EQ(window->sessionSetting("s", "none"), "1");
    // Four calls could have spoken, but removing a missing setting and storing an equal value are
    // silent, so one signal is left.
    EXPECT_EQ(text("seen.join(',')"), "session:s=1");
    js("corvel.removeSessionSetting('s')");
    // The second argument is what comes back when the setting is absent, which tells a removed
    // setting from an empty one.
    EXPECT_EQ(window->sessionSetting("s", "none"), "none");

    js("corvel.setGlobalMacro('BoardName', 'Eval')");
    EXPECT_EQ(text("corvel.getGlobalMacro('BoardName')"), "Eval");
    EXPECT_EQ(text("corvel.replaceMacros('$(BoardName)-1')"), "Eval-1");
    js("corvel.setGlobalMacro('BoardName', '')");
    EXPECT_EQ(text("corvel.getGlobalMacro('BoardName')"), "") << "an empty value removes the macro";

    EXPECT_EQ(text("corvel.getCorvelName()"), QString::fromLatin1(productGenericName()));
    EXPECT_EQ(text("corvel.getCorvelVersion()"), QString::fromLatin1(fullVersionString()));
    // The page is told only the low eight bits of the target's number.
    EXPECT_EQ(js("corvel.getCorvelTargetNumber()").toInt(), targetId() & 0xff);
    // The typeof in front shows that the result is a real string even when it is empty; undefined
    // would look the same without it.
    EXPECT_EQ(text("typeof corvel.getCurrentDeviceName() + ':' + corvel.getCurrentDeviceName()"), "string:");
    // String() makes the plus join text. Without it, false + false would be the number 0.
    EXPECT_EQ(text("String(corvel.debugIsRunning()) + corvel.debugIsStopped()"), "falsefalse");
    // The loose comparison accepts undefined as well as null.
    EXPECT_TRUE(js("corvel.evaluateDebuggerExpression('1+1') == null").toBool()) << "no value without a debug session";
    EXPECT_EQ(text("String(corvel.setSolutionAttribute('a', 'b'))"), "false") << "no project system";
}

TEST_F(PageObjectTest, BuildLogOutputKeepsEveryLineAndTheDebuggerSignalsReachThePage)
{
    open("log.htm");
    ASSERT_NE(window->buildLog, nullptr);
    // The text is split at each line break: "one\n\nthree" gives three entries with an empty one
    // in the middle, and "careful\n" gives two. With the group's name and the error that makes
    // seven, those inside the group indented by two blanks.
    js("corvel.clearBuildLog(); corvel.beginBuildLogGroup('Page');"
       "corvel.outputBuildLogMessage('one\\n\\nthree'); corvel.outputBuildLogWarning('careful\\n');"
       "corvel.outputBuildLogError('broken'); corvel.endBuildLogGroup();");
    const QString log = window->buildLog->allText();
    EXPECT_EQ(log.split('\n').mid(0, 7), (QStringList{"Page", "  one", "  ", "  three", "  careful", "  ", "  broken"}))
        << "every line an entry, the empty ones too";

    // Each listener adds its own signal's name, so the result gives the order of arrival. The
    // listener for debugUpdate is there to stay silent: "update" in the result would mean that
    // running or stopping had raised it.
    js("var heard = []; ['debugRunning', 'debugStopped', 'installedPackagesChanged', 'recentSolutionsChanged',"
       " 'newsFeedChanged'].forEach(function (s) { corvel[s].connect(function () { heard.push(s); }); });"
       "corvel.debugUpdate.connect(function () { heard.push('update'); });");
    emit window->onDebugRun();
    emit window->onDebugStop();
    emit window->installedPackagesChanged();
    emit window->recentSolutionsChanged();
    emit window->newsFeeds()->changed();
    EXPECT_EQ(text("heard.join(' ')"), "debugRunning debugStopped installedPackagesChanged recentSolutionsChanged "
                                       "newsFeedChanged");
}

TEST_F(PageObjectTest, FilesAndFoldersAreReadWrittenAndListed)
{
    open("files.htm");
    const QString crlf = file("crlf.txt");
    QFile raw(crlf);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write("a\r\nb\r\n");
    raw.close();
    // Line ends come back as a plain "\n" whatever the file uses, so a page that writes the text
    // again need not reproduce the same bytes.
    EXPECT_EQ(text("corvel.readFileToString(" + quoted(crlf) + ")"), "a\nb\n");
    EXPECT_EQ(text("corvel.readFileToString(" + quoted(file("missing")) + ")"), "");

    EXPECT_TRUE(js("corvel.writeStringToFile(" + quoted(file("out.txt")) + ", '\u00e9t\u00e9', 'ISO-8859-1')").toBool());
    QFile written(file("out.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // In ISO-8859-1 the three characters are three bytes. The next call names no codec and gets
    // UTF-8, where the one letter takes two bytes; a byte-order mark would make it five.
    EXPECT_EQ(written.readAll(), QByteArray("\xe9t\xe9"));
    EXPECT_TRUE(js("corvel.writeStringToFile(" + quoted(file("utf.txt")) + ", '\u00e9')").toBool());
    EXPECT_EQ(QFileInfo(file("utf.txt")).size(), 2) << "UTF-8 without a byte-order mark";
    EXPECT_FALSE(js("corvel.writeStringToFile(" + quoted(file("no/dir/x.txt")) + ", 'x')").toBool());
    // The write must not create missing folders on its way to failing.
    EXPECT_FALSE(QFileInfo::exists(file("no")));
    // This device can be opened, but writing to it fails for want of space. Success must therefore
    // be judged by the write and not by the opening.
    EXPECT_FALSE(js("corvel.writeStringToFile('/dev/full', 'x')").toBool()) << "a failed write is no success";

    EXPECT_TRUE(js("corvel.makeDirectory(" + quoted(file("deep/er")) + ")").toBool());
    EXPECT_TRUE(js("corvel.fileExists(" + quoted(file("deep/er")) + ")").toBool());
    // A named pipe is neither a file nor a folder, so it tells whether the listing leaves other
    // kinds out. Without a pattern the entries "." and ".." are listed too.
    ASSERT_EQ(mkfifo(QFile::encodeName(file("deep/er/pipe")).constData(), 0600), 0);
    EXPECT_EQ(js("corvel.getDirectoryList(" + quoted(file("deep/er")) + ")").toStringList(), (QStringList{".", ".."}))
        << "only files and folders are listed";
    for (const char *name : {"B.c", "a.h", ".hidden", "c.C"})
        writeTestFile(scratch, name, "x");
    // Sorted without regard to case: by character code "B.c" would come before "a.h". The pattern
    // "*.c" takes in "c.C" as well.
    EXPECT_EQ(js("corvel.getDirectoryList(" + quoted(scratch.path()) + ", '*.c;*.h')").toStringList(),
              (QStringList{"a.h", "B.c", "c.C"}))
        << "patterns ignore case, hidden entries are left out";
    EXPECT_EQ(js("corvel.getDirectoryList(" + quoted(file("none")) + ")").toStringList(), QStringList());
    // The plain call fails on a folder with something in it. The next one removes the whole tree,
    // including the pipe.
    EXPECT_FALSE(js("corvel.removeDirectory(" + quoted(file("deep")) + ")").toBool()) << "not empty";
    EXPECT_TRUE(js("corvel.removeDirectoryAndContents(" + quoted(file("deep")) + ")").toBool());
    EXPECT_TRUE(js("corvel.removeFile(" + quoted(file("a.h")) + ")").toBool());
    EXPECT_FALSE(QFileInfo::exists(file("a.h")));

    EXPECT_EQ(text("corvel.formatXMLString('<a><b/></a>', 4)"), "<a>\n    <b/>\n</a>\n");
    // Text that is not well formed gives an empty string, not a partly formatted one.
    EXPECT_EQ(text("corvel.formatXMLString('<a><b></a>')"), "");
}

TEST_F(PageObjectTest, PackageListsComeFromTheInstalledPackagesDocumentation)
{
    QTemporaryDir packages;
    QDir().mkpath(packages.filePath("packages"));
    // Board names no type, but its board attributes make it one, and its cpu_name is then left out
    // of the details. It has two local files and a web link, one of the files with a title that
    // the search below must reject.
    writeTestFile(packages, "packages/Board_package.xml",
                  "<package name=\"Board\" title=\"Eval Board\" version=\"1.0\" board_manufacturer=\"Tavisk\" "
                  "board_name=\"EVB-1\" cpu_name=\"ignored\"><group title=\"Samples\"/>"
                  "<file file_name=\"/s/blink.duz\" title=\"Blink Samples\"/><file file_name=\"/s/other.duz\" title=\"Other\"/>"
                  "<link url=\"https://example.org/x.duz\" title=\"Web Samples\"/></package>");
    // Lib states its type itself and has neither board nor chip attributes.
    writeTestFile(packages, "packages/Lib_package.xml", "<package name=\"Lib\" type=\"library\" version=\"2.0\"/>");
    PackageSystem &system = PackageSystem::instance();
    // The package system is one shared instance, so the test points it at its own folder and then
    // has it read the list.
    system.changePackagesDirectory(packages.path(), false);
    system.refreshPackageList();
    PackageSystemPackageInfo offered;
    offered.name = "Board";
    offerVersions(offered, {"1.5"});
    PackageSystemPackageInfo chip;
    chip.name = "Chip";
    offerVersions(chip, {"3.0"});
    // Board is offered in a newer version than the one installed, while Chip is offered without
    // being installed. Lib is installed without being offered.
    system.setAvailablePackages({offered, chip});
    open("packages.htm");

    // Board and Lib; a package that is only offered does not count.
    EXPECT_EQ(js("corvel.getNumberOfPackagesInstalled()").toInt(), 2);
    const QVariantMap board = js("corvel.getPackageDetails('Board')").toMap();
    EXPECT_EQ(board.value("type"), "board");
    EXPECT_EQ(board.value("board_manufacturer"), "Tavisk");
    EXPECT_EQ(board.value("board_name"), "EVB-1");
    EXPECT_EQ(board.value("version_installed"), "1.0");
    EXPECT_EQ(board.value("update_version_available"), "1.5");
    EXPECT_FALSE(board.contains("cpu_name"));
    const QVariantMap lib = js("corvel.getPackageDetails('Lib')").toMap();
    EXPECT_EQ(lib.value("type"), "library");
    EXPECT_FALSE(lib.contains("board_name") || lib.contains("cpu_name") || lib.contains("update_version_available"));
    const QVariantMap chipDetails = js("corvel.getPackageDetails('Chip')").toMap();
    // Nothing but a name and a version was given for Chip, and it is reported as a cpu. The cpu
    // keys must be there even so, whatever their values.
    EXPECT_EQ(chipDetails.value("type"), "cpu");
    EXPECT_TRUE(chipDetails.contains("cpu_manufacturer") && chipDetails.contains("cpu_name") && chipDetails.contains("cpu_family"));
    EXPECT_FALSE(chipDetails.contains("version_installed")) << "not installed";
    EXPECT_TRUE(js("corvel.getPackageDetails('Nobody')").toMap().isEmpty());

    const QVariantList updates = js("corvel.getPackageUpdates(0)").toList();
    // Only Board qualifies, with 1.0 installed and 1.5 offered: Lib has no offer and Chip is not
    // installed.
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates[0].toMap().value("version_available"), "1.5");

    // After the escapes of C++ and of JavaScript the pattern for the file is ".*\.duz". The
    // pattern for the title drops "Other", which leaves the blink file and the web link.
    const QString samples = "corvel.getPackageFiles(%1, '', '.*\\\\.duz', '.*Samples.*')";
    const QVariantList found = js(samples.arg(20)).toList();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].toMap().value("url"), "/s/blink.duz");
    EXPECT_EQ(found[0].toMap().value("package"), "Board");
    EXPECT_EQ(found[1].toMap().value("url"), "") << "a web link has no local path";
    EXPECT_EQ(found[1].toMap().value("title"), "Web Samples");
    // A negative count sets no limit, so both matches come back, while a count of 1 cuts the list
    // to one.
    EXPECT_EQ(js(samples.arg(-3)).toList().size(), 2);
    EXPECT_EQ(js(samples.arg(1)).toList().size(), 1);
    EXPECT_EQ(js("corvel.getPackageFiles(0, 'Samples', 'blink')").toList().size(), 0) << "the filter matches whole";
    EXPECT_EQ(js("corvel.getPackageFiles(0, 'Links')").toList().size(), 0);
    // The shared instance outlives this test, so its folder and its offers are put back for the
    // next one.
    system.changePackagesDirectory(QString(), false);
    system.setAvailablePackages({});
}

TEST_F(PageObjectTest, ChildProcessesTakeTheirArgumentsAsAListAndReportTheirEnd)
{
    open("spawn.htm");
    // The backslashes pass through C++ and JavaScript, so the shell's printf gets "\r\n" as an
    // escape and writes the two bytes. They come back unchanged, unlike line ends in
    // readFileToString(), and the two output streams stay apart.
    QVariantMap result = js("corvel.spawn('/bin/sh', ['-c', 'printf \"out\\\\r\\\\n\"; printf err >&2; exit 3'])").toMap();
    EXPECT_EQ(result.value("status").toInt(), 3);
    EXPECT_EQ(result.value("stdout"), "out\r\n");
    EXPECT_EQ(result.value("stderr"), "err");
    result = js("corvel.spawn('/bin/echo', ['$(HOME); rm -rf x', '`id`'])").toMap();
    // No shell stands between page and program: the $(...) form is not expanded as a macro, the
    // semicolon starts no second command and the backquotes run nothing. The blank between the two
    // arguments is echo's own.
    EXPECT_EQ(result.value("stdout"), "$(HOME); rm -rf x `id`\n") << "arguments reach the program as they are";
    // The program needs one second and gets 100 milliseconds. It is given up before it ends, so
    // the result has no exit status.
    result = js("corvel.spawn('/bin/sleep', ['1'], '', 100)").toMap();
    EXPECT_EQ(result.value("error"), "timeout");
    EXPECT_FALSE(result.contains("status"));
    result = js("corvel.spawn('/no/such/program')").toMap();
    // The whole map is compared, so a program that never started reports neither a status nor any
    // output.
    EXPECT_EQ(result, (QVariantMap{{"error", "failed to start"}}));
    // The shell sends the signal to itself. A process ended by a crash is told from one that exits
    // with a number, like the 3 above.
    result = js("corvel.spawn('/bin/sh', ['-c', 'kill -SEGV $$'])").toMap();
    EXPECT_EQ(result.value("error"), "fault");
    result = js("corvel.spawn('/bin/sh', ['-c', 'printf \"$PAGE_VAR\"'], " + quoted(scratch.path())
                + ", -1, {PAGE_VAR: '\u00e9'}, false, 'UTF-8')")
                 .toMap();
    EXPECT_EQ(result.value("stdout"), QString::fromUtf8("\xc3\xa9")) << "decoded with the codec named";

    // A process object driven step by step.
    js("corvel.createProcessObject('cat'); var lines = [];"
       "cat.finished.connect(function () { lines.push('finished ' + cat.normalExit()); });");
    // The object was made under a name, and the page now uses it as a global variable of that
    // name.
    EXPECT_TRUE(js("cat.start('/bin/cat')").toBool());
    EXPECT_TRUE(js("cat.isRunning()").toBool());
    // The call answers true without starting anything. A second cat would look for a file called
    // "ignored" and would not echo what is written next.
    EXPECT_TRUE(js("cat.start('/bin/cat', ['ignored'])").toBool()) << "a running process is left alone";
    js("cat.writeStandardInput('one\\r\\ntwo\\n\u00e9')");
    // Waits up to 200 * 10 milliseconds, two seconds in all. The wait runs the event loop, which
    // the process needs to deliver its output.
    for (int tries = 0; tries < 200 && !js("cat.canReadStandardOutputLine()").toBool(); ++tries)
        QTest::qWait(10);
    // Reading a line takes off the "\n" only, so the "\r" written before it stays.
    EXPECT_EQ(text("cat.readStandardOutputLine()"), "one\r");
    EXPECT_EQ(text("cat.readStandardOutputLine()"), "two");
    // The last piece has no line end, so canReadStandardOutputLine() would never announce it; a
    // fixed wait stands in.
    QTest::qWait(50);
    // The letter was written as two UTF-8 bytes, and the process object hands back each byte as a
    // character. The spawn() call above gave one character because it named a codec.
    EXPECT_EQ(text("cat.readStandardOutput()"), QString::fromLatin1("\xc3\xa9")) << "two bytes, one character each";
    js("cat.kill(); cat.waitForFinished(2000)");
    // The listener pushes its line when the finished signal arrives, so the loop keeps events
    // running until there is one. A killed process did not exit normally, hence "false".
    for (int tries = 0; tries < 200 && text("lines.join()").isEmpty(); ++tries)
        QTest::qWait(10);
    EXPECT_EQ(text("lines.join()"), "finished false") << "killed";

    js("corvel.createProcessObject('env'); env.setEnvironmentVariable('ONLY', 'this');"
       "env.start('/usr/bin/env'); env.waitForFinished(5000);");
    EXPECT_EQ(text("env.readStandardOutput()"), "ONLY=this\n") << "the one variable is the whole environment";
    // HOME is not among the variables set, so the default given in the call comes back.
    EXPECT_EQ(text("env.getEnvironmentVariable('HOME', 'none')"), "none");
    // The second argument starts the object with a copy of the IDE's own environment in place of
    // an empty one.
    js("corvel.createProcessObject('inherits', true)");
    EXPECT_EQ(text("inherits.getEnvironmentVariable('HOME', 'none')"), qEnvironmentVariable("HOME"));

    const QString blanks = scratch.filePath("with blank");
    QDir().mkpath(blanks);
    QFile script(blanks + "/say hi");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho hi\n");
    // Closed before it is started: the text has to be on disk, and Linux refuses to execute a file
    // that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    js("corvel.createProcessObject('blank'); blank.start(" + quoted(blanks + "/say hi") + "); blank.waitForFinished(5000)");
    EXPECT_EQ(text("blank.readStandardOutput()"), "hi\n") << "a path with blanks is one program";
    // The same object can be started again after its process has ended, and a program that does
    // not exist is reported by the result.
    EXPECT_FALSE(js("blank.start('/no/such/program')").toBool());
}

TEST_F(PageObjectTest, APackagesOwnPageIsRefusedWhatRunsWritesOrChanges)
{
    QTemporaryDir packages;
    // The page's file will lie under this packages folder, and that is what makes it a package's
    // own page.
    PackageSystem::instance().changePackagesDirectory(packages.path(), false);
    QDir().mkpath(packages.filePath("docs"));
    const QString pagePath = writeTestFile(packages, "docs/page.htm", "<html><body><p>package page</p><script>var ready = 1;</script></body></html>");
    const QString victim = writeTestFile(scratch, "victim.txt", "keep");
    ASSERT_TRUE(loadAndWait(&view, QUrl::fromLocalFile(pagePath)));
    ASSERT_NE(view.scriptObject(), nullptr);
    EXPECT_FALSE(view.scriptObject()->isPrivileged());
    // Known values are set from the C++ side first, so that the checks after the loop can show
    // that nothing moved.
    settings.builtinValue("Environment/User Settings")->setValue(QStringList{"u=1"});
    window->setSessionSetting("s", "1");
    const QString checkPackages = settings.builtinValue("Environment/Internet/Check Packages")->value();

    // Each row is a call and its result as text: "undefined" for calls without a result, else the
    // kind's empty or failing value. %1 stands for the file to be kept and %2 for the folder
    // around it.
    const struct {
        const char *call;
        const char *result;
    } refusals[] = {
        {"corvel.setEnvironmentSetting('Environment/Internet/Check Packages', 'Maybe')", "undefined"},
        {"corvel.setUserSetting('u', '2')", "undefined"},
        {"corvel.removeUserSetting('u')", "undefined"},
        {"corvel.setSessionSetting('s', '2')", "undefined"},
        {"corvel.removeSessionSetting('s')", "undefined"},
        {"corvel.setGlobalMacro('Injected', 'x')", "undefined"},
        {"corvel.openSolution('/tmp/none.duz')", "false"},
        {"corvel.reloadSolution()", "false"},
        {"corvel.setActiveProject('x')", "false"},
        {"corvel.activateAction('Browser.Home')", "undefined"},
        {"corvel.installPackages(['Board'])", "undefined"},
        {"corvel.updatePackages(['Board'])", "undefined"},
        {"corvel.openURL('action://Browser.Home')", "undefined"},
        {"corvel.readFileToString('%1')", ""},
        {"corvel.writeStringToFile('%1', 'gone')", "false"},
        {"corvel.removeFile('%1')", "false"},
        {"corvel.fileExists('%1')", "false"},
        {"corvel.makeDirectory('%2/made')", "false"},
        {"corvel.removeDirectory('%2/empty')", "false"},
        {"corvel.removeDirectoryAndContents('%2')", "false"},
        {"corvel.getDirectoryList('%2').length", "0"},
        {"corvel.spawn('/bin/touch', ['%2/spawned']).error", "refused"},
        {"corvel.createProcessObject('p'), typeof p", "undefined"},
    };
    // The folder must exist, so that the false from removeDirectory() is a refusal and not a
    // missing folder.
    QDir().mkpath(scratch.filePath("empty"));
    QSignalSpy home(ideActions->actionByName(QStringLiteral("Browser.Home")), SIGNAL(activated()));
    for (const auto &r : refusals) {
        const QString call = QString::fromLatin1(r.call).replace("%1", victim).replace("%2", scratch.path());
        EXPECT_EQ(text("String(" + call + ")"), r.result) << r.call;
    }
    // The results alone prove little, since a call without a result gives "undefined" whether it
    // worked or not. The state behind each kind of call is therefore compared too.
    EXPECT_EQ(settings.builtinValue("Environment/Internet/Check Packages")->value(), checkPackages);
    EXPECT_EQ(settings.builtinValue("Environment/User Settings")->stringListValue(), QStringList{"u=1"});
    EXPECT_EQ(window->sessionSetting("s", QString()), "1");
    EXPECT_TRUE(macros.value("Injected").isEmpty());
    EXPECT_EQ(home.count(), 0);
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo::exists(scratch.filePath("empty")));
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath("made")) || QFileInfo::exists(scratch.filePath("spawned")));
    // What only shows or reads the IDE's own state stays.
    EXPECT_EQ(text("corvel.getUserSetting('u')"), "1");
    EXPECT_EQ(text("corvel.formatXMLString('<a/>')"), "<a/>\n");
    PackageSystem::instance().changePackagesDirectory(QString(), false);

    // The same calls from a page the user opened work.
    open("own.htm");
    // The view is the same one as before, so the right goes with the page being shown and is
    // worked out anew for each.
    EXPECT_TRUE(view.scriptObject()->isPrivileged());
    EXPECT_EQ(text("corvel.readFileToString('" + victim + "')"), "keep");
    saveWindowScreenshot(&view);
}

TEST_F(PageObjectTest, APageOpensASolutionRunsCommandsAndAsksForFiles)
{
    open("solution.htm");
    // The IDE's explorer, whose rows name the active project.
    new ProjectWindow(window.get());
    const QString solution = writeTestFile(scratch, "demo.duz",
                                           "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Demo\" target=\"0\" version=\"2\">"
                                           "<project Name=\"App\"/></solution>\n");
    // The page gets its answer after the solution is loaded, so the project system can be used on
    // the next line.
    EXPECT_TRUE(js("corvel.openSolution(" + quoted(solution) + ", false)").toBool());
    ASSERT_NE(window->projectSystem(), nullptr);
    EXPECT_TRUE(js("corvel.reloadSolution()").toBool());
    EXPECT_TRUE(js("corvel.setSolutionAttribute('note', 'from a page')").toBool());
    EXPECT_EQ(text("corvel.getSolutionAttribute('note')"), "from a page");
    // A project system without a solution still answers true and stores nothing.
    ProjectElement *loaded = std::exchange(window->projectSystem()->solution, nullptr);
    // The solution is taken out for this one call, which answers true although there is nowhere to
    // keep the value.
    EXPECT_TRUE(js("corvel.setSolutionAttribute('note', 'nowhere')").toBool());
    // Put back before anything else uses it. The old value read below shows that "nowhere" was not
    // stored.
    window->projectSystem()->solution = loaded;
    EXPECT_EQ(text("corvel.getSolutionAttribute('note')"), "from a page");
    EXPECT_TRUE(js("corvel.setActiveProject('App')").toBool());
    EXPECT_EQ(text("corvel.getActiveProject()"), "App");
    // A name that no project has is refused with false.
    EXPECT_FALSE(js("corvel.setActiveProject('Nowhere')").toBool());

    QSignalSpy home(ideActions->actionByName(QStringLiteral("Browser.Home")), SIGNAL(activated()));
    js("corvel.activateAction('Browser.Home'); corvel.openURL('action://Browser.Home')");
    // The two ways, by the action's name and by a link with the action scheme, run it once each.
    EXPECT_EQ(home.count(), 2) << "the page's own commands and command links run";
    macros.setMacro("BoardDir", "/boards", QString());
    EXPECT_EQ(text("corvel.getSystemMacro('BoardDir')"), "/boards");
    js("corvel.debugLocateToPC(0x100)");

    // The dialogs open where the page asks, then where the last choice was made.
    const QString chosen = writeTestFile(scratch, "pick.txt", "x");
    QString startedIn;
    // Armed before the script runs, because the dialog holds the script until it is closed: the
    // answer has to come from inside the dialog's own event loop.
    closeWhenShown([&](QWidget *shown) {
        auto *chooser = qobject_cast<QFileDialog *>(shown);
        ASSERT_NE(chooser, nullptr);
        startedIn = chooser->directory().path();
        enterFileName(chooser, "pick.txt");
        // QFileDialog keeps accept() protected, so it is called by its name.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    EXPECT_EQ(text("corvel.browseExistingFileName('Pick', " + quoted(scratch.path()) + ")"), chosen);
    EXPECT_EQ(startedIn, scratch.path());
    closeWhenShown([&](QWidget *shown) {
        auto *chooser = qobject_cast<QFileDialog *>(shown);
        ASSERT_NE(chooser, nullptr);
        startedIn = chooser->directory().path();
        chooser->reject();
    });
    // No folder is given, so the dialog has to choose where to open, and its starting folder is
    // noted before it is cancelled.
    EXPECT_EQ(text("corvel.browseSaveFileName('Save as')"), "") << "cancelled";
    EXPECT_EQ(startedIn, scratch.path()) << "where the last choice was made";
    EXPECT_EQ(view.scriptObject()->lastBrowsedDirectory(), scratch.path()) << "a cancel keeps it";
}

// Several files, then a folder: each chosen in the toolkit's own dialog, which lists hidden
// entries too, and each choice moves where the next dialog opens.
TEST_F(PageObjectTest, SeveralFilesOrAFolderAreChosenInTheToolkitsOwnDialog)
{
    open("choices.htm");
    const QString several = scratch.filePath("several");
    QDir().mkpath(several + "/sub");
    const QString one = writeTestFile(scratch, "several/one.txt", "1");
    const QString two = writeTestFile(scratch, "several/two.txt", "2");
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool ownDialog = false, hiddenListed = false;
    QString startedIn;
    // Makes an answer for one dialog: it notes how the dialog was set up, types the text and
    // accepts. The text is captured by value, since the parameter is gone by the time the dialog
    // appears; the notes are captured by reference to reach the test.
    const auto answer = [&](const QString &typed) {
        return [&, typed](QWidget *shown) {
            auto *chooser = qobject_cast<QFileDialog *>(shown);
            ASSERT_NE(chooser, nullptr);
            mode = chooser->fileMode();
            ownDialog = chooser->testOption(QFileDialog::DontUseNativeDialog);
            hiddenListed = chooser->filter() & QDir::Hidden;
            startedIn = chooser->directory().path();
            enterFileName(chooser, typed);
            QMetaObject::invokeMethod(chooser, "accept");
        };
    };
    // Names in quotes, set apart by a blank, are how the toolkit's dialog takes several files in
    // one field.
    closeWhenShown(answer("\"one.txt\" \"two.txt\""));
    EXPECT_EQ(js("corvel.browseExistingFileNames('Pick some', " + quoted(several) + ", 'Texts (*.txt)')").toStringList(),
              (QStringList{one, two}));
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    EXPECT_TRUE(ownDialog);
    EXPECT_TRUE(hiddenListed);
    EXPECT_EQ(view.scriptObject()->lastBrowsedDirectory(), several) << "the first chosen file's folder";

    // A relative name, so the result is right only if the dialog opened in the folder of the last
    // choice.
    closeWhenShown(answer("sub"));
    EXPECT_EQ(text("corvel.browseExistingDirectory('Folder')"), several + "/sub");
    EXPECT_EQ(mode, QFileDialog::Directory);
    EXPECT_EQ(startedIn, several) << "an empty folder opens where the last choice was made";
    EXPECT_EQ(view.scriptObject()->lastBrowsedDirectory(), several + "/sub") << "the chosen folder itself";

    closeWhenShown([](QWidget *shown) { qobject_cast<QDialog *>(shown)->reject(); });
    EXPECT_EQ(js("corvel.browseExistingFileNames('Pick none')").toStringList(), QStringList()) << "cancelled";
    // As with a single file, a cancelled dialog leaves the remembered folder alone.
    EXPECT_EQ(view.scriptObject()->lastBrowsedDirectory(), several + "/sub");
}

TEST_F(PageObjectTest, TheSerialTerminalIsHeardAndTheScriptConsoleWrittenTo)
{
    auto *terminal = new TerminalEmulatorWindow("Ter&minal Emulator", QIcon(), "TerminalEmulatorWindow", window.get(),
                                                "$ide_terminal_emulator_window");
    terminalEmulatorWindow = terminal;
    scriptWindow = new ScriptWindow("&Script Console", QIcon(), "ScriptWindow", window.get(), "$ide_script_console_window");
    open("terminal.htm");
    js("var received = ''; corvel.terminalEmulatorTextAppended.connect(function (t) { received += t; });"
       "corvel.outputToScriptConsole('from the page')");
    // The text goes in at the terminal widget and reaches the page's listener before the next line
    // reads it.
    terminal->terminal()->appendText("board says hi");
    EXPECT_EQ(text("received"), "board says hi");
    // The host IDE's page object has the debug terminal's signal too, though nothing raises it here.
    EXPECT_EQ(text("try { corvel.debugTerminalTextAppended.connect(function (t) { received += t; }); 'connected' }"
                   " catch (e) { String(e) }"),
              "connected");
    // Either of the first two lines will do, as the console may already hold one.
    EXPECT_TRUE(scriptWindow->console()->lineText(0).contains("from the page")
                || scriptWindow->console()->lineText(1).contains("from the page"));
    // Deleting a child takes it off its parent's list, so the fixture's window will not delete
    // either of them again.
    delete scriptWindow;
    delete terminal;
}
