// Installer files made from the installation the build assembles, unpacked and installed as a user would.
#include <ArchiveWriter.h>
#include <ToolRun.h>
#include <ZeroTailFiles.h>
#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <tools/installmake/InstallerFileWriter.h>

#include <QDir>
#include <QtEndian>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <bzlib.h>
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

// installmake with the setup program and the payload folder, run in `directory` when one is given.
ToolResult makeInstaller(const QString &payload, const QString &installer, const QString &directory = QString())
{
    return runTool("installmake", {"--stub", installedTool("installer"), "--setup", installedTool("installsetup"),
                                   "--payload", payload, "--output", installer},
                   directory);
}

// How the installed tree differs from the payload, leaving out the setup program's record of the installation.
ToolResult installedDifferences(const QString &payload, const QString &destination)
{
    QFile::remove(destination + "/bin/IConf.xml");
    QDir(destination).rmdir("bin");
    return differences(payload, destination);
}

TEST(InstallerFile, UnpacksToTheTreeItWasMadeFrom)
{
    QTemporaryDir work, sample;
    // A tree of nested folders and files, text and binary, as an installer's stub tree holds.
    const QString tree = sample.path(), installer = work.filePath("installer.run");
    for (const char *folder : {"light/16", "light/32", "dark/16"})
        ASSERT_TRUE(QDir(tree).mkpath(folder));
    const QList<QPair<QString, QByteArray>> files = {{"table.txt", "EditFind bitmap\n"},
                                                     {"light/16/EditFind.png", QByteArray("\x89PNG\0\x01\xff", 8)},
                                                     {"light/32/EditFind.png", QByteArray(3000, '\x7f')},
                                                     {"dark/16/EditFind.png", QByteArray()}};
    for (const auto &file : files) {
        QFile out(QDir(tree).filePath(file.first));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(file.second) == file.second.size());
    }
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
    const ToolResult made = makeInstaller(payload, installer);
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    const ToolResult installed = runInstaller(installer, {"--copy-files-to", destination}, work.filePath("tmp"));
    ASSERT_EQ(installed.status, 0) << installed.err.toStdString();
    EXPECT_EQ(installed.out, "Installed in " + destination.toUtf8() + "\n");
    EXPECT_TRUE(readWholeFile(destination + "/bin/IConf.xml").startsWith("<?xml version=\"1.0\"?>\n<IConf product="));
    const ToolResult diff = installedDifferences(payload, destination);
    EXPECT_EQ(diff.status, 0) << diff.out.toStdString();
    EXPECT_TRUE(QDir(work.filePath("tmp")).isEmpty());
}

// The flags of the installer's stream header, as the installer reads them.
quint16 streamFlags(const QByteArray &installer)
{
    const QByteArray trailer = installer.right(12);
    const quint32 plainSize = qFromLittleEndian<quint32>(trailer.constData() + 4);
    const quint32 packedSize = qFromLittleEndian<quint32>(trailer.constData() + 8);
    QByteArray packed = installer.mid(installer.size() - 12 - int(packedSize), int(packedSize));
    QByteArray plain(int(plainSize), '\0');
    unsigned int length = plainSize;
    if (BZ2_bzBuffToBuffDecompress(plain.data(), &length, packed.data(), packedSize, 0, 0) != BZ_OK || length < 2)
        return 0xDEAD;
    return qFromLittleEndian<quint16>(plain.constData());
}

// --flags takes a 16-bit number in C notation; anything else is a usage error, never other flags.
TEST(InstallerFile, FlagsAreTakenAsWrittenOrRefused)
{
    QTemporaryDir work;
    const QString installer = work.filePath("installer.run");
    const struct {
        const char *value;
        int flags; // -1: refused
    } cases[] = {{"5", 5}, {"0x4", 4}, {"0xFFFF", 0xFFFF}, {"010", 8},
                 {"70000", -1}, {"0x10000", -1}, {"4x", -1}, {"-1", -1}, {"", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        QFile::remove(installer);
        const ToolResult made =
            runTool("installmake", {"--stub", installedTool("installer"), "--flags", c.value, "--output", installer});
        if (c.flags < 0) {
            EXPECT_EQ(made.status, 2);
            EXPECT_TRUE(made.err.startsWith("usage: installmake --stub STUB")) << made.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(installer));
        } else {
            ASSERT_EQ(made.status, 0) << made.err.toStdString();
            EXPECT_EQ(streamFlags(readWholeFile(installer)), c.flags);
        }
    }
}

