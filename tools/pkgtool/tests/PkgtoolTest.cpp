// pkgtool as a user runs it against a package source in a folder and one served over HTTP on the
// loopback address: listing, searching, installing, upgrading, removing, digests and a server
// that goes away half-way.
#include "ArchiveWriter.h"
#include "FreePort.h"
#include "ToolRun.h"
#include "ZeroTailFiles.h"

#include <base/core/FileFunctions.h>
#include <gui/packages/PackageArchive.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Time given to the members that package() writes, and the access and modification time expected
// of installed files. Whole seconds let it be compared directly with the seconds that stat()
// reports.
const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);

// Each test gets its own temporary folder with "repo" as the package source, "user" as the root
// user folder and "packages" as the installation target. A test fills the source, runs the tool as
// a separate process and then checks its status, its output and the files left behind. SetUp()
// does not make "packages", so the first run of a test meets a folder that does not exist yet.
class PkgtoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.filePath("repo"));
        QDir().mkpath(dir.filePath("user"));
    }

    // A package file in the source folder whose description names it, its version and what it needs.
    QString package(const QString &name, const QString &version, const QString &dependencies = QString())
    {
        // package("lib", "1.0") writes repo/lib_1.0.duq and returns "lib_1.0.duq", the path
        // relative to the source folder that both the package list and md5() take.
        const QString file = name + "_" + version + ".duq";
        PackageArchive archive;
        archive.setVersion(2);
        const QString description = QString("<package name=\"%1\" title=\"%1 Library\" version=\"%2\" "
                                            "dependencies=\"%3\" installation_directory=\"$(PackagesDir)/%1\"/>\n")
                                        .arg(name, version, dependencies);
        archive.addData(description.toUtf8(), stamp, 0644, name + "_package.xml", false);
        // The content names the version, so reading packages/lib/lib/lib.txt after a run tells
        // which version is installed. installed() looks for this same member.
        archive.addData(("version " + version).toUtf8(), stamp, 0644, "lib/" + name + ".txt", false);
        archive.save(dir.filePath("repo/" + file), -1);
        return file;
    }
    // Reads the file as it is at the time of the call, so the package has to be written, and moved
    // to its final place, before its digest goes into a list.
    QString md5(const QString &file) { return QString::fromLatin1(QTx::fileMd5Hex(dir.filePath("repo/" + file))); }
    void writeList(const QByteArray &body)
    {
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(writeWholeFile(dir.filePath("repo/package.lst"), "<packages>\n" + body + "</packages>\n"));
    }
    // Two versions of a library, an application that needs it, a legacy package and one with notes.
    void standardSource(bool withDigests = true)
    {
        // All three files are written before the list is put together, since digest() reads them
        // from the disk.
        const QString lib1 = package("lib", "1.0"), lib2 = package("lib", "1.2"), app = package("app", "2.1.3", "lib");
        const auto digest = [&](const QString &file) {
            return withDigests ? QString(" md5=\"%1\"").arg(md5(file)) : QString();
        };
        // Version 1.2 of lib stands before 1.0, and lib before app, so tests can tell sorted
        // output from list order. No file is written for old.duq: that entry serves only the
        // listing, which works from the list.
        writeList(QString("<pkgtool name=\"lib\" title=\"lib Library\" description=\"Routines\" keywords=\"maths\">\n"
                          " <vers><ver name=\"1.2\" path=\"%1\"%2><note>Faster.</note><note>Smaller.</note></ver>\n"
                          "  <ver name=\"1.0\" path=\"%3\"%4/></vers></pkgtool>\n"
                          "<pkgtool name=\"app\" title=\"app Library\">\n"
                          " <vers><ver name=\"2.1.3\" path=\"%5\" dependencies=\"lib\"%6/></vers></pkgtool>\n"
                          "<pkgtool name=\"old\" title=\"Old Board\" deprecated=\"true\">\n"
                          " <vers><ver name=\"1.0\" path=\"old.duq\"/></vers></pkgtool>\n")
                      .arg(lib2, digest(lib2), lib1, digest(lib1), app, digest(app))
                      .toUtf8());
    }
    // These options keep a run inside the test's own folder. They are placed after the test's
    // arguments, so an option that lacks its value at the end of those arguments would take
    // "-packagesurl" as its value.
    QStringList common(const QString &source) const
    {
        return {"-packagesurl", source, "-packagesdir", dir.filePath("packages"), "-rootuserdir", dir.filePath("user")};
    }
    ToolResult pkgtool(const QStringList &arguments, const QString &source = QString())
    {
        // An empty source stands for the repo folder as a file URL; tests with a server pass its
        // HTTP address instead.
        return runTool("pkgtool", arguments + common(source.isEmpty() ? QUrl::fromLocalFile(dir.filePath("repo")).toString() : source),
                       dir.path());
    }
    // Looks for the member file itself and not for the tool's own record, so tests can check both
    // independently. For "lib" the path is packages/lib/lib/lib.txt.
    bool installed(const QString &name) { return QFileInfo::exists(dir.filePath("packages/" + name + "/lib/" + name + ".txt")); }

    // Deleted with all its content when the fixture is destroyed, so nothing passes from one test
    // to the next.
    QTemporaryDir dir;
};

