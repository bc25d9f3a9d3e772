#include "InstallerImage.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Records how it was started, leaves the commands it is given and ends with the status it is given.
const QByteArray RecordingSetup = "#!/bin/sh\n"
                                  "{ printf '%s\\n' \"$0\" \"$@\"; echo \"cwd=$(pwd)\"; echo \"umask=$(umask)\"; } > \"$RECORD\"\n"
                                  "[ -n \"$COMMANDS\" ] && printf '%s' \"$COMMANDS\" > .extract_commands.txt\n"
                                  "[ -n \"$LINK\" ] && ln -s \"$LINK\" link\n"
                                  "exit ${SETUP_STATUS:-0}\n";

struct InstallerRun
{
    int status = -1;
    QByteArray out, err;
};

class Installer : public ::testing::Test
{
protected:
    Installer()
    {
        QDir().mkpath(temporary());
        image.entries = {InstallerEntry::file("Setup", RecordingSetup, 0100755),
                         InstallerEntry::directory("lib", {InstallerEntry::file("libQtCore.so.4", "core", 0100644)})};
        image.payload = "MAIN ARCHIVE";
    }
    QString temporary() const { return work.filePath("tmp"); }
    QString installerPath() const { return work.filePath("installer.run"); }
    QString record() const { return work.filePath("record.txt"); }
    QStringList temporaryFolders() const { return QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    InstallerRun run(const QStringList &arguments, const QMap<QString, QString> &variables = {}, const QString &directory = QString())
    {
        EXPECT_TRUE(image.write(installerPath()));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("TMPDIR", temporary());
        environment.insert("RECORD", record());
        for (auto v = variables.begin(); v != variables.end(); ++v)
            environment.insert(v.key(), v.value());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(directory.isEmpty() ? work.path() : directory);
        process.start(installerPath(), arguments);
        InstallerRun result;
        if (!process.waitForFinished(60000))
            return result;
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }
    QStringList recorded() const
    {
        return QString::fromUtf8(readWholeFile(record())).split('\n', Qt::SkipEmptyParts);
    }
    QString offsetText() const { return QString::asprintf("%08x", unsigned(InstallerImage::stub().size())); }

    QTemporaryDir work;
    InstallerImage image;
};

TEST_F(Installer, RunsTheSetupProgramInAPrivateFolderAndRemovesItAfterwards)
{
    const InstallerRun done = run({"--quiet", "one", "two words"}, {{"SETUP_STATUS", "3"}});
    EXPECT_EQ(done.status, 3) << done.err.toStdString();
    const QStringList lines = recorded();
    ASSERT_EQ(lines.size(), 10) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.mid(0, 8), QStringList({"./Setup", "--data-file", installerPath(), "--data-offset", offsetText(),
                                            "--quiet", "one", "two words"}));
    EXPECT_TRUE(lines[8].startsWith("cwd=" + temporary() + "/rax")) << lines[8].toStdString();
    EXPECT_EQ(lines[9], "umask=0022");
    EXPECT_TRUE(temporaryFolders().isEmpty()) << temporaryFolders().join(' ').toStdString();
    EXPECT_EQ(done.out, "");
}

TEST_F(Installer, PassesOnAtMostTwelveArgumentsWithTheMainArchiveAndSixteenWithout)
{
    QStringList many;
    for (int i = 1; i <= 20; ++i)
        many << QString("a%1").arg(i);
    run(QStringList{"--quiet"} + many);
    EXPECT_EQ(recorded().mid(5, 12), (QStringList{"--quiet"} + many.mid(0, 11)));
    EXPECT_EQ(recorded()[17].left(4), "cwd=");

    image.payload.clear();
    run(QStringList{"--quiet"} + many);
    EXPECT_EQ(recorded().mid(0, 17), (QStringList{"./Setup", "--quiet"} + many.mid(0, 15)));
    EXPECT_EQ(recorded()[17].left(4), "cwd=");
}

