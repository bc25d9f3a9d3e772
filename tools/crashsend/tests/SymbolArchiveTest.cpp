/*
 * Checks that symbol archives survive a round trip through disk. The tests on small archives have
 * writeArchive save one in a temporary directory, then read the raw bytes, reopen it with
 * SymbolArchive or query it through SymbolArchiveSymbolSupplier. The refusal test damages copies
 * of a good file and compares the exception texts that openFailure returns. The last test reads
 * the archive in the installation directory instead, so it needs a finished installation.
 */
#include <symbols/SymbolArchive.h>
#include <symbols/SymbolArchiveSymbolSupplier.h>
#include <symbols/SymbolFileWriter.h>

#include <base/core/HException.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

QString writeArchive(const QString &path, const QList<QPair<QString, QByteArray>> &members)
{
    SymbolArchive archive;
    archive.setVersion(2);
    for (const auto &member : members)
        archive.addData(member.second, QDateTime::currentDateTimeUtc(), 0644, member.first, false);
    archive.save(path, 9);
    return path;
}

// Gives success a text of its own, "opened", so that one table of expected strings can cover both
// refused and accepted files.
std::string openFailure(const QString &path)
{
    try {
        SymbolArchive archive(path);
    } catch (const HException &e) {
        return e.message;
    }
    return "opened";
}

CodeModule module(const std::string &debugFile, const std::string &identifier)
{
    CodeModule m;
    m.codeFile = "/opt/" + debugFile;
    m.debugFile = debugFile;
    m.debugIdentifier = identifier;
    return m;
}

TEST(SymbolArchive, HeaderIsWrittenAndReadBeforeTheArchiveBody)
{
    QTemporaryDir dir;
    const QString path = writeArchive(dir.filePath("symbols.sym"), {{"a/1/a.sym", "MODULE x"}});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The length 5 is spelled out because the bytes contain a zero, at which a plain literal would
    // end. The header goes on with a little-endian text length at offset 5, a zero word at 9 and
    // the text itself at 13.
    EXPECT_EQ(bytes.left(5), QByteArray("SyM\0\1", 5));
    const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + 5);
    // "OS: Linux x64", a newline, "Date: " and the toolkit's date and time: 44 bytes from the 10th of
    // a month on, one fewer before.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 9), 0u);
    EXPECT_TRUE(QRegularExpression("^OS: Linux x64\nDate: \\S+ \\S+ \\d{1,2} \\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(QString::fromLatin1(bytes.mid(13, int(length))))
                    .hasMatch())
        << bytes.mid(13, int(length)).toStdString();

    SymbolArchive archive(path);
    EXPECT_EQ(archive.buildString().toLatin1(), bytes.mid(13, int(length)));
    ASSERT_NE(archive.findFile("a/1/a.sym"), nullptr);
    EXPECT_EQ(archive.fileContents(archive.findFile("a/1/a.sym")), "MODULE x");
}