// A static file server on the loopback address for the source folder.
class SourceServer
{
public:
    // The port is chosen before the process starts, because the server gets it as an argument and
    // url() has to name the same one.
    explicit SourceServer(const QString &folder) : port(freeLocalPort())
    {
        server.setWorkingDirectory(folder);
        server.start("/usr/bin/python3", {"-m", "http.server", "--bind", "127.0.0.1", QString::number(port)});
        server.waitForStarted();
        // A started process need not be listening yet, so connections are tried up to 100 times
        // with pauses of 50 ms. Running out of tries is not reported here; the tests assert
        // reachable() themselves.
        for (int i = 0; i < 100 && !reachable(); ++i)
            QThread::msleep(50);
    }
    ~SourceServer()
    {
        // The server would run on without end, so it is killed. Waiting afterwards makes sure the
        // process is gone before QProcess is destroyed and the folder it serves is deleted.
        server.kill();
        server.waitForFinished();
    }
    QString url() const { return QString("http://127.0.0.1:%1").arg(port); }
    bool reachable() const
    {
        // A refused connection raises an exception in Python, which gives a status other than 0.
        // The last argument of create_connection limits one try to a second.
        return runTool("/usr/bin/python3", {"-c", "import socket; socket.create_connection(('127.0.0.1', " +
                                                      QString::number(port) + "), 1)"})
                   .status == 0;
    }

    int port;
    QProcess server;
};

} // namespace

TEST_F(PkgtoolTest, CommandLineErrorsAndUsage)
{
    // Every case has to end with status 1. The text is looked for anywhere in the error output, so
    // a piece from the middle of the long usage text is enough.
    const struct {
        QStringList arguments;
        QByteArray err;
    } cases[] = {
        {{}, "\n\nUsage:\n  pkgtool history package_names..."},
        {{"-yes", "-verbose"}, "  $(Version)                 Package version\n"},
        {{"list", "-x"}, "error: unknown option -x\n"},
        {{"list", "-Dname=value"}, "error: unknown option -Dname=value\n"},
        {{"List"}, "error: unknown mode List\n"},
        {{"list", "-outputformat"}, "error: format string expected\n"},
        {{"list", "-packagesdir"}, "error: directory expected\n"},
        {{"list", "-packagesurl", "http://a.example", "-packagesurl", "http://b.example"},
         "error: only one anonymous remote repository permitted\n"},
        {{"search"}, "error: you must give at least one search pattern\n"},
        {{"history", "lib:1.0"}, "error: unable to locate package lib:1.0\n"},
        {{"install", "nothere"}, "error: unable to locate package nothere\n"},
        {{"install", "lib:3"}, "error: unable to locate package lib version 3\n"},
        {{"remove", "lib:1"}, "error: unable to locate installed package lib version 1\n"},
    };
    standardSource();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Options given last need no value after them.
        const ToolResult result = c.arguments.isEmpty() || c.arguments.last().startsWith("-o") ||
                                          c.arguments.last() == "-packagesdir" || c.arguments.contains("-yes")
                                      ? runTool("pkgtool", c.arguments, dir.path())
                                      : pkgtool(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.contains(c.err)) << result.err.toStdString();
    }
    // The cases above do not say where in the output their text stands, so the beginning of the
    // usage text is checked on its own.
    EXPECT_TRUE(runTool("pkgtool", {}).err.startsWith("Quenmark"));
}

