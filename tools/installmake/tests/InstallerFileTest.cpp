// Installer files made from the installation the build assembles, unpacked and installed as a user would.
#include <ToolRun.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ToolResult runInstaller(const QString &installer, const QStringList &arguments, const QString &temporary)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.insert("TMPDIR", temporary);
    process.setProcessEnvironment(environment);
    process.start(installer, arguments);
    ToolResult result;
    if (!process.waitForFinished(120000))
        return result;
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

ToolResult differences(const QString &a, const QString &b)
{
    return runTool("/usr/bin/diff", {"-r", "--no-dereference", a, b});
}

TEST(InstallerFile, UnpacksToTheTreeItWasMadeFrom)
{
    QTemporaryDir work;
    const QString tree = QUENMARK_INSTALL_DIR "/icons", installer = work.filePath("installer.run");
    ASSERT_TRUE(QFileInfo(tree).isDir());
    const ToolResult made = runTool("installmake", {"--stub", installedTool("installer"), "--stub-tree", tree,
                                                    "--payload", QUENMARK_INSTALL_DIR "/html", "--output", installer});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    const ToolResult unpacked = runInstaller(installer, {"--extract-to", work.filePath("out"), "--quiet"}, work.path());
    ASSERT_EQ(unpacked.status, 0) << unpacked.err.toStdString();
    // The main archive lands beside the tree as it stands in the installer file.
    const QByteArray bytes = readWholeFile(installer);
    const QByteArray payload = readWholeFile(work.filePath("out/payload.dat"));
    EXPECT_EQ(bytes.mid(readWholeFile(installedTool("installer")).size(), payload.size()), payload);
    QFile::remove(work.filePath("out/payload.dat"));
    const ToolResult diff = differences(tree, work.filePath("out"));
    EXPECT_EQ(diff.status, 0) << diff.out.toStdString();
}

TEST(InstallerFile, InstallsThroughItsSetupProgramAndRecordsTheInstallation)
{
    QTemporaryDir work;
    QDir().mkpath(work.filePath("tmp"));
    const QString installer = work.filePath("installer.run"), destination = work.filePath("installed");
    const QString payload = QUENMARK_INSTALL_DIR "/html";
    const ToolResult made = runTool("installmake", {"--stub", installedTool("installer"), "--setup",
                                                    installedTool("installsetup"), "--payload", payload, "--output",
                                                    installer});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    const ToolResult installed = runInstaller(installer, {"--copy-files-to", destination}, work.filePath("tmp"));
    ASSERT_EQ(installed.status, 0) << installed.err.toStdString();
    EXPECT_EQ(installed.out, "Installed in " + destination.toUtf8() + "\n");
    EXPECT_TRUE(readWholeFile(destination + "/bin/IConf.xml").startsWith("<?xml version=\"1.0\"?>\n<IConf product="));
    QFile::remove(destination + "/bin/IConf.xml");
    QDir(destination).rmdir("bin");
    const ToolResult diff = differences(payload, destination);
    EXPECT_EQ(diff.status, 0) << diff.out.toStdString();
    EXPECT_TRUE(QDir(work.filePath("tmp")).isEmpty());
}

} // namespace