// A payload folder named relative to where installmake runs installs at the destination's top.
TEST(InstallerFile, ARelativePayloadFolderIsInstalledAsItsOwnTree)
{
    const struct {
        const char *spelling, *runIn;
    } cases[] = {{"./payload/", "."}, {"../payload", "sub"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spelling);
        QTemporaryDir work;
        QDir().mkpath(work.filePath("tmp"));
        QDir().mkpath(work.filePath("sub"));
        const QString payload = work.filePath("payload"), installer = work.filePath("installer.run");
        const QString destination = work.filePath("installed");
        QDir().mkpath(payload + "/gcc/bin");
        ASSERT_TRUE(writeWholeFile(payload + "/gcc/readme.txt", "toolchain\n"));
        ASSERT_TRUE(QFile::link("../readme.txt", payload + "/gcc/bin/readme"));
        const ToolResult made = makeInstaller(c.spelling, installer, work.filePath(c.runIn));
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        const ToolResult installed = runInstaller(installer, {"--copy-files-to", destination}, work.filePath("tmp"));
        ASSERT_EQ(installed.status, 0) << installed.err.toStdString();
        const ToolResult diff = installedDifferences(payload, destination);
        EXPECT_EQ(diff.status, 0) << diff.out.toStdString();
    }
}

// The main archive is counted and copied from its file, never held whole: one past what a buffer
// can hold still makes an installer, and only the installer's 32-bit limit refuses it.
TEST(InstallerFile, TheMainArchiveCountsInFullAgainstTheFourGiBLimit)
{
    const quint64 GiB = 1ull << 30;
    EXPECT_NO_THROW(checkInstallerFileSize(400000, 3 * GiB, 2000));
    EXPECT_NO_THROW(checkInstallerFileSize(400000, 4 * GiB - 400000 - 2000 - 13, 2000));
    for (const quint64 payload : {4 * GiB - 400000 - 2000 - 12, 5 * GiB}) {
        try {
            checkInstallerFileSize(400000, payload, 2000);
            ADD_FAILURE() << payload;
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "an installer file must be smaller than 4 GiB");
        }
    }
}

TEST(InstallerFile, TheMainArchiveIsCopiedInPiecesAndAShortReadOrWriteFails)
{
    QTemporaryDir work;
    const QString archive = work.filePath("archive"), output = work.filePath("out");
    QByteArray bytes;
    for (int i = 0; i < 2500000; ++i)
        bytes += char(i * 7);
    ASSERT_TRUE(writeWholeFile(archive, bytes));
    {
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("stub") == 4);
        appendFileContents(file, archive, bytes.size());
    }
    EXPECT_EQ(readWholeFile(output), "stub" + bytes);
    const struct {
        const char *output;
        qint64 size;
        std::string message;
    } failures[] = {{"out", bytes.size() + 1, "cannot read " + archive.toStdString()},
                    {"/dev/full", bytes.size(), "cannot write /dev/full"}};
    for (const auto &f : failures) {
        QFile file(f.output[0] == '/' ? QString(f.output) : work.filePath(f.output));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        try {
            appendFileContents(file, archive, f.size);
            ADD_FAILURE() << f.output;
        } catch (const HException &e) {
            EXPECT_EQ(e.message, f.message);
        }
    }
}

// The toolchain's links lead out of the installation: the setup program makes them from the
// installer file's list, so the installed tree equals the one the file was made from.
TEST(InstallerFile, LinksLeadingOutOfTheInstallationAreMadeByTheSetupProgram)
{
    QTemporaryDir work;
    QDir().mkpath(work.filePath("tmp"));
    const QString payload = work.filePath("payload"), installer = work.filePath("installer.run");
    QDir().mkpath(payload + "/gcc/bin");
    ASSERT_TRUE(writeWholeFile(payload + "/gcc/readme.txt", "toolchain\n"));
    ASSERT_TRUE(QFile::link("/usr/bin/env", payload + "/gcc/bin/env"));
    ASSERT_TRUE(QFile::link("/usr/lib/no-such-library.so", payload + "/libmissing.so"));
    ASSERT_TRUE(QFile::link("../readme.txt", payload + "/gcc/bin/readme"));
    const ToolResult made = makeInstaller(payload, installer);
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    EXPECT_TRUE(made.err.isEmpty()) << made.err.toStdString();
    const QString destination = work.filePath("installed");
    // A link already in place from an earlier installation is replaced.
    QDir().mkpath(destination + "/gcc/bin");
    ASSERT_TRUE(QFile::link("/usr/bin/true", destination + "/gcc/bin/env"));
    const ToolResult installed = runInstaller(installer, {"--copy-files-to", destination}, work.filePath("tmp"));
    ASSERT_EQ(installed.status, 0) << installed.err.toStdString();
    EXPECT_EQ(installed.err, "warning: " + destination.toUtf8()
                                 + "/libmissing.so links to /usr/lib/no-such-library.so, which is not on this machine\n");
    EXPECT_EQ(QFileInfo(destination + "/gcc/bin/env").symLinkTarget(), "/usr/bin/env");
    const ToolResult diff = installedDifferences(payload, destination);
    EXPECT_EQ(diff.status, 0) << diff.out.toStdString();
}