TEST_F(PkgtoolTest, ListingSearchingAndHistoryOfAFolderSource)
{
    standardSource();
    const ToolResult all = pkgtool({"list"});
    EXPECT_EQ(all.status, 0) << all.err.toStdString();
    // Only the newest version of a package is shown, in order of name although the list has lib
    // first. The deprecated package is left out unless -legacy is given, as the next check shows.
    EXPECT_EQ(all.out.toStdString(), "app - app Library (2.1.3)\nlib - lib Library (1.2)\n");
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(pkgtool({"list", "-legacy"}).out.toStdString(),
              "app - app Library (2.1.3)\nlib - lib Library (1.2)\nold - Old Board (1.0 Legacy Package)\n");
    // One matching pattern is enough: "MATHS" finds the keyword "maths" whatever its case, while
    // "nothing" matches no package and does no harm.
    EXPECT_EQ(pkgtool({"search", "MATHS", "nothing"}).out.toStdString(), "lib - lib Library (1.2)\n");
    // Here the match is in the description, "Routines". A macro that is not known stays in the
    // output as written and is no error.
    EXPECT_EQ(pkgtool({"search", "routines", "-outputformat", "$(Name)=$(Version) $(Unknown)"}).out.toStdString(),
              "lib=1.2 $(Unknown)\n");
    // A global macro reaches the output format; one given again without a value is gone.
    EXPECT_EQ(pkgtool({"list", "-D", "Who=me", "-D", "Gone=x", "-D", "Gone", "-outputformat", "$(Name) $(Who) $(Gone)"})
                  .out.toStdString(),
              "app me $(Gone)\nlib me $(Gone)\n");
    EXPECT_EQ(pkgtool({"history", "lib"}).out.toStdString(),
              "lib - lib Library\n\n  1.2\n    - Faster.\n    - Smaller.\n  1.0\n\n");
    // Both words name the same package, since "2" is enough to select version 2.1.3, and their
    // common dependency is printed once.
    EXPECT_EQ(pkgtool({"list", "-dependencies", "app", "app:2"}).out.toStdString(), "lib - lib Library (1.2)\n");
    // The entry of lib says nothing about dependents; the relation is found from app, which names
    // lib as a dependency.
    EXPECT_EQ(pkgtool({"list", "-dependents", "lib"}).out.toStdString(), "app - app Library (2.1.3)\n");
    // Without a list only installed packages are known, and the run says why.
    const ToolResult none = runTool("pkgtool", {"list", "-packagesurl", "http://127.0.0.1:1", "-packagesdir",
                                                dir.filePath("packages"), "-rootuserdir", dir.filePath("user")});
    // A missing list is a warning and not a failure, so the status stays 0. With -quiet, the next
    // run shows, the warning is gone as well.
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.err.toStdString(), "warning: no package list available - run 'pkgtool update' to get package list\n");
    EXPECT_EQ(runTool("pkgtool", {"list", "-quiet", "-packagesurl", "http://127.0.0.1:1", "-packagesdir",
                                  dir.filePath("packages"), "-rootuserdir", dir.filePath("user")})
                  .err,
              "");
    EXPECT_TRUE(pkgtool({"list", "-verbose"}).out.startsWith("Package list last updated "));
}

TEST_F(PkgtoolTest, RelationsOfSeveralWordsAreMerged)
{
    // lib is needed by app, and app by every other package.
    writeList("<pkgtool name=\"app\" title=\"app Library\">\n"
              " <vers><ver name=\"1.0\" path=\"app.duq\" dependencies=\"lib\" dependents=\"*\"/></vers></pkgtool>\n"
              "<pkgtool name=\"lib\" title=\"lib Library\"><vers><ver name=\"1.0\" path=\"lib.duq\"/></vers></pkgtool>\n"
              "<pkgtool name=\"tool\" title=\"tool Library\"><vers><ver name=\"1.0\" path=\"tool.duq\"/></vers></pkgtool>\n");
    // lib gives app, and the "*" of app gives lib and tool, every package but app itself. Together
    // that is app, lib and tool, each printed once. No package files exist in this test, as
    // relations come from the list alone.
    EXPECT_EQ(pkgtool({"list", "-dependents", "lib", "app", "-outputformat", "$(Name)"}).out.toStdString(),
              "app\nlib\ntool\n");
    // tool depends on app only through the "*" in app's own entry, and app depends on lib, which
    // makes app and lib.
    EXPECT_EQ(pkgtool({"list", "-dependencies", "tool", "app", "-outputformat", "$(Name)"}).out.toStdString(),
              "app\nlib\n");
}

TEST_F(PkgtoolTest, InstallUpgradeAndRemoveFromAFolderSource)
{
    standardSource();
    // Declining changes nothing.
    const ToolResult declined = pkgtool({"install", "app"});
    // Declining counts as success. lib was not asked for: it is in the plan because app depends on
    // it, in its newest version 1.2.
    EXPECT_EQ(declined.status, 0);
    EXPECT_EQ(declined.out.toStdString(), "The following packages will be installed:\n  app Library (2.1.3)\n"
                                          "  lib Library (1.2)\n2 to install, 0 to update and 0 to remove\n"
                                          "Do you want to continue? [Y/n]\n");
    EXPECT_FALSE(installed("app"));
    // With -keepgoing the unknown name is reported and the other packages are still installed with
    // status 0; without it the same name ends the run with status 1. Naming lib:1.0 sets the
    // version that would otherwise be 1.2 for app's dependency.
    const ToolResult done = pkgtool({"install", "nothere", "app", "lib:1.0", "-yes", "-quiet", "-keepgoing"});
    EXPECT_EQ(done.status, 0) << done.err.toStdString();
    EXPECT_EQ(done.err.toStdString(), "error: unable to locate package nothere\n");
    EXPECT_TRUE(installed("app"));
    EXPECT_EQ(readWholeFile(dir.filePath("packages/lib/lib/lib.txt")), "version 1.0");
    EXPECT_EQ(pkgtool({"list", "-installed-names"}).out.toStdString(), "app:2.1.3 lib:1.0\n");
    // The installed lib 1.0 satisfies app, so the plan is empty although 1.2 is in the list. Newer
    // versions of dependencies are left to upgrade.
    EXPECT_EQ(pkgtool({"install", "app", "-yes"}).out.toStdString(), "0 to install, 0 to update and 0 to remove\n");

    // No names are given, so all installed packages are considered. Only lib has a newer version;
    // app is at 2.1.3 already.
    const ToolResult upgraded = pkgtool({"upgrade", "-yes", "-quiet"});
    EXPECT_EQ(upgraded.status, 0) << upgraded.err.toStdString();
    EXPECT_TRUE(upgraded.out.startsWith("The following packages will be updated:\n  lib Library (1.0 to 1.2)\n"))
        << upgraded.out.toStdString();
    EXPECT_EQ(readWholeFile(dir.filePath("packages/lib/lib/lib.txt")), "version 1.2");
    EXPECT_EQ(pkgtool({"upgrade", "-yes"}).out.toStdString(), "0 to install, 0 to update and 0 to remove\n");
    // Going back to an older version by naming it is an update too.
    EXPECT_TRUE(pkgtool({"install", "lib:1.0", "-yes", "-quiet"}).out.contains("  lib Library (1.2 to 1.0)\n"));
    EXPECT_EQ(readWholeFile(dir.filePath("packages/lib/lib/lib.txt")), "version 1.0");

    // What depends on a removed package goes with it.
    const ToolResult removed = pkgtool({"remove", "lib:1", "-yes", "-quiet"});
    EXPECT_EQ(removed.status, 0) << removed.err.toStdString();
    // "lib:1" selects the installed 1.0. app is removed before the lib it depends on, so the first
    // progress line has to be about app.
    EXPECT_TRUE(removed.out.startsWith("The following packages will be removed:\n  app Library (2.1.3)\n"
                                       "  lib Library (1.0)\n0 to install, 0 to update and 2 to remove\n"
                                       "Removing app Library 2.1.3 "))
        << removed.out.toStdString();
    EXPECT_FALSE(installed("app"));
    EXPECT_FALSE(installed("lib"));
    // With nothing installed the line of names is still printed, but empty.
    EXPECT_EQ(pkgtool({"list", "-installed-names"}).out, "\n");
}

