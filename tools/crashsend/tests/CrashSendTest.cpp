/*
 * Drives the crash reporter two ways: as a child process run with command-line arguments, and as a
 * dialog inside the test process, with loopback mail peers on the receiving end. A sending test
 * starts its peer, then a ReportSettings object whose temporary user directory names that peer,
 * and only then the program or dialog. The dialog tests mostly take their dump from a program that
 * CrashFixture crashes, and compare the text of reportText with expected sections or with the mail
 * that arrives. The user directory and the install directories are state of the whole process, so
 * the tests depend on running one after another in it.
 */
#include "CrashFixture.h"
#include "MailPeer.h"

#include <CrashReportText.h>
#include <CrashSend.h>
#include <CrashSendProgram.h>

#include <CrashReporters.h>
#include <ToolRun.h>
#include <WindowScreenshot.h>

#include <base/core/InstallDirectories.h>
#include <base/core/UserDirectories.h>

#include <QHostAddress>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <utime.h>

namespace {

// The user's own crash-report settings, pointing the reporter at a test server.
class ReportSettings
{
public:
    // The environment variable is set before corvelUserDirectory() is asked for a path, and a
    // crashsend started later as a child inherits it. Construct this before the program or dialog
    // that is to use the settings.
    explicit ReportSettings(const QString &server, const QString &caCertificates = QString())
    {
        qputenv("QUENMARK_ROOT_USER_DIR", root.path().toLocal8Bit());
        setRootUserDirectory(QString());
        QDir().mkpath(corvelUserDirectory());
        // The text ends in a newline within its single section, so a test can append another key
        // to [mail], as SendsOnlyOnTheClick does with a port.
        writeWholeFile(corvelUserDirectory() + "/crashsend.ini",
                       QStringLiteral("[mail]\nserver=%1\ngreeting_domain=tests.example\n"
                                      "sender=Reporter <reports@tests.example>\nrecipient=inbox@tests.example\n"
                                      "ca_certificates=%2\n")
                           .arg(server, caCertificates)
                           .toUtf8());
    }
    // The variable is removed, not put back to an earlier value, so two of these objects must not
    // overlap: the end of one would take the setting from the other. This body runs before root is
    // destroyed, so the variable is gone before the directory it names.
    ~ReportSettings()
    {
        qunsetenv("QUENMARK_ROOT_USER_DIR");
        setRootUserDirectory(QString());
    }
    // Deletes the directory with the settings in it when the object goes, so the object must
    // outlive the send.
    QTemporaryDir root;
};

// The dialog mails the report server on port 25: its tests serve mail there on a loopback address of
// their own, where this host lets them.
bool canServeMailOn(const QString &address)
{
    // The probe stops listening when the function returns, which leaves the port free for the
    // MailPeer the caller starts next. Ports below 1024 commonly need a privilege, so callers skip
    // their test on false instead of failing it.
    QTcpServer server;
    return server.listen(QHostAddress(address), reportMailPort);
}

// Cuts at the first blank line: in "A: b\r\n\r\nhi" it is found at 4, and 4 + 4 = 8 is where "hi"
// starts. The message must have a blank line; without one, -1 + 4 would return everything from the
// fourth byte on.
QByteArray bodyOf(const QByteArray &message)
{
    return message.mid(message.indexOf("\r\n\r\n") + 4);
}

TEST(CrashSendProgram, WithoutArgumentsDoesNothing)
{
    const ToolResult result = runTool("crashsend", {});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

// The mail is sent by a child process, so the addresses checked here show that the settings file
// was found through the inherited environment.
TEST(CrashSendProgram, TestModeSendsTheSystemDescriptionAndSaysWhetherItWent)
{
    auto peer = MailPeer::sink();
    ASSERT_TRUE(peer->started());
    ReportSettings settings("127.0.0.1");
    const QString port = QString::number(peer->port);
    ToolResult sent = runTool("crashsend", {"--test", port, "127.0.0.1"});
    EXPECT_EQ(sent.status, 0);
    EXPECT_EQ(sent.out, "OK\n") << sent.err.toStdString();
    ASSERT_TRUE(peer->waitForMessage());
    // The envelope holds bare addresses, although the settings give the sender a display name. Its
    // last line tells how the connection ran, here without TLS because the sink was given no
    // certificate.
    EXPECT_EQ(peer->envelope(), "reports@tests.example\ninbox@tests.example\nplain\n");
    const QByteArray message = peer->message();
    // The version is compared only up to "5.4.", so that its last part may change between builds.
    EXPECT_TRUE(message.contains("\r\nSubject: Quenmark for ARM 5.4.")) << message.toStdString();
    EXPECT_TRUE(message.contains(" Crash Report\r\n"));
    const QByteArray body = bodyOf(message);
    EXPECT_TRUE(body.startsWith("Product: Quenmark for ARM\r\nVersion: 5.4.")) << body.toStdString();
    EXPECT_TRUE(body.contains("\r\nVariant: Linux x64 ARM\r\n"));
    EXPECT_TRUE(body.contains("\r\nRoot Directory: " QUENMARK_INSTALL_DIR "\r\n")) << body.toStdString();
    // The report text ends in one newline, as the next test checks, and the mail adds a line end
    // of its own after the body: hence two here.
    EXPECT_TRUE(body.endsWith("\r\n\r\nTesting port " + port.toLatin1() + " - please ignore\r\n\r\n"))
        << body.toStdString();

    // The server from the settings when none is given; a port that is no number is port 0.
    EXPECT_EQ(runTool("crashsend", {"--test", port}).out, "OK\n");
    // The first message stays in the peer's directory, so waiting for number 1 again would succeed
    // without a second mail.
    EXPECT_TRUE(peer->waitForMessage(2));
    EXPECT_EQ(runTool("crashsend", {"--test", "many", "127.0.0.1"}).out, "FAILED\n");
}

// Calls the argument parsing directly, without sending. The lists include the program name, so the
// port is at index 2 and the server at index 3.
TEST(CrashSendProgram, TestPortAndServerComeFromTheArguments)
{
    ReportSettings settings("127.0.0.1");
    struct Case
    {
        QStringList arguments;
        int port;
        QString server;
    };
    // A missing port gives 25 and a missing server gives the one from the settings. "x25" gives 0
    // and not 25: digits after other characters are not picked out.
    const Case cases[] = {{{"crashsend", "--test"}, 25, "127.0.0.1"},
                          {{"crashsend", "--test", "2525"}, 2525, "127.0.0.1"},
                          {{"crashsend", "--test", "2525", "mail.example"}, 2525, "mail.example"},
                          {{"crashsend", "--test", "x25"}, 0, "127.0.0.1"}};
    for (const Case &c : cases) {
        // Starts at a value that no case expects, so a port that testTarget left unset would fail
        // the comparison.
        int port = -1;
        QString server;
        CrashSendProgram::testTarget(c.arguments, port, server);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(server, c.server);
    }
    EXPECT_TRUE(CrashSendProgram::testReportText(25).endsWith("\nTesting port 25 - please ignore\n"));
}

// A larger unit takes over once it counts two, and fractions are dropped: 7199 seconds are 119
// minutes, 7200 are 2 hours, and 47 hours 59 minutes (172740 seconds) are still 47 hours, while
// 172800 are 2 days. A negative time, as from a file dated in the future, stays in seconds.
TEST(CrashReportText, ElapsedTimeSinceInstallation)
{
    const QPair<qint64, const char *> cases[] = {{119, "119 seconds"}, {120, "2 minutes"},     {7199, "119 minutes"},
                                                 {7200, "2 hours"},    {47 * 3600 + 59 * 60, "47 hours"},
                                                 {48 * 3600, "2 days"}, {-5, "-5 seconds"}};
    for (const auto &c : cases)
        EXPECT_EQ(elapsedText(c.first), c.second) << c.first;
}

TEST(CrashReportText, InstallationLinesOnlyWithTheInstallationRecord)
{
    QTemporaryDir install;
    QDir().mkpath(install.filePath("bin"));
    const QString previous = QTx::installDirectory();
    // Moves the installation to an empty directory, so that the record is first absent and then
    // present under the test's control.
    QTx::setInstallDirectories(install.filePath("bin/crashsend"), 1);
    EXPECT_FALSE(systemReportText().contains("Installation"));
    writeWholeFile(install.filePath("bin/IConf.xml"), "<x/>");
    // 10830 seconds ago: divided by 3600 and rounded down this is 3 hours, and almost an hour may
    // pass before the text would say 4.
    const time_t threeHoursAgo = time(nullptr) - 3 * 3600 - 30;
    // Access and modification time are set alike, and the file must exist before utime can date
    // it.
    utimbuf times{threeHoursAgo, threeHoursAgo};
    utime(install.filePath("bin/IConf.xml").toLocal8Bit().constData(), &times);
    const QString text = systemReportText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Installation Time: %1 UTC\nTime Since Installation: 3 hours\n")
                                  .arg(QDateTime::fromSecsSinceEpoch(threeHoursAgo, Qt::UTC).toString("yyyy-MM-dd hh:mm:ss"))))
        << text.toStdString();
    // The directories belong to the whole process and would otherwise go on naming the temporary
    // installation after it is deleted. The checks above are EXPECTs, which continue after a
    // failure, so a failed one does not skip this line.
    QTx::setInstallDirectories(previous + "/bin/crashsend", 1);
}