// Empty folders of the installation, which no package member stands for, are installed too.
TEST(InstallerFile, EmptyFoldersAreInstalled)
{
    QTemporaryDir work;
    QDir().mkpath(work.filePath("tmp"));
    const QString payload = work.filePath("payload"), installer = work.filePath("installer.run");
    const QString destination = work.filePath("installed");
    for (const char *folder : {"projects", "gcc/lib/plugins", ".cache"})
        ASSERT_TRUE(QDir(payload).mkpath(folder));
    ASSERT_TRUE(writeWholeFile(payload + "/gcc/readme.txt", "toolchain\n"));
    const ToolResult made = makeInstaller(payload, installer);
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    const ToolResult installed = runInstaller(installer, {"--copy-files-to", destination}, work.filePath("tmp"));
    ASSERT_EQ(installed.status, 0) << installed.err.toStdString();
    const ToolResult diff = installedDifferences(payload, destination);
    EXPECT_EQ(diff.status, 0) << diff.out.toStdString();
}

// A link written with the absolute path of a file or folder inside the installation is installed
// leading to the same place in the installed copy.
TEST(InstallerFile, AbsoluteLinksIntoTheInstallationAreInstalledRelativeToTheirFolder)
{
    QTemporaryDir work;
    QDir().mkpath(work.filePath("tmp"));
    const QString payload = work.filePath("payload"), installer = work.filePath("installer.run");
    const QString destination = work.filePath("installed");
    QDir().mkpath(payload + "/lib");
    QDir().mkpath(payload + "/gcc/bin");
    ASSERT_TRUE(writeWholeFile(payload + "/lib/libx.so.1", "library\n"));
    const struct {
        const char *link, *target, *installed;
    } links[] = {{"lib/libx.so", "/lib/libx.so.1", "libx.so.1"},
                 {"gcc/bin/libx", "/lib/libx.so.1", "../../lib/libx.so.1"},
                 {"current", "/lib", "lib"}};
    for (const auto &l : links)
        ASSERT_TRUE(QFile::link(payload + l.target, payload + '/' + l.link));
    const ToolResult made = makeInstaller(payload, installer);
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    const ToolResult installed = runInstaller(installer, {"--copy-files-to", destination}, work.filePath("tmp"));
    ASSERT_EQ(installed.status, 0) << installed.err.toStdString();
    for (const auto &l : links)
        EXPECT_EQ(QTx::readSymbolicLink(destination + '/' + l.link), l.installed) << l.link;
    EXPECT_EQ(readWholeFile(destination + "/gcc/bin/libx"), "library\n");
}