// A version in a folder source whose file is gone or no package ends the run before the
// installed version is removed.
TEST_F(PkgtoolTest, AMissingOrDamagedFileOfAFolderSourceLeavesTheInstalledVersion)
{
    standardSource();
    // An older version has to be in place first, so that the upgrade has something it could lose.
    ASSERT_EQ(pkgtool({"install", "lib:1.0", "-yes", "-quiet"}).status, 0);
    const QString file = dir.filePath("repo/lib_1.2.duq");
    // Empty bytes mean that no file is written, which makes the "missing" case; any other content
    // takes the place of the real archive.
    const struct {
        const char *why;
        QByteArray bytes;
        QByteArray reason;
    } cases[] = {{"missing", QByteArray(), file.toUtf8() + " does not exist"},
                 {"damaged", "not an archive", "unsupported package file format"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts without the file, so neither the archive from standardSource() nor an
        // earlier case can influence it.
        QFile::remove(file);
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(writeWholeFile(file, c.bytes));
        }
        const ToolResult result = pkgtool({"upgrade", "-yes", "-quiet"});
        EXPECT_EQ(result.status, 1);
        // For a folder source the message names the local path of the file and not the file URL
        // given on the command line.
        EXPECT_EQ(result.err.toStdString(), ("error: cannot install " + file.toUtf8() + ": " + c.reason + "\n").toStdString());
        EXPECT_FALSE(result.out.contains("Removing")) << result.out.toStdString();
        EXPECT_EQ(readWholeFile(dir.filePath("packages/lib/lib/lib.txt")), "version 1.0");
        // The tool's record has to agree with the files: 1.0 is still listed as installed, which
        // also gives the next case the same start.
        EXPECT_EQ(pkgtool({"list", "-installed-names"}).out.toStdString(), "lib:1.0\n");
    }
}

// Only "replaces" relates two packages: an attribute of a list the tool does not know removes
// nothing when the other package is installed.
TEST_F(PkgtoolTest, PackagesThatNameNoReplacementInstallSideBySide)
{
    const QString full = package("full", "1.0"), lite = package("lite", "1.0");
    writeList(QString("<pkgtool name=\"full\" title=\"full Library\"><vers><ver name=\"1.0\" path=\"%1\"/></vers></pkgtool>\n"
                      "<pkgtool name=\"lite\" title=\"lite Library\" edition_of=\"full\">"
                      "<vers><ver name=\"1.0\" path=\"%2\"/></vers></pkgtool>\n")
                  .arg(full, lite)
                  .toUtf8());
    ASSERT_EQ(pkgtool({"install", "full", "-yes", "-quiet"}).status, 0);
    const ToolResult done = pkgtool({"install", "lite", "-yes", "-quiet"});
    EXPECT_EQ(done.status, 0) << done.err.toStdString();
    // A replacement would show up as a removal section in the plan, so its absence is checked
    // besides the files of both packages.
    EXPECT_FALSE(QString(done.out).contains("will be removed")) << done.out.toStdString();
    EXPECT_TRUE(installed("lite"));
    EXPECT_TRUE(installed("full"));
}