TEST(SymbolArchive, RefusesHeadersThatAreNotItsOwn)
{
    QTemporaryDir dir;
    QFile good(writeArchive(dir.filePath("good.sym"), {{"m", "x"}}));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    // Writes a changed copy of the good file under its own name. The QFile is destroyed on return,
    // which flushes and closes it before openFailure reads the path.
    auto variant = [&](const char *name, const std::function<void(QByteArray &)> &change) {
        QByteArray copy = bytes;
        change(copy);
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(copy);
        return file.fileName();
    };
    struct Case
    {
        QString path;
        std::string failure;
    };
    // The fixed part of the header takes 13 bytes, so 12 are one too few. The huge length asks for
    // far more text than the file holds. The word at offset 9 is written as zero but not checked
    // on reading, so a 7 there still opens.
    const Case cases[] = {
        {variant("short", [](QByteArray &b) { b.truncate(12); }), "cannot read user header header"},
        {variant("magic", [](QByteArray &b) { b[0] = 'X'; }), "not a symbol file"},
        {variant("version", [](QByteArray &b) { b[4] = 2; }), "invalid symbol file version"},
        {variant("length", [](QByteArray &b) { qToLittleEndian<quint32>(0xFFFFFFF0u, b.data() + 5); }),
         "cannot read build version string"},
        {variant("reserved", [](QByteArray &b) { b[9] = 7; }), "opened"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(openFailure(c.path), c.failure) << c.path.toStdString();
}

TEST(SymbolArchive, MemberNamesDropOnlyAFinalPdbSuffix)
{
    EXPECT_EQ(SymbolArchive::memberName("halvane", "0123456789ABCDEF0123456789ABCDEF0"),
              "halvane/0123456789ABCDEF0123456789ABCDEF0/halvane.sym");
    // The suffix is matched without regard to case and dropped from the last component only; the
    // directory keeps the full name.
    EXPECT_EQ(SymbolArchive::memberName("Tool.PDB", "1"), "Tool.PDB/1/Tool.sym");
    EXPECT_EQ(SymbolArchive::memberName("libx.so.6", "1"), "libx.so.6/1/libx.so.6.sym");
}

TEST(SymbolArchiveSymbolSupplier, ServesMembersUpToAZeroByteAndLogsMissingOnes)
{
    QTemporaryDir dir;
    // The 16 bytes are 11 of "MODULE tool", the zero and 4 of "junk"; the supplier must hand out
    // just the first 11.
    SymbolArchive archive(writeArchive(dir.filePath("symbols.sym"),
                                       {{"tool/AB0/tool.sym", QByteArray("MODULE tool\0junk", 16)}}));
    SymbolArchiveSymbolSupplier supplier(&archive);
    std::string file, data;
    const CodeModule tool = module("tool", "AB0");
    EXPECT_EQ(supplier.GetSymbolFile(&tool, nullptr, &file, &data), SimpleSymbolSupplier::FOUND);
    EXPECT_EQ(file, "/tool/AB0/tool.sym");
    EXPECT_EQ(data, "MODULE tool");

    std::ostringstream log;
    // Captures what the supplier logs. The old buffer has to be put back before log is destroyed,
    // or std::clog would keep a dangling pointer. The checks in between are EXPECT, not ASSERT,
    // since an early return would skip that step.
    std::streambuf *saved = std::clog.rdbuf(log.rdbuf());
    const CodeModule other = module("other", "CD0"), anonymous = module("anon", "");
    EXPECT_EQ(supplier.GetSymbolFile(&other, nullptr, &file, &data), SimpleSymbolSupplier::NOT_FOUND);
    EXPECT_EQ(supplier.GetSymbolFile(&anonymous, nullptr, &file, &data), SimpleSymbolSupplier::NOT_FOUND);
    std::clog.rdbuf(saved);
    // The first lookup left "MODULE tool" in data, so finding it empty shows that a failed lookup
    // clears it.
    EXPECT_TRUE(data.empty());
    EXPECT_NE(log.str().find("No symbol file at /other/CD0/other.sym"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("without debug_identifier"), std::string::npos) << log.str();
}

// The build made the installation's archive, and from its programs and plug-ins as they are now: the
// IDE's reports name its functions and their source lines.
TEST(SymbolArchive, TheInstallationsArchiveHoldsEveryProgramAndPlugInAsBuilt)
{
    SymbolArchive archive(QUENMARK_INSTALL_DIR "/bin/symbols.sym");
    QFile file(QUENMARK_INSTALL_DIR "/bin/symbols.sym");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), QByteArray("SyM\0\1", 5));
    // The build makes the archive with a tool of its own, which the installation does not carry.
    EXPECT_FALSE(QFile::exists(QUENMARK_INSTALL_DIR "/bin/symbolmake"));
    int filed = 0;
    // Links (a program's other names, the libraries the installation carries from elsewhere) lead to
    // files that a crashed process names by their own path.
    const QDir bin(QUENMARK_INSTALL_DIR "/bin");
    for (const QFileInfo &file : bin.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        QFile elf(file.filePath());
        // The literal is split because E is a hexadecimal digit and would otherwise be read as
        // part of the \x7f escape. Scripts and other files that are not ELF are passed over.
        if (!elf.open(QIODevice::ReadOnly) || elf.read(4) != "\x7f" "ELF")
            continue;
        // The identifier is computed from the installed file as it is now, so an archive made from
        // an earlier build with another identifier fails the lookup.
        const QString member = SymbolArchive::memberName(file.fileName(), symbolFileIdentifier(file.filePath()));
        EXPECT_TRUE(archive.findFile(member)) << member.toStdString();
        ++filed;
    }
    // Without a lower bound the loop would also pass on an empty directory, having compared
    // nothing.
    EXPECT_GT(filed, 40);
    const QString halvane = SymbolArchive::memberName("halvane", symbolFileIdentifier(bin.filePath("halvane")));
    const QByteArray symbols = archive.fileContents(halvane);
    // The leading space and the closing newline tie the match to the end of a record, so a longer
    // function name does not satisfy it.
    EXPECT_TRUE(symbols.contains(" runMainWindow(StartupState&)\n"));
    EXPECT_TRUE(symbols.contains("/ide/startup/MainWindowStartup.cpp\n"));
}

} // namespace