// A list of links or empty folders that names a place outside the destination, or goes through a
// link, or a link's relative target, stops the installation with the entry named and makes nothing there.
TEST(InstallerFile, AListOfLinksOrFoldersLeadingAnywhereButIntoTheDestinationIsRefused)
{
    struct Case
    {
        const char *list;
        const char *entry;
        const char *message;
    };
    const Case cases[] = {
        {".outside_links", "../escape\t/usr/bin/env", "the installer's list of links holds a bad entry: ../escape"},
        {".outside_links", "/tmp/escape\t/usr/bin/env", "the installer's list of links holds a bad entry: /tmp/escape"},
        {".outside_links", "plain\tusr/bin/env", "the installer's list of links holds a bad entry: plain"},
        {".outside_links", "inner/escape\t/usr/bin/env", "/inner/escape: its folder is a link or cannot be made"},
        {".empty_folders", "../escape", "the installer's list of empty folders holds a bad entry: ../escape"},
        {".empty_folders", "/tmp/escape", "the installer's list of empty folders holds a bad entry: /tmp/escape"},
        {".empty_folders", "inner/escape", "/inner/escape: it is reached through a link or cannot be made"}};
    for (const Case &c : cases) {
        QTemporaryDir work;
        QDir().mkpath(work.filePath("tmp"));
        QDir().mkpath(work.filePath("elsewhere"));
        const QString payload = work.filePath("payload"), installer = work.filePath("installer.run");
        QDir().mkpath(payload + "/sub");
        // Not empty, so the list written here is the only one.
        ASSERT_TRUE(writeWholeFile(payload + "/sub/kept", "kept\n"));
        ASSERT_TRUE(QFile::link("sub", payload + "/inner"));
        ASSERT_TRUE(writeWholeFile(payload + '/' + c.list, QByteArray(c.entry) + "\n"));
        ASSERT_EQ(makeInstaller(payload, installer).status, 0);
        const ToolResult installed =
            runInstaller(installer, {"--copy-files-to", work.filePath("installed")}, work.filePath("tmp"));
        EXPECT_EQ(installed.status, 1) << c.entry;
        EXPECT_TRUE(installed.err.contains(c.message)) << installed.err.toStdString();
        for (const QString &escape :
             {work.filePath("escape"), QString("/tmp/escape"), work.filePath("installed/sub/escape")})
            EXPECT_FALSE(QFileInfo(escape).isSymLink() || QFileInfo(escape).isDir())
                << c.entry << ": " << escape.toStdString();
    }
}

// Every file of the payload comes out of the setup program byte for byte, also one ending in zero
// bytes (which the extraction leaves as a hole), as the peers cmp and diff see it.
TEST(InstallerFile, FilesEndingInZeroBytesAreInstalledByteForByte)
{
    QTemporaryDir work;
    QDir().mkpath(work.filePath("tmp"));
    const QString payload = work.filePath("payload"), installer = work.filePath("installer.run");
    const QString destination = work.filePath("installed");
    QDir().mkpath(payload + "/firmware");
    for (const ZeroTailFile &file : zeroTailFiles())
        ASSERT_TRUE(file.write(payload + "/firmware/" + file.name));
    const ToolResult made = makeInstaller(payload, installer);
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    // Over an earlier installation too, whose files are longer.
    QDir().mkpath(destination + "/firmware");
    ASSERT_TRUE(writeWholeFile(destination + "/firmware/zeros-100003.bin", QByteArray(300000, 'o')));
    const ToolResult installed = runInstaller(installer, {"--copy-files-to", destination, "--quiet"}, work.filePath("tmp"));
    ASSERT_EQ(installed.status, 0) << installed.err.toStdString();
    for (const ZeroTailFile &file : zeroTailFiles()) {
        const ToolResult same =
            runTool("/usr/bin/cmp", {payload + "/firmware/" + file.name, destination + "/firmware/" + file.name});
        EXPECT_EQ(same.status, 0) << file.name << ": " << same.out.toStdString() << same.err.toStdString();
    }
    const ToolResult diff = installedDifferences(payload, destination);
    EXPECT_EQ(diff.status, 0) << diff.out.toStdString();
}

// The setup program refuses, by name and before anything is written, a device or pipe member that
// no file it wrote could stand for.
TEST(InstallerFile, TheSetupProgramRefusesDeviceAndPipeMembers)
{
    const struct {
        quint32 mode;
        const char *kind;
    } members[] = {{0020666, "a character device"}, {0010644, "a named pipe"}, {0140755, "a socket"}};
    for (const auto &m : members) {
        SCOPED_TRACE(m.kind);
        QTemporaryDir work;
        ASSERT_TRUE(writeWholeFile(work.filePath("data.duq"), ArchiveWriter::archive({{"ok", "o"}, {"dev/x", "", m.mode}})));
        const ToolResult refused = runTool("installsetup", {"--data-file", work.filePath("data.duq"), "--data-offset", "0",
                                                            "--copy-files-to", work.filePath("installed")});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err.toStdString(), std::string("error: refusing to extract dev/x: it is ") + m.kind +
                                                 ", and only regular files and symbolic links are extracted\n");
        EXPECT_FALSE(QFileInfo::exists(work.filePath("installed/ok")));
    }
}

} // namespace