TEST_F(PkgtoolTest, DownloadsAreCheckedAndAFailedOneChangesNothing)
{
    // SourceServer runs this interpreter, both to serve the folder and to test the connection, so
    // without it the test cannot say anything.
    if (!QFileInfo::exists("/usr/bin/python3"))
        GTEST_SKIP();
    standardSource();
    SourceServer server(dir.filePath("repo"));
    ASSERT_TRUE(server.reachable());
    // For a remote source the list is fetched by update and kept in the downloads folder. It has
    // to run before the first install, which would otherwise know no packages.
    const ToolResult updated = pkgtool({"update", "-quiet"}, server.url());
    ASSERT_EQ(updated.status, 0) << updated.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("packages/downloads/package.lst")));
    // The options serve the checks below: -verbose prints the digest line, and -nodelete keeps the
    // downloaded archive in the downloads folder.
    const ToolResult done = pkgtool({"install", "lib:1.0", "-yes", "-quiet", "-verbose", "-nodelete"}, server.url());
    EXPECT_EQ(done.status, 0) << done.err.toStdString();
    EXPECT_TRUE(done.out.contains("MD5 of " + dir.filePath("packages/downloads/lib_1.0.duq").toLocal8Bit() + " = " +
                                  md5("lib_1.0.duq").toLatin1()))
        << done.out.toStdString();
    EXPECT_TRUE(installed("lib"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("packages/downloads/lib_1.0.duq")));

    // A file that is not what the list says is refused before anything changes.
    QFile::remove(dir.filePath("repo/app_2.1.3.duq"));
    // QFile::copy() does not overwrite an existing file, hence the removal before it. The result
    // is a valid archive, that of lib, under the name of app, so only the digest in the list can
    // tell that it is the wrong one.
    QFile::copy(dir.filePath("repo/lib_1.2.duq"), dir.filePath("repo/app_2.1.3.duq"));
    const ToolResult wrong = pkgtool({"install", "app", "-yes", "-quiet"}, server.url());
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(wrong.err.startsWith("error: incorrect MD5 sum for " +
                                     dir.filePath("packages/downloads/app_2.1.3.duq").toLocal8Bit()))
        << wrong.err.toStdString();
    EXPECT_FALSE(installed("app"));
    EXPECT_EQ(readWholeFile(dir.filePath("packages/lib/lib/lib.txt")), "version 1.0");
    // The same file passes with -noverify. It holds lib's content, so the test does not ask
    // whether app's own file is there, only for the status, the missing digest line and the
    // deleted download.
    const ToolResult unchecked = pkgtool({"install", "app", "-yes", "-quiet", "-noverify", "-verbose"}, server.url());
    EXPECT_EQ(unchecked.status, 0);
    // The run has -verbose, which printed the digest line earlier, so its absence here comes from
    // -noverify.
    EXPECT_FALSE(unchecked.out.contains("MD5 of"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("packages/downloads/app_2.1.3.duq")));
}

// A source laid out by package, "A/2.0.duq" and "B/2.0.duq": each download keeps its own file, so
// each package installs its own archive.
TEST_F(PkgtoolTest, DownloadsOfTheSameFileNameInstallTheirOwnPackages)
{
    if (!QFileInfo::exists("/usr/bin/python3"))
        GTEST_SKIP();
    for (const QString name : {"A", "B"}) {
        QDir().mkpath(dir.filePath("repo/" + name));
        // package() writes repo/A_2.0.duq, which is then moved to repo/A/2.0.duq. The subfolder
        // has to exist first, since rename creates none.
        ASSERT_TRUE(QFile::rename(dir.filePath("repo/" + package(name, "2.0")), dir.filePath("repo/" + name + "/2.0.duq")));
    }
    writeList(QString("<pkgtool name=\"A\" title=\"A Library\"><vers><ver name=\"2.0\" path=\"A/2.0.duq\" md5=\"%1\"/>"
                      "</vers></pkgtool>\n"
                      "<pkgtool name=\"B\" title=\"B Library\"><vers><ver name=\"2.0\" path=\"B/2.0.duq\" md5=\"%2\" "
                      "dependencies=\"A\"/></vers></pkgtool>\n")
                  .arg(md5("A/2.0.duq"), md5("B/2.0.duq"))
                  .toUtf8());
    SourceServer server(dir.filePath("repo"));
    ASSERT_TRUE(server.reachable());
    ASSERT_EQ(pkgtool({"update", "-quiet"}, server.url()).status, 0);
    // Only B is named, but it depends on A, so one run has to download two files that are both
    // called 2.0.duq.
    const ToolResult done = pkgtool({"install", "B", "-yes", "-quiet", "-verbose"}, server.url());
    EXPECT_EQ(done.status, 0) << done.err.toStdString();
    // The dependency gets the plain name in the downloads folder, and B, whose name is taken by
    // then, goes into the numbered subfolder "1". Each digest has to be that of the package's own
    // archive.
    EXPECT_TRUE(done.out.contains("MD5 of " + dir.filePath("packages/downloads/2.0.duq").toLocal8Bit() + " = " +
                                  md5("A/2.0.duq").toLatin1()))
        << done.out.toStdString();
    EXPECT_TRUE(done.out.contains("MD5 of " + dir.filePath("packages/downloads/1/2.0.duq").toLocal8Bit() + " = " +
                                  md5("B/2.0.duq").toLatin1()))
        << done.out.toStdString();
    EXPECT_TRUE(installed("A"));
    EXPECT_TRUE(installed("B"));
    EXPECT_EQ(pkgtool({"list", "-installed-names"}, server.url()).out.toStdString(), "A:2.0 B:2.0\n");
    // Without -nodelete both archives are deleted after installation, and so is the subfolder "1":
    // AllEntries counts folders as well, and only the list may be left.
    EXPECT_EQ(QDir(dir.filePath("packages/downloads")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"package.lst"});
}