// The constructor runs anew for each test of the fixture, so a test may point the install
// directories elsewhere without restoring them for the next one.
class CrashSendDialog : public ::testing::Test
{
protected:
    CrashSendDialog() { QTx::setInstallDirectories(QUENMARK_INSTALL_DIR "/bin/crashsend", 1); }
};

// Follows one report from the crash to the mail: the dialog's layout, its text, silence before the
// click, and then delivery and removal of the dump.
TEST_F(CrashSendDialog, SendsOnlyOnTheClick)
{
    const QString server = QStringLiteral("127.0.0.1");
    if (!canServeMailOn(server))
        GTEST_SKIP() << "port 25 of " << server.toStdString() << " cannot be served here";
    CrashFixture crash("null");
    // CrashFixture leaves the path empty unless the crash wrote exactly one dump.
    ASSERT_FALSE(crash.dump.isEmpty());
    auto peer = MailPeer::sink(QString(), QString(), server);
    ASSERT_TRUE(peer->started());
    ReportSettings settings(server);
    // A port in the user's file is no setting of the reporter: the report goes to the mail port all the same.
    auto elsewhere = MailPeer::sink();
    ASSERT_TRUE(elsewhere->started());
    QFile userFile(corvelUserDirectory() + "/crashsend.ini");
    ASSERT_TRUE(userFile.open(QIODevice::Append));
    userFile.write(QStringLiteral("port=%1\n").arg(elsewhere->port).toUtf8());
    userFile.close();
    CrashSend dialog(crash.dump);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Crash Reporter");
    EXPECT_EQ(dialog.sendButton()->text(), "&Send Error Report");
    EXPECT_EQ(dialog.closeButton()->text(), "&Don't Send");
    // The two buttons alone, at the right of their row.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The comparison covers number and order: another button anywhere in the dialog would fail it.
    const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    EXPECT_EQ(buttons, QList<QPushButton *>({dialog.sendButton(), dialog.closeButton()}));
    EXPECT_LT(dialog.sendButton()->x(), dialog.closeButton()->x());
    EXPECT_GT(dialog.sendButton()->x(), dialog.width() / 3);
    EXPECT_EQ(dialog.descriptionEditor()->height(), 100);
    // Types through key events, as a user would, and the text must then turn up in both the shown
    // report and the mail.
    QTest::keyClicks(dialog.descriptionEditor(), "Opened the example and pressed F5.");
    bool existed = false;
    const QString shown = dialog.reportText(existed);
    EXPECT_TRUE(shown.contains("\nDump File Path: " + crash.dump + "\n\nDescription\n-----------\n"
                               "Opened the example and pressed F5.\n\nCrash Info\n----------\nID: "
                               + QFileInfo(crash.dump).baseName() + "\n\nOperating system: Linux\n"))
        << shown.toStdString();
    // The build made the installation's symbol archive; the test program, not in it, is named from its own file.
    EXPECT_FALSE(shown.contains("\nErrors\n")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\nLog\n---\nNo symbol file at ")) << shown.toStdString();
    saveWindowScreenshot(&dialog);
    // A false result takes the whole wait of 200 polls of 25 ms, five seconds, which gives an
    // early mail time to show up.
    EXPECT_FALSE(peer->waitForMessage()) << "sent before the click";

    QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Delivery is awaited before the other peer is checked, so that its silence means the mail
    // went elsewhere and not that it was still on its way.
    ASSERT_TRUE(peer->waitForMessage());
    EXPECT_FALSE(elsewhere->waitForMessage());
    const QByteArray body = bodyOf(peer->message());
    EXPECT_TRUE(body.contains("\r\nDescription\r\n-----------\r\nOpened the example and pressed F5.\r\n"));
    EXPECT_TRUE(body.contains("\r\nThread 0 (crashed)\r\n 0  crashtarget!writeThroughNull [")) << body.toStdString();
    // A report that went out takes its dump with it;
    // AFailedSendKeepsTheDumpAndDontSendSendsNothing checks the opposite case.
    EXPECT_FALSE(QFile::exists(crash.dump));
}

// The mail holds the report as the dialog makes it, every thread and a description of one long
// paragraph included, whether the server offers STARTTLS or not.
TEST_F(CrashSendDialog, TheWholeReportArrivesOverPlainAndTlsConnections)
{
    CrashFixture crash("thread");
    ASSERT_FALSE(crash.dump.isEmpty());
    const QString server = QStringLiteral("127.0.25.2");
    if (!canServeMailOn(server))
        GTEST_SKIP() << "port 25 of " << server.toStdString() << " cannot be served here";
    QTemporaryDir keys;
    const QString cert = keys.filePath("cert.pem"), key = keys.filePath("key.pem");
    ASSERT_TRUE(MailPeer::makeCertificate(cert, key, server));
    // The report's clock lines are taken again for the send; the mail drops spaces at line ends.
    auto withoutClock = [](QString text) {
        // The pattern is anchored at line starts, so it drops "Time: ..." and "Local Time: ..."
        // but keeps "Installation Time: ...". Both texts go through this function, since only the
        // mailed one has lost its trailing spaces.
        return text.remove(QRegularExpression("^(Local )?Time: [^\n]*\n", QRegularExpression::MultilineOption))
            .replace(QRegularExpression(" +\n"), "\n");
    };
    for (const bool tls : {false, true}) {
        // Each round works on its own copy, because a successful send deletes the dump it was
        // given.
        const QString dump = crash.dir.filePath(tls ? "tls.dmp" : "plain.dmp");
        ASSERT_TRUE(QFile::copy(crash.dump, dump));
        auto peer = tls ? MailPeer::sink(cert, key, server) : MailPeer::sink(QString(), QString(), server);
        ASSERT_TRUE(peer->started());
        // The certificate is self-signed, so it serves as its own authority; the round without TLS
        // has no use for it.
        ReportSettings settings(server, cert);
        CrashSend dialog(dump);
        dialog.show();
        // 50 times 45 characters make one line of over 2250, more than the 998 bytes SMTP allows,
        // so the mail has to fold it.
        dialog.descriptionEditor()->setPlainText(QStringLiteral("Opened the example, built it and pressed F5. ").repeated(50)
                                                 + "Then it went.");
        bool existed = false;
        const QString report = dialog.reportText(existed);
        ASSERT_TRUE(report.contains("\nThread 3\n")) << report.toStdString();
        QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
        ASSERT_TRUE(peer->waitForMessage()) << tls;
        EXPECT_EQ(peer->envelope().endsWith("tls\n"), tls);
        // unflowed joins the folded lines again; the newline added to the report below stands for
        // the line end that the mail puts after the body.
        const QString received = QString::fromUtf8(MailPeer::unflowed(bodyOf(peer->message())));
        EXPECT_EQ(withoutClock(received).toStdString(), withoutClock(report + "\n").toStdString()) << tls;
        EXPECT_FALSE(QFile::exists(dump));
    }
}

// An IDE that crashed while it waited in its main loop: the report lists every thread of its dump,
// and the IDE's own frames with their source lines from the symbol archive the build installed.
TEST_F(CrashSendDialog, TheReportOfACrashedIdeListsEveryThreadAndTheIdesSourceLines)
{
    QTemporaryDir work;
    const QString log = work.filePath("trace.log"), dumps = work.path() + "/Quenmark for ARM/v5/dumps";
    QProcess ide;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the child alone; this process gets a different user directory from ReportSettings
    // further down.
    environment.insert("QUENMARK_ROOT_USER_DIR", work.path());
    ide.setProcessEnvironment(environment);
    ide.start(installedTool("halvane"), {"-log", log, "-log-level", "2"});
    ASSERT_TRUE(ide.waitForStarted());
    // waitForFinished(20) is both the pause between two looks at the log and what lets QProcess
    // notice an exit, so an IDE that dies during start-up ends the loop and fails the check below.
    while (!readWholeFile(log).contains("Entering main loop\n") && ide.state() == QProcess::Running)
        ide.waitForFinished(20);
    ASSERT_EQ(ide.state(), QProcess::Running) << readWholeFile(log).toStdString();
    ::kill(pid_t(ide.processId()), SIGSEGV);
    ASSERT_TRUE(ide.waitForFinished(180000));
    // An exit code of 1 means the crash handler ended the process after the signal.
    EXPECT_EQ(ide.exitCode(), 1);
    const QStringList written = QDir(dumps).entryList({"*.dmp"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    const QString dump = dumps + "/" + written[0];
    // The IDE started the installed reporter on the dump; this test makes the report itself.
    QList<pid_t> reporters;
    // Looks every 20 ms for up to three minutes, since the reporter may appear only after the IDE
    // has gone.
    for (int i = 0; i < 9000 && (reporters = reportersOn(dumps)).isEmpty(); ++i)
        QThread::msleep(20);
    for (pid_t reporter : reporters)
        ::kill(reporter, SIGKILL);

    ReportSettings settings("127.0.0.1");
    CrashSend dialog(dump);
    dialog.show();
    bool existed = false;
    const QString shown = dialog.reportText(existed);
    saveWindowScreenshot(&dialog);
    // The dump is read a second time, apart from the dialog, to learn how many threads the report
    // has to list. More than one is required, or the comparison would say little about
    // completeness.
    Minidump reader(dump.toStdString());
    ASSERT_TRUE(reader.Read());
    ASSERT_GT(reader.threads().size(), 1u);
    const QRegularExpression thread(QStringLiteral("^Thread (\\d+)"), QRegularExpression::MultilineOption);
    QList<int> listed;
    for (auto m = thread.globalMatch(shown); m.hasNext();)
        listed << m.next().captured(1).toInt();
    QList<int> expected;
    for (int i = 0; i < int(reader.threads().size()); ++i)
        expected << i;
    // Order and repetition count too: for three threads the headings must read 0, 1, 2.
    EXPECT_EQ(listed, expected) << shown.toStdString();
    // The main loop's callers, each with its file and line; only the start-up code has none.
    for (const char *function : {"runMainWindow", "corvelMain", "halvaneMain"}) {
        // Asks for a frame of the module with its argument list, a path ending in one of the two
        // start-up sources, a line number and a hexadecimal offset.
        const QRegularExpression frame(QStringLiteral("\n[ 0-9]{2}  halvane!%1\\([^\n]*\\) \\[\\S+/"
                                                      "(?:Corvel|MainWindow)Startup\\.cpp : \\d+ \\+ 0x")
                                           .arg(QLatin1String(function)));
        EXPECT_TRUE(shown.contains(frame)) << function;
    }
    const QRegularExpression ours(QStringLiteral("^[ 0-9]{2}  halvane!(.*)$"), QRegularExpression::MultilineOption);
    for (auto m = ours.globalMatch(shown); m.hasNext();) {
        const QString frame = m.next().captured(1);
        // Every other frame of the module must end in file, line and offset.
        if (!frame.startsWith("_start + 0x")) {
            EXPECT_TRUE(frame.contains(QRegularExpression(" \\[\\S+ : \\d+ \\+ 0x[0-9a-f]+\\]$"))) << frame.toStdString();
        }
    }
}

TEST_F(CrashSendDialog, AFailedSendKeepsTheDumpAndDontSendSendsNothing)
{
    const QString server = QStringLiteral("127.0.25.3");
    if (!canServeMailOn(server))
        GTEST_SKIP() << "port 25 of " << server.toStdString() << " cannot be served here";
    CrashFixture crash("abort");
    ASSERT_FALSE(crash.dump.isEmpty());
    // The replies cover the greeting, EHLO, MAIL FROM and RCPT TO; with the last entry the server
    // drops the connection during the message.
    auto dropping = MailPeer::script({"220 hi", "250 ok", "250 ok", "250 ok", "DATA"}, server);
    ASSERT_TRUE(dropping->started());
    ReportSettings settings(server);
    {
        CrashSend dialog(crash.dump);
        dialog.show();
        QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }
    // Checked after the dialog is destroyed, so neither the failed send nor the dialog's end may
    // remove the dump.
    EXPECT_TRUE(QFile::exists(crash.dump));
    // A second script is needed because the first was used up by the dialog. This one takes a free
    // port, since --test can name any.
    auto droppingAgain = MailPeer::script({"220 hi", "250 ok", "250 ok", "250 ok", "DATA"});
    ASSERT_TRUE(droppingAgain->started());
    EXPECT_EQ(runTool("crashsend", {"--test", QString::number(droppingAgain->port), "127.0.0.1"}).out, "FAILED\n");
    EXPECT_TRUE(droppingAgain->received().startsWith("EHLO tests.example\r\nMAIL FROM:<reports@tests.example>\r\n"))
        << droppingAgain->received().toStdString();

    // Ends the old server and waits for it, which frees port 25 of this address for the sink
    // started next.
    dropping.reset();
    auto sink = MailPeer::sink(QString(), QString(), server);
    ASSERT_TRUE(sink->started());
    CrashSend dialog(crash.dump);
    dialog.show();
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(sink->waitForMessage());
    EXPECT_TRUE(QFile::exists(crash.dump));
}

// The dump is good and only the archive is bad, so existed must become true while the error takes
// the place of the stack text. The crash ID is still given.
TEST_F(CrashSendDialog, AnUnreadableSymbolArchiveIsAReportGenerationError)
{
    CrashFixture crash("null");
    ASSERT_FALSE(crash.dump.isEmpty());
    QTemporaryDir install;
    QDir().mkpath(install.filePath("bin"));
    writeWholeFile(install.filePath("bin/symbols.sym"), "not an archive at all");
    // Comes after the fixture's constructor, which set the real installation, and before the
    // dialog makes its report.
    QTx::setInstallDirectories(install.filePath("bin/crashsend"), 1);
    ReportSettings settings("127.0.0.1");
    CrashSend dialog(crash.dump);
    bool existed = false;
    const QString text = dialog.reportText(existed);
    EXPECT_TRUE(existed);
    EXPECT_TRUE(text.endsWith("\n\nCrash Info\n----------\nID: " + QFileInfo(crash.dump).baseName()
                              + "\n\n\nErrors\n------\nReport Generation Error: not a symbol file\n"))
        << text.toStdString();
}

TEST_F(CrashSendDialog, ReportsWithoutDumpOrDescriptionHoldOnlyTheErrors)
{
    ReportSettings settings("127.0.0.1");
    CrashSend dialog("/nonexistent/crash.dmp");
    // Starts as true, so the check below shows that reportText wrote to it.
    bool existed = true;
    QString text = dialog.reportText(existed);
    EXPECT_FALSE(existed);
    EXPECT_TRUE(text.endsWith("\nDump File Path: /nonexistent/crash.dmp\n\nErrors\n------\n"
                              "Dump file '/nonexistent/crash.dmp' does not exist\n"))
        << text.toStdString();
    // Spaces alone count as a description and are kept as typed, whereas the untouched editor
    // above gave no Description section.
    dialog.descriptionEditor()->setPlainText("   ");
    text = dialog.reportText(existed);
    EXPECT_TRUE(text.contains("\nDescription\n-----------\n   \n\nErrors\n")) << text.toStdString();
}

} // namespace