TEST_F(Installer, OptionsItActsOnAndPassesOn)
{
    run({"--copy-files-to", "relative/dir"});
    EXPECT_EQ(recorded().mid(5, 2), QStringList({"--copy-files-to", work.path() + "/relative/dir"}));
    run({"--copy-files-to", "$HOME/q"});
    EXPECT_EQ(recorded().mid(5, 2), QStringList({"--copy-files-to", "$HOME/q"}));
    run({"--copy-files-to", "/abs/q"});
    EXPECT_EQ(recorded().mid(5, 2), QStringList({"--copy-files-to", "/abs/q"}));
    // Not first, "--extract-to" is the setup program's.
    const QString destination = work.filePath("x");
    run({"--quiet", "--extract-to", destination});
    EXPECT_EQ(recorded().mid(5, 3), QStringList({"--quiet", "--extract-to", destination}));
    EXPECT_FALSE(QFileInfo::exists(destination));
    // "--help" is quiet and skips the super-user check, which only an ordinary user would meet.
    image.flags = 1;
    const InstallerRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, "");
    EXPECT_EQ(recorded()[5], "--help");
}

TEST_F(Installer, AnInstallerForTheSuperUserRefusesOthersUnlessAskedForHelp)
{
    if (getuid() != 0 || !QFileInfo::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root to start the installer as another user";
    image.flags = 1;
    ASSERT_TRUE(image.write(installerPath()));
    QFile::setPermissions(work.path(), QFile::Permissions(0x7777));
    QFile::setPermissions(temporary(), QFile::Permissions(0x7777));
    QFile::setPermissions(installerPath(), QFile::Permissions(0x7755));
    auto asNobody = [&](const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("TMPDIR", temporary());
        environment.insert("RECORD", record());
        process.setProcessEnvironment(environment);
        process.start("/usr/bin/setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", installerPath()}
                                              + arguments);
        process.waitForFinished(60000);
        return qMakePair(process.exitCode(), process.readAllStandardError());
    };
    const auto refused = asNobody({"--quiet"});
    EXPECT_EQ(refused.first, 1);
    EXPECT_EQ(refused.second, "error: This program must be run as root\n");
    EXPECT_FALSE(QFileInfo::exists(record()));
    // Refused before anything is unpacked; the empty folder stays, as every failure leaves it.
    ASSERT_EQ(temporaryFolders().size(), 1);
    EXPECT_TRUE(QDir(temporary() + "/" + temporaryFolders()[0]).isEmpty());
    const auto help = asNobody({"--help"});
    EXPECT_EQ(help.first, 0) << help.second.toStdString();
    EXPECT_EQ(recorded().mid(5, 1), QStringList{"--help"});
}

TEST_F(Installer, ExtractOnlyWritesTheTreeAndTheMainArchiveAndRunsNothing)
{
    image.flags = 1;
    const QString destination = work.filePath("unpacked");
    const InstallerRun done = run({"--extract-to", destination, "--quiet"}, {{"SETUP_STATUS", "3"}});
    EXPECT_EQ(done.status, 0) << done.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(record()));
    EXPECT_EQ(readWholeFile(destination + "/Setup"), RecordingSetup);
    EXPECT_EQ(readWholeFile(destination + "/lib/libQtCore.so.4"), "core");
    EXPECT_EQ(readWholeFile(destination + "/payload.dat"), image.payload);
    EXPECT_EQ(QFileInfo(destination + "/Setup").permissions() & 0x7777, QFile::Permissions(0x7755));
    EXPECT_EQ(QFileInfo(destination + "/lib/libQtCore.so.4").lastModified().toSecsSinceEpoch(), 1700000000);
    EXPECT_TRUE(temporaryFolders().isEmpty());
    // Not a progress display of its own: the text line when there is no X display.
    const InstallerRun shown = run({"--extract-to", work.filePath("again")});
    EXPECT_TRUE(shown.out.startsWith("\rExtracting files [")) << shown.out.toStdString();
}