TEST_F(PkgtoolTest, AServerThatGoesAwayHalfWayLeavesTheInstallationAsItWas)
{
    if (!QFileInfo::exists("/usr/bin/python3"))
        GTEST_SKIP();
    standardSource();
    // A server that sends the list, then part of a package file, then closes the connection.
    const int port = freeLocalPort();
    // The header promises 100000 bytes but only 1000 are sent. os._exit() then ends the process at
    // once, so the client sees the connection close with 99000 bytes outstanding.
    const QString script = QString(
        "import http.server, os, sys\n"
        "class H(http.server.SimpleHTTPRequestHandler):\n"
        "    def do_GET(self):\n"
        "        if self.path.endswith('package.lst'):\n"
        "            return super().do_GET()\n"
        "        self.send_response(200)\n"
        "        self.send_header('Content-Length', '100000')\n"
        "        self.end_headers()\n"
        "        self.wfile.write(b'x' * 1000)\n"
        "        self.wfile.flush()\n"
        "        os._exit(0)\n"
        "http.server.HTTPServer(('127.0.0.1', %1), H).serve_forever()\n").arg(port);
    QProcess server;
    server.setWorkingDirectory(dir.filePath("repo"));
    server.start("/usr/bin/python3", {"-c", script});
    ASSERT_TRUE(server.waitForStarted());
    const QString url = QString("http://127.0.0.1:%1").arg(port);
    ToolResult updated;
    // The update itself serves as the test for a listening server, tried up to 100 times with
    // pauses of 50 ms. Asking for any path that does not end in package.lst would make this server
    // exit too early.
    for (int i = 0; i < 100; ++i) {
        updated = pkgtool({"update", "-quiet"}, url);
        if (updated.status == 0)
            break;
        QThread::msleep(50);
    }
    ASSERT_EQ(updated.status, 0) << updated.err.toStdString();
    const ToolResult failed = pkgtool({"install", "lib", "-yes", "-quiet"}, url);
    // No kill is needed, because the request for the package file makes the server exit by itself.
    server.waitForFinished();
    EXPECT_EQ(failed.status, 1);
    // Only the prefix is compared, since the wording of a broken connection is not this test's
    // concern.
    EXPECT_TRUE(failed.err.startsWith("error: ")) << failed.err.toStdString();
    EXPECT_FALSE(installed("lib"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("packages/downloads/lib_1.2.duq")));
    // Nothing of the 1000 bytes may be left, neither under the final name nor under the temporary
    // one ending in ".part".
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("packages/downloads/lib_1.2.duq.part")));
    EXPECT_EQ(pkgtool({"list", "-installed-names"}, url).out, "\n");
}

TEST_F(PkgtoolTest, PackagesMadeByPackmakeInstallByHand)
{
    QDir().mkpath(dir.filePath("made/lib"));
    ASSERT_TRUE(writeWholeFile(dir.filePath("made/made_package.xml"),
                               "<package name=\"made\" title=\"Made Here\" version=\"3.0\" "
                               "installation_directory=\"$(PackagesDir)/made\"/>\n"));
    ASSERT_TRUE(writeWholeFile(dir.filePath("made/lib/made.txt"), "made"));
    // Running inside "made" gives the members names relative to that folder, with the description
    // at the top and lib/made.txt below. The archive itself goes to the folder above, so it is not
    // among its own input.
    ASSERT_EQ(runTool("packmake", {"-c", "../made.duq", "made_package.xml", "lib"}, dir.filePath("made")).status, 0);
    // A file that fails to install does not keep the next one from installing, yet the run fails.
    ASSERT_TRUE(writeWholeFile(dir.filePath("broken.duq"), "not an archive"));
    // With -manual the words are paths of archive files and not names from a list; this test
    // writes no package list at all. The broken file comes first to show that the good one is
    // still reached.
    const ToolResult broken =
        pkgtool({"install", "-manual", dir.filePath("broken.duq"), dir.filePath("made.duq"), "-yes", "-quiet"});
    EXPECT_EQ(broken.status, 1) << "a failed installation is no success";
    EXPECT_TRUE(broken.err.contains(("error: cannot install " + dir.filePath("broken.duq") + "\n").toUtf8()))
        << broken.err.toStdString();
    EXPECT_TRUE(installed("made"));
    EXPECT_EQ(pkgtool({"list", "-installed", "-quiet"}).out.toStdString(), "made - Made Here (3.0)\n");

    // Installing the same version again from a file is accepted, unlike a package from a list,
    // where an installed version leaves nothing to do.
    const ToolResult again = pkgtool({"install", "-manual", dir.filePath("made.duq"), "-yes", "-quiet"});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
}

