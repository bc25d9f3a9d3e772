// Scripts load a binary image, read and patch it by offset within its bounds, resize it with a fill
// byte and save it whole or in part, owner-only for a new file.
#include "ESTestContext.h"

#include <script/hosts/BinaryFileESClass.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
struct ImageScript {
    ImageScript()
    {
        image.install(context.c);
        write("ten.bin", QByteArray::fromHex("00112233445566778899"));
    }
    void write(const char *name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QByteArray read(const char *name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString run(const QString &source) { return context.run(QString(source).replace("$D", folder.path())); }

    ESTestContext context;
    BinaryFileESClass image;
    QTemporaryDir folder;
};
} // namespace

TEST(BinaryFileScript, ReadsAndPatchesTheImageWithinItsBounds)
{
    ImageScript script;
    const struct {
        const char *source;
        const char *result;
    } cases[] = {
        {"BinaryFile.load('$D/none') + ' ' + BinaryFile.length() + ' ' + BinaryFile.peekUint32(0)",
         "false 0 undefined"},
        {"BinaryFile.load('$D/ten.bin') + ' ' + BinaryFile.length()", "true 10"},
        {"BinaryFile.peekUint32(6).toString(16) + ' ' + BinaryFile.peekUint32(7) + ' ' + BinaryFile.peekUint32(-1)",
         "99887766 undefined undefined"},
        {"BinaryFile.peekUint32(0, true).toString(16) + ' ' + BinaryFile.peekUint32(0, false).toString(16) + ' ' + "
         "BinaryFile.peekUint32(0, 0).toString(16)",
         "33221100 112233 112233"},
        {"BinaryFile.pokeUint32(8, 1) + ' ' + BinaryFile.pokeUint32(4, 0xAABBCCDD, false) + ' ' + "
         "BinaryFile.peekUint32(4, false).toString(16)",
         "false true aabbccdd"},
        {"BinaryFile.peekBytes(8, 100).join(',') + ' ' + BinaryFile.peekBytes(10, 1) + ' ' + BinaryFile.peekBytes(3, 0)",
         "136,153 undefined undefined"},
        {"BinaryFile.pokeBytes(9, [1, 2, 3]) + ' ' + BinaryFile.pokeBytes(10, [1]) + ' ' + BinaryFile.length() + ' ' +"
         " BinaryFile.peekBytes(9, 1)",
         "true false 10 1"},
        // CRC-32/BZIP2 of "123456789" is 0xFC891918.
        {"BinaryFile.resize(0); BinaryFile.resize(9, 0); BinaryFile.pokeBytes(0, [49,50,51,52,53,54,55,56,57]); "
         "BinaryFile.crc32(0, 9).toString(16) + ' ' + BinaryFile.crc32(9, 1)",
         "fc891918 undefined"},
        {"BinaryFile.resize(4); BinaryFile.resize(8); BinaryFile.peekBytes(0, 8).join(',')",
         "49,50,51,52,255,255,255,255"},
        {"BinaryFile.resize(10, 0); BinaryFile.peekBytes(8, 2).join(',')", "0,0"},
        {"BinaryFile.load.length + ' ' + BinaryFile.saveRange.length + ' ' + BinaryFile.resize.length", "1 3 2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(script.run(QString::fromLatin1(c.source)), QLatin1String(c.result)) << c.source;
    EXPECT_EQ(script.run("BinaryFile.pokeBytes(0, 5)"), "Error: array argument expected");
}

TEST(BinaryFileScript, AppendsAndSavesWholeOrARange)
{
    ImageScript script;
    script.write("two.bin", "AB");
    EXPECT_EQ(script.run("BinaryFile.save('$D/nothing.bin')"), script.folder.filePath("nothing.bin"))
        << "without an image the call sets no result";
    EXPECT_FALSE(QFile::exists(script.folder.filePath("nothing.bin")));
    EXPECT_EQ(script.run("BinaryFile.loadAppend('$D/two.bin') + ' ' + BinaryFile.loadAppend('$D/ten.bin') + ' ' + "
                         "BinaryFile.loadAppend('$D/none') + ' ' + BinaryFile.length()"),
              "true true false 12");
    EXPECT_EQ(script.run("BinaryFile.save('$D/out.bin') + ' ' + BinaryFile.saveRange('$D/part.bin', 10, 100) + ' ' + "
                         "BinaryFile.saveRange('$D/empty.bin', 2, -1)"),
              "true true true");
    EXPECT_EQ(script.read("out.bin"), "AB" + QByteArray::fromHex("00112233445566778899"));
    EXPECT_EQ(script.read("part.bin"), QByteArray::fromHex("8899"));
    EXPECT_EQ(script.read("empty.bin"), QByteArray());
    EXPECT_EQ(script.run("BinaryFile.saveRange('$D/past.bin', 12, 1)"), script.folder.filePath("past.bin"))
        << "an offset at the end writes nothing and sets no result";
    EXPECT_FALSE(QFile::exists(script.folder.filePath("past.bin")));
    EXPECT_EQ(script.run("BinaryFile.save('$D/no/such/dir.bin')"), "false");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(script.folder.filePath("out.bin")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(script.image.length(), 12u);
}

// Paths reach the file system in its own encoding, so a name with letters beyond ASCII is found.
TEST(BinaryFileScript, PathsKeepTheirLetters)
{
    ImageScript script;
    script.write("b\xc3\xbcro.bin", "xyz");
    EXPECT_EQ(script.run(QStringLiteral("BinaryFile.load('$D/b\u00fcro.bin') + ' ' + BinaryFile.save('$D/\u00f6l.bin')")),
              "true true");
    EXPECT_EQ(script.read("\xc3\xb6l.bin"), "xyz");
}