TEST_F(Installer, StartsTheCommandsTheSetupProgramLeaves)
{
    image.flags = 4;
    const QString marks = work.filePath("marks");
    QDir().mkpath(marks);
    // Each started program writes its arguments into a file of its own, in the folder it starts in.
    const QString recorder = work.filePath("recorder.sh");
    writeWholeFile(recorder, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"mark-$#-$$.tmp\" && mv \"mark-$#-$$.tmp\" \"mark-$#-$$\"\n");
    QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString commands = marks + "|" + recorder + "\n" + "no bar here\n" + marks + "|" + recorder
                             + "|a|b|c|d|e|f\n";
    const InstallerRun done = run({"--quiet"}, {{"COMMANDS", commands}});
    EXPECT_EQ(done.status, 0) << done.err.toStdString();
    QStringList found;
    for (int i = 0; i < 200 && found.size() < 2; ++i) {
        QThread::msleep(25);
        found = QDir(marks).entryList({"mark-?-*[0-9]"}, QDir::Files, QDir::Name);
    }
    ASSERT_EQ(found.size(), 2) << found.join(' ').toStdString();
    EXPECT_TRUE(found[0].startsWith("mark-0-"));
    EXPECT_TRUE(found[1].startsWith("mark-4-"));
    EXPECT_EQ(readWholeFile(marks + "/" + found[1]), "a\nb\nc\nd|e|f\n");
    EXPECT_TRUE(temporaryFolders().isEmpty());
}

TEST_F(Installer, TheRemovalPhaseEndsAtItsTotal)
{
    // Two files unpacked and the commands file: three removed, the line blanked at the third.
    image.flags = 4;
    const InstallerRun done = run({});
    EXPECT_EQ(done.status, 0);
    const QByteArray blank = "\r" + QByteArray(79, ' ') + "\r";
    const int removal = done.out.indexOf("\rRemoving temporary files [");
    ASSERT_GE(removal, 0) << done.out.toStdString();
    EXPECT_TRUE(done.out.mid(removal).contains(" 33% ") && done.out.mid(removal).contains(" 66% "));
    EXPECT_TRUE(done.out.endsWith(blank)) << done.out.toStdString();
}

TEST_F(Installer, ASetupProgramThatCannotRunIsAnErrorAndLeavesItsFolderBehind)
{
    const InstallerRun failed = run({"--quiet"}, {{"SETUP_STATUS", "255"}});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "error: Cannot execute command line\n");
    ASSERT_EQ(temporaryFolders().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(temporary() + "/" + temporaryFolders()[0] + "/lib/libQtCore.so.4"));

    image.command = "./NoSuchProgram";
    EXPECT_EQ(run({"--quiet"}).err, "error: Cannot execute command line\n");
    EXPECT_EQ(temporaryFolders().size(), 2);
}