TEST_F(PkgtoolTest, APackageWithAMemberOrFolderItRefusesFailsAndLeavesNothingInstalled)
{
    const QByteArray description = "<package name=\"bad\" installation_directory=\"$(PackagesDir)/bad\"/>";
    // In the first two cases the order of members matters, as a link has to come before the member
    // that uses it. With q pointing to "." the target "q/.." of p means the folder above the
    // installation. The octal modes carry the file type in their upper digits: 0010644 is a named
    // pipe with permissions 644, 0020620 a character device and 0140755 a socket.
    const struct {
        const char *why;
        QList<ArchiveMember> members;
        QByteArray refusal;
    } hostile[] = {
        {"below a link",
         {{"bad_package.xml", description}, {"lib/ok.txt", "ok"}, ArchiveMember::link("l", "lib"), {"l/x", "x"}},
         "error: refusing to extract l/x: its folder l is a symbolic link of the archive\n"},
        {"a link through a link",
         {{"bad_package.xml", description}, ArchiveMember::link("q", "."), ArchiveMember::link("p", "q/..")},
         "error: refusing to extract p: its link passes through the symbolic link q\n"},
        {"a folder outside the packages",
         {{"bad_package.xml", "<package name=\"bad\" installation_directory=\"$(PackagesDir)/../x\"/>"},
          {"lib/ok.txt", "ok"}},
         "error: refusing to install bad into " + dir.filePath("packages").toUtf8() +
             "/../x: the folder lies outside the packages folder " + dir.filePath("packages").toUtf8() +
             " and the user folder "},
        {"a named pipe", {{"bad_package.xml", description}, {"lib/ok.txt", "ok"}, {"lib/fifo", "", 0010644}},
         "error: refusing to extract lib/fifo: it is a named pipe, and only regular files and symbolic links are "
         "extracted\n"},
        {"a device", {{"bad_package.xml", description}, {"lib/ok.txt", "ok"}, {"dev/tty", "", 0020620}},
         "error: refusing to extract dev/tty: it is a character device, and only regular files and symbolic links "
         "are extracted\n"},
        {"a socket", {{"bad_package.xml", description}, {"lib/ok.txt", "ok"}, {"run/s", "", 0140755}},
         "error: refusing to extract run/s: it is a socket, and only regular files and symbolic links are "
         "extracted\n"},
    };
    for (const auto &h : hostile) {
        SCOPED_TRACE(h.why);
        ASSERT_TRUE(writeWholeFile(dir.filePath("bad.duq"), ArchiveWriter::archive(h.members)));
        const ToolResult result = pkgtool({"install", "-manual", dir.filePath("bad.duq"), "-yes", "-quiet"});
        EXPECT_EQ(result.status, 1);
        // Compared from the start only, because the refusal of a folder goes on with the path of
        // the user folder.
        EXPECT_TRUE(result.err.startsWith(h.refusal)) << result.err.toStdString();
        // Several archives put lib/ok.txt before the refused member. That harmless file must not
        // be left either, nor a description below packages/packages.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("packages/bad")));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("packages/packages/bad_package.xml")));
        // The place that "$(PackagesDir)/../x" leads to, next to the packages folder.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("x")));
        // Also makes sure that the next case starts with nothing installed.
        EXPECT_EQ(pkgtool({"list", "-installed-names"}).out, "\n");
    }
}

TEST_F(PkgtoolTest, AMemberNamedOutsideTheFolderIsReportedAndTheRestInstalled)
{
    const QByteArray description = "<package name=\"bad\" installation_directory=\"$(PackagesDir)/bad\"/>";
    // Seen from packages/bad, "../../x" goes up two levels and would be the file x in the test's
    // own folder. A valid member follows it, to show that extraction goes on.
    ASSERT_TRUE(writeWholeFile(dir.filePath("bad.duq"),
                               ArchiveWriter::archive({{"bad_package.xml", description}, {"../../x", "x"}, {"lib/ok.txt", "ok"}})));
    const ToolResult result = pkgtool({"install", "-manual", dir.filePath("bad.duq"), "-yes"});
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    // This message is part of the normal output and the status stays 0, while the refusals of the
    // test before end the run with an error.
    EXPECT_TRUE(result.out.contains("Cannot create file '" + dir.filePath("packages/bad").toUtf8() + "/../../x'\n"))
        << result.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("packages/bad/lib/ok.txt")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x")));
    // The description gives no version, so only the beginning of the line is compared.
    EXPECT_TRUE(pkgtool({"list", "-installed-names"}).out.startsWith("bad")) << "installed";
}

// An installed file has its member's permission bits under the user's umask, set-user and
// set-group ID dropped: a tool stays executable, a read-only file read-only, and each has the
// member's time. Every byte of a file ending in zeros is there, as the peer cmp sees it.
TEST_F(PkgtoolTest, InstalledFilesHaveTheirMembersModeUnderTheUmaskAndEveryByte)
{
    // The modes are those of regular files, 0100000 plus the permissions. In 0106755 the 6 stands
    // for set-user ID (4) and set-group ID (2) together, on top of 755.
    QList<ArchiveMember> members = {
        {"made_package.xml", "<package name=\"made\" title=\"Made\" version=\"3.0\" "
                             "installation_directory=\"$(PackagesDir)/made\"/>\n"},
        {"bin/tool", "#!/bin/sh\necho tool\n", 0100755},
        {"bin/setid", "s", 0106755},
        {"lib/data", "d", 0100644},
        {"lib/ro", "r", 0100444},
    };
    QDir().mkpath(dir.filePath("src"));
    // The same bytes are written to "src" as a plain file and added to the archive as a member,
    // which gives cmp something to hold the installed file against.
    for (const ZeroTailFile &file : zeroTailFiles()) {
        ASSERT_TRUE(file.write(dir.filePath("src/") + file.name));
        members.append({QByteArray("lib/") + file.name, file.bytes(), 0100644});
    }
    ASSERT_TRUE(writeWholeFile(dir.filePath("repo/made.duq"), ArchiveWriter::archive(members)));
    writeList("<pkgtool name=\"made\" title=\"Made\">\n <vers><ver name=\"3.0\" path=\"made.duq\"/></vers></pkgtool>\n");
    // The umask belongs to a process and is inherited, so a shell sets it and then runs the tool.
    // The first word after the script becomes $0, the path of the tool, and the rest become its
    // arguments; exec hands the tool's own status back.
    const auto withUmask = [&](const char *mask, const QStringList &arguments) {
        return runTool("/bin/sh", QStringList{"-c", QString("umask %1 && exec \"$0\" \"$@\"").arg(mask), installedTool("pkgtool")} +
                                      arguments + common(QUrl::fromLocalFile(dir.filePath("repo")).toString()),
                       dir.path());
    };
    // The mask 07777 keeps the set-user and set-group ID bits in the result, so a bit that was not
    // dropped shows up as four digits, such as "6755". A file that is not there gives "missing",
    // which equals no expected mode.
    const auto mode = [&](const char *name) {
        struct stat status;
        return stat(dir.filePath(QString("packages/made/") + name).toLocal8Bit().constData(), &status) == 0
                   ? QString::number(status.st_mode & 07777, 8).toStdString()
                   : std::string("missing");
    };
    // Returns access and modification time in this order. A missing file gives -1 for both and so
    // cannot match the expected pair.
    const auto times = [&](const char *name) {
        struct stat status;
        return stat(dir.filePath(QString("packages/made/") + name).toLocal8Bit().constData(), &status) == 0
                   ? std::make_pair(qint64(status.st_atime), qint64(status.st_mtime))
                   : std::make_pair(qint64(-1), qint64(-1));
    };
    const std::pair<qint64, qint64> memberTime(stamp.toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
    // The umask takes its bits away from the member's mode: with 027, 755 becomes 750, 644 becomes
    // 640 and 444 becomes 440.
    const struct {
        const char *mask;
        const char *tool, *data, *readOnly;
    } cases[] = {{"022", "755", "644", "444"}, {"027", "750", "640", "440"}, {"077", "700", "600", "400"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask);
        const ToolResult done = withUmask(c.mask, {"install", "made", "-yes", "-quiet"});
        ASSERT_EQ(done.status, 0) << done.err.toStdString();
        EXPECT_EQ(mode("bin/tool"), c.tool);
        // The same expectation as for bin/tool, since 6755 without its two ID bits is 755 before
        // the umask applies.
        EXPECT_EQ(mode("bin/setid"), c.tool);
        EXPECT_EQ(mode("lib/data"), c.data);
        EXPECT_EQ(mode("lib/ro"), c.readOnly);
        // The times are read before the tool is run and the files are compared, because reading a
        // file can change its access time.
        EXPECT_EQ(times("bin/tool"), memberTime);
        EXPECT_EQ(times("lib/ro"), memberTime);
        EXPECT_EQ(runTool(dir.filePath("packages/made/bin/tool"), {}).out.toStdString(), "tool\n");
        for (const ZeroTailFile &file : zeroTailFiles()) {
            const ToolResult same = runTool("/usr/bin/cmp", {dir.filePath("src/") + file.name,
                                                             dir.filePath("packages/made/lib/") + file.name});
            // cmp gives status 0 only when both files agree in every byte and in length, so zeros
            // lost at the end would be noticed.
            EXPECT_EQ(same.status, 0) << file.name << ": " << same.out.toStdString() << same.err.toStdString();
        }
        // The package has to go before the next umask is tried; while it is installed, another
        // install would find nothing to do and the old modes would stay.
        ASSERT_EQ(withUmask(c.mask, {"remove", "made", "-yes", "-quiet"}).status, 0);
        ASSERT_FALSE(QFileInfo::exists(dir.filePath("packages/made/bin/tool")));
    }
}