TEST_F(Installer, RemovingTheFolderLeavesWhatALinkInItPointsAt)
{
    const QString outside = work.filePath("kept.txt");
    writeWholeFile(outside, "kept");
    chmod(outside.toLocal8Bit().constData(), 0644);
    EXPECT_EQ(run({"--quiet"}, {{"LINK", outside}}).status, 0);
    EXPECT_TRUE(temporaryFolders().isEmpty());
    struct stat status;
    ASSERT_EQ(stat(outside.toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    EXPECT_EQ(readWholeFile(outside), "kept");
}

TEST_F(Installer, BrokenAndHostileFilesAreRefusedAtTheFaultyEntry)
{
    struct Case
    {
        const char *what;
        std::function<void(InstallerImage &)> change;
        std::function<QByteArray(QByteArray)> damage;
        const char *message;
    };
    auto same = [](QByteArray bytes) { return bytes; };
    auto setName = [](const QByteArray &name) {
        return [name](InstallerImage &image) { image.entries[1].children.append(InstallerEntry::file(name, "x")); };
    };
    const Case cases[] = {
        {"truncated", {}, [](QByteArray b) { return b.left(b.size() - 100); }, "Invalid input file"},
        {"compressed size past the start", {},
         [](QByteArray b) {
             qToLittleEndian<quint32>(quint32(b.size()), b.data() + b.size() - 4);
             return b;
         },
         "Invalid input file"},
        {"main archive before the file's start", [](InstallerImage &i) { i.payloadSizeError = 1 << 30; }, same,
         "Invalid input file"},
        {"climbing name", setName(".."), same, "Invalid file name"},
        {"name with a slash", setName("../../etc/passwd"), same, "Invalid file name"},
        {"absolute name", setName("/etc/passwd"), same, "Invalid file name"},
        {"name with a terminator", setName(QByteArray("a\0b", 3)), same, "Invalid file name"},
        {"name too long", setName(QByteArray(256, 'n')), same, "File name too long"},
        {"content cut short", [](InstallerImage &i) { i.sizeError = 40; }, same, "Compressed file read failed"},
    };
    for (const Case &c : cases) {
        QDir(work.filePath("out")).removeRecursively();
        image = InstallerImage();
        image.entries = {InstallerEntry::file("Setup", RecordingSetup, 0100755), InstallerEntry::directory("lib", {})};
        if (c.change)
            c.change(image);
        QByteArray bytes = c.damage(image.file());
        writeWholeFile(installerPath(), bytes);
        QFile::setPermissions(installerPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QStringList &mode : {QStringList{"--quiet"}, QStringList{"--extract-to", work.filePath("out"), "--quiet"}}) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("TMPDIR", temporary());
            environment.insert("RECORD", record());
            process.setProcessEnvironment(environment);
            process.start(installerPath(), mode);
            ASSERT_TRUE(process.waitForFinished(60000));
            EXPECT_EQ(process.exitCode(), 1) << c.what;
            EXPECT_EQ(process.readAllStandardError(), QByteArray("error: ") + c.message + "\n") << c.what;
            // What comes before the fault stays unpacked where it belongs; nothing else is written.
            for (const QString &top : {work.filePath("out"), temporary()}) {
                QDirIterator written(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                     QDirIterator::Subdirectories);
                while (written.hasNext()) {
                    const QString name = QFileInfo(written.next()).fileName();
                    EXPECT_TRUE(name == "Setup" || name == "lib" || name.startsWith("rax")) << c.what << ": " << name.toStdString();
                }
            }
            EXPECT_FALSE(QFileInfo::exists(record())) << c.what;
        }
        // One pass over the stream: the entries ahead of a faulty one are unpacked before it is met.
        EXPECT_EQ(QFileInfo::exists(work.filePath("out/Setup")), std::strcmp(c.message, "Invalid input file") != 0) << c.what;
    }
}

TEST_F(Installer, WhatCannotBeWrittenIsNamedInTheError)
{
    const QString destination = work.filePath("unpacked");
    // A folder where a file is to go.
    QDir().mkpath(destination + "/Setup");
    EXPECT_EQ(run({"--extract-to", destination, "--quiet"}).err, "error: Cannot open file for writing\n");
    QDir(destination).rmdir("Setup");
    QDir().mkpath(destination + "/payload.dat");
    EXPECT_EQ(run({"--extract-to", destination, "--quiet"}).err, "error: Cannot open payload data file for writing\n");
    // A file where a folder is to go: unpacking never goes on in another folder.
    QDir(destination).rmdir("payload.dat");
    QDir(destination).removeRecursively();
    QDir().mkpath(destination);
    writeWholeFile(destination + "/lib", "not a folder");
    EXPECT_EQ(run({"--extract-to", destination, "--quiet"}).err, "error: Cannot enter directory\n");
    QStringList left = QDir(destination).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, QStringList({"Setup", "lib"}));
}

TEST_F(Installer, NamesOfTheLongestLengthAreUnpacked)
{
    image.entries[1].children.append(InstallerEntry::file(QByteArray(255, 'n'), "long"));
    const QString destination = work.filePath("unpacked");
    EXPECT_EQ(run({"--extract-to", destination, "--quiet"}).status, 0);
    EXPECT_EQ(readWholeFile(destination + "/lib/" + QString(255, 'n')), "long");
}

TEST_F(Installer, ALinkInTheDestinationIsNotFollowed)
{
    const QString destination = work.filePath("unpacked"), outside = work.filePath("outside");
    QDir().mkpath(destination);
    QDir().mkpath(outside);
    QFile::link(outside, destination + "/lib");
    QFile::link(outside + "/victim", destination + "/Setup");
    const InstallerRun done = run({"--extract-to", destination, "--quiet"});
    EXPECT_EQ(done.status, 1);
    EXPECT_TRUE(QDir(outside).isEmpty());
}

} // namespace
