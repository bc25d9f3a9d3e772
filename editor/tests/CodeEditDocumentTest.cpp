/*
 * Exercises a document that carries a file's bytes into a line buffer and back, against real files
 * in temporary directories. A test hands in bytes, drives load, save or save as, then checks the
 * lines, the bytes on disk and the questions that a scripted prompt recorded. The prompt's answer
 * is set before the call that asks, and its lists grow until a test clears them. Environment
 * settings, backup depth and the root user directory are shared by the whole process, so tests
 * that change them put them back. Cases that need a killed process or an ordinary user's rights do
 * their work outside the test process.
 */
#include <editor/buffer/CodeEditBuffer.h>
#include <editor/buffer/CodeEditLine.h>
#include <base/core/Path.h>
#include <base/core/tests/AsUser.h>
#include <base/core/tests/SmallDisk.h>
#include <base/core/UserDirectories.h>
#include <editor/documents/AutoRecoveryFilePath.h>
#include <editor/documents/CodeEditDocument.h>
#include <editor/documents/CodeEditDocumentPrompt.h>
#include <editor/documents/TextCodecDetection.h>
#include <editor/tests/RecordingPrompt.h>
#include <settings/BackupFiles.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The document is built on references to the buffer and the prompt, so both must be declared
// before it. Members are destroyed in reverse order, which makes the document go first, while both
// still exist.
struct Fixture
{
    QTemporaryDir dir;
    CodeEditBuffer buffer;
    RecordingPrompt prompt;
    CodeEditDocument document{buffer, prompt};

    // Puts the bytes on disk unchanged, with no text layer between, so a test decides every mark
    // and line break itself. A second call with the same name addresses the same file.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        writeAll(path, bytes);
        return path;
    }
    QStringList lines()
    {
        QStringList texts;
        // nextLine() takes no argument, so the place of the walk is kept in the buffer. Another
        // walk started inside this loop would disturb it.
        for (CodeEditLine *line = buffer.firstLine(); line; line = buffer.nextLine())
            texts.append(line->text);
        return texts;
    }
};

// Writes two bytes for each UTF-16 unit and no byte order mark, which callers put in front
// themselves. U+00E9 becomes E9 00 in little-endian order and 00 E9 otherwise.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += littleEndian ? QByteArray(1, low) + high : QByteArray(1, high) + low;
    }
    return bytes;
}

// One input with what loading it must give. A line break at the very end counts as the start of
// one more empty line, so "b\n" is expected as "b" and "".
struct ReadCase
{
    const char *name;
    QByteArray bytes;
    QString encoding;
    QStringList lines;
    int mark;
    int lineEndings;
};

TEST(CodeEditDocumentTest, FilesReadIntoLinesAndSaveBackByteForByte)
{
    const QString accented = QString::fromUtf8("caf\xC3\xA9");
    // 98 characters plus CR LF make 100 bytes, and 500,000 such lines make the 50,000,000 bytes of
    // the first case.
    const QByteArray bigLine = QByteArray(98, 'z');
    QByteArray big;
    QStringList bigLines;
    for (int i = 0; i < 500000; ++i) {
        big += bigLine + "\r\n";
        bigLines.append(QString::fromLatin1(bigLine));
    }
    // The last CR LF leaves an empty line after it, so the list has 500,001 entries.
    bigLines.append(QString());
    // The literal after the UTF-8 mark is split because "a" is a hex digit and would otherwise be
    // read as part of the escape before it. The case with zero bytes gives its length of 5, since
    // a plain C string would end at the first zero. Its last zero follows the line break and so
    // forms a line of its own.
    const ReadCase cases[] = {
        {"50 MB", big, "", bigLines, NoByteOrderMark,
         CodeEditDocument::CrLf},
        {"utf8", "caf\xC3\xA9\nb\n", "", {accented, "b", ""}, NoByteOrderMark, CodeEditDocument::Lf},
        {"utf8 mark", "\xEF\xBB\xBF" "a\r\nb", "", {"a", "b"}, Utf8ByteOrderMark, CodeEditDocument::CrLf},
        {"mark only", "\xEF\xBB\xBF", "", {""}, Utf8ByteOrderMark, CodeEditDocument::Lf},
        {"utf16le", "\xFF\xFE" + utf16(accented + "\r\nx\r\n", true), "", {accented, "x", ""}, Utf16LEByteOrderMark,
         CodeEditDocument::CrLf},
        {"utf16be", "\xFE\xFF" + utf16(accented + "\nx", false), "", {accented, "x"}, Utf16BEByteOrderMark,
         CodeEditDocument::Lf},
        {"latin1", "caf\xE9\n", "ISO-8859-1", {accented, ""}, NoByteOrderMark, CodeEditDocument::Lf},
        {"lone cr", "a\rb\r", "", {"a", "b", ""}, NoByteOrderMark, CodeEditDocument::Cr},
        {"no final newline", "one line", "", {"one line"}, NoByteOrderMark, CodeEditDocument::Lf},
        {"empty", "", "", {""}, NoByteOrderMark, CodeEditDocument::Lf},
        {"nul bytes", QByteArray("a\0b\n\0", 5), "", {QString("a") + QChar(0) + "b", QString(QChar(0))},
         NoByteOrderMark, CodeEditDocument::Lf},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps the encoding, mark and line endings of one file from
        // reaching the next.
        Fixture f;
        const QString path = f.file("f.txt", c.bytes);
        ASSERT_TRUE(f.document.loadWithEncoding(path, c.encoding));
        EXPECT_EQ(f.lines(), c.lines);
        EXPECT_EQ(f.document.byteOrderMark(), c.mark);
        EXPECT_EQ(f.document.lineEndings(), c.lineEndings);
        // Reading alone must neither mark the document as modified nor ask anything, even for lone
        // CR endings or a file that holds only a mark.
        EXPECT_FALSE(f.document.isModified());
        EXPECT_TRUE(f.prompt.asked.isEmpty()) << f.prompt.asked.join(", ").toStdString();
        EXPECT_EQ(f.document.fileSize(), c.bytes.size());
        // Nothing was edited, so equal bytes after this save show that mark, line endings,
        // encoding and a missing final newline were all remembered from the load.
        ASSERT_TRUE(f.document.save());
        EXPECT_EQ(readAll(path), c.bytes);
    }
}

// The text has one CR LF and one LF. Both come out as CR LF, the default set here, so the document
// differs from its file before anyone edits it and stays modified until the save.
TEST(CodeEditDocumentTest, MixedLineEndingsAreNormalisedAndCountAsModified)
{
    Fixture f;
    CodeEditDocumentSettings settings;
    settings.defaultLineEndings = CodeEditDocument::CrLf;
    // Must come before the read, because the line endings are settled while reading.
    f.document.setSettings(settings);
    const QString path = f.file("mixed.txt", "a\r\nb\nc");
    ASSERT_TRUE(f.document.readFile(path));
    EXPECT_EQ(f.lines(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(f.prompt.asked, QStringList({"Inconsistent line endings"}));
    EXPECT_TRUE(f.document.isModified());
    ASSERT_TRUE(f.document.save());
    EXPECT_EQ(readAll(path), "a\r\nb\r\nc");
    EXPECT_FALSE(f.document.isModified());
}

TEST(CodeEditDocumentTest, SettingsComeFromTheEnvironment)
{
    EnvironmentSettings *environment = EnvironmentSettings::current();
    ASSERT_NE(environment, nullptr);
    // fromEnvironment() takes a snapshot, so each check after a change calls it again instead of
    // looking at this object.
    const CodeEditDocumentSettings defaults = CodeEditDocumentSettings::fromEnvironment();
    EXPECT_TRUE(defaults.verifyDecode);
    EXPECT_EQ(defaults.defaultLineEndings, CodeEditDocument::Lf);
    EnvironmentPropertyValue *endings = environment->builtinValue("Text Editor/Default Line Endings");
    endings->setValue("OS-9 (CR)");
    EXPECT_EQ(CodeEditDocumentSettings::fromEnvironment().defaultLineEndings, CodeEditDocument::Cr);
    // A text that names no choice is not the first choice (CR LF) but the Unix default.
    endings->setValue("Classic Mac");
    EXPECT_EQ(CodeEditDocumentSettings::fromEnvironment().defaultLineEndings, CodeEditDocument::Lf);
    // Later tests in the process use the same settings object. Only EXPECT checks stand between
    // the change and this reset, and they do not leave the test when they fail.
    endings->resetToDefault();
}

// Sets the two codec settings for one test and puts their defaults back afterwards.
struct CodecSettings
{
    // Pairs with the destructor, so the defaults return even when an ASSERT leaves the test early.
    // They are defaults, not the earlier values, so an inner object would also undo what an outer
    // one had set.
    CodecSettings(bool autoDetect, const QString &defaultCodec)
    {
        value("Text Editor/Auto-Detect UTF-8")->setValue(autoDetect);
        value("Text Editor/Default Codec")->setValue(defaultCodec);
    }
    ~CodecSettings()
    {
        value("Text Editor/Auto-Detect UTF-8")->resetToDefault();
        value("Text Editor/Default Codec")->resetToDefault();
    }
    // Static, so that a test can flip one setting halfway while the object still resets it at the
    // end.
    static EnvironmentPropertyValue *value(const char *key)
    {
        return EnvironmentSettings::current()->builtinValue(QString::fromLatin1(key));
    }
};

TEST(CodeEditDocumentTest, MarkNeedsEnoughBytesAndUtf8DetectionRejectsStrayBytes)
{
    QString name;
    int mark = -1;
    // One byte of the two-byte UTF-16 mark, and below it two bytes of the three-byte UTF-8 mark: a
    // part of a mark must not count as one.
    detectTextCodec(name, mark, "\xFF");
    EXPECT_EQ(mark, NoByteOrderMark);
    detectTextCodec(name, mark, "\xEF\xBB");
    EXPECT_EQ(mark, NoByteOrderMark);
    // DEL is a one-byte character like any other below 0x80.
    for (const QByteArray &good : {QByteArray("plain \xC3\xA9 \xE2\x82\xAC"), QByteArray("\xC3\xA9\x7F"), QByteArray()})
        EXPECT_TRUE(isWellFormedUtf8(good)) << good.toHex().toStdString();
    // In turn a continuation byte with no lead, a byte that can never start a sequence, and the
    // euro sign's three-byte sequence cut after two.
    for (const QByteArray &bad : {QByteArray("\x80"), QByteArray("\xFE\x80"), QByteArray("\xE2\x82")})
        EXPECT_FALSE(isWellFormedUtf8(bad)) << bad.toHex().toStdString();

    // The settings count as they are when the codec is chosen.
    CodecSettings detecting(true, "ISO-8859-1");
    // The name is cleared between calls so that the result of one cannot pass for the result of
    // the next.
    name.clear();
    // The lone 0x80 makes the text malformed as UTF-8, so the choice falls to the default codec,
    // while C3 A9 further down is well formed and wins over it.
    detectTextCodec(name, mark, "a\x80");
    EXPECT_EQ(name, "ISO-8859-1");
    name.clear();
    detectTextCodec(name, mark, "\xC3\xA9");
    EXPECT_EQ(name, "UTF-8");
    name = "Default";
    // The mark decides although the name was already "Default" and only one byte follows, half a
    // UTF-16 unit.
    QTextCodec *marked = detectTextCodec(name, mark, QByteArray("\xFF\xFE" "a", 3));
    EXPECT_EQ(mark, Utf16LEByteOrderMark);
    EXPECT_EQ(name, "UTF-16LE");
    EXPECT_EQ(marked->name(), "UTF-16LE");
    // With detection off, the same two bytes that gave UTF-8 above now give the default codec.
    CodecSettings::value("Text Editor/Auto-Detect UTF-8")->setValue(false);
    name.clear();
    detectTextCodec(name, mark, "\xC3\xA9");
    EXPECT_EQ(name, "ISO-8859-1");
    EXPECT_EQ(defaultTextCodec()->name(), "ISO-8859-1");
    EXPECT_EQ(documentCodec("Default")->name(), "ISO-8859-1");
    // An unknown codec name falls back to the default codec, just as "Default" does.
    EXPECT_EQ(documentCodec("No Such Codec")->name(), "ISO-8859-1");
    EXPECT_EQ(documentCodec("UTF-8")->name(), "UTF-8");
    // The two documents below depend on detection. The object made above still resets the setting
    // at the end.
    CodecSettings::value("Text Editor/Auto-Detect UTF-8")->setValue(true);

    // A document that was never given an encoding detects it too.
    Fixture f;
    ASSERT_TRUE(f.document.readFile(f.file("u.txt", "caf\xC3\xA9")));
    EXPECT_EQ(f.document.encodingName(), "UTF-8");
    EXPECT_EQ(f.lines(), QStringList({QString::fromUtf8("caf\xC3\xA9")}));
    // E9 with nothing after it is not UTF-8, so this file falls back to ISO-8859-1 and yields the
    // same text as the UTF-8 file.
    Fixture latin;
    ASSERT_TRUE(latin.document.readFile(latin.file("l.txt", "caf\xE9")));
    EXPECT_EQ(latin.document.encodingName(), "ISO-8859-1");
    EXPECT_EQ(latin.lines(), QStringList({QString::fromUtf8("caf\xC3\xA9")}));
}

// The euro sign has no place in ISO-8859-1. "Default" must therefore be resolved to that codec
// before the check, or the loss would go unnoticed and the text would still be written as "price ?
// 5".
TEST(CodeEditDocumentTest, ADefaultDocumentIsCheckedForLossInTheCodecItIsWrittenIn)
{
    CodecSettings latin1(false, "ISO-8859-1");
    Fixture f;
    f.document.setText(QString::fromUtf8("price \xE2\x82\xAC 5"));
    EXPECT_EQ(f.document.encodingName(), "Default");
    // Answers are given as the button's label, including the ampersand where the label has one.
    f.prompt.answer = "Cancel";
    EXPECT_FALSE(f.document.checkEncodingLoss(true));
    EXPECT_EQ(f.prompt.asked, QStringList({"Possible loss when encoding document"}));
    EXPECT_EQ(f.document.encodedText(), QByteArray("price ? 5"));
}

TEST(CodeEditDocumentTest, DecodingCheckAsksAndNoLeavesTheEditorUnchanged)
{
    Fixture f;
    f.document.setText("kept");
    // E9 announces a three-byte UTF-8 sequence but a newline follows, so decoding as UTF-8 fails.
    const QString path = f.file("bad.txt", "caf\xE9\n");
    f.prompt.answer = "&No";
    EXPECT_FALSE(f.document.loadWithEncoding(path, "UTF-8"));
    EXPECT_EQ(f.prompt.asked, QStringList({"Error Decoding File"}));
    // Refusing must leave both the old text and the missing name in place, so the buffer may not
    // be filled before the question is answered.
    EXPECT_EQ(f.lines(), QStringList({"kept"}));
    EXPECT_FALSE(f.document.isNamed());

    CodeEditDocumentSettings quiet;
    quiet.verifyDecode = false;
    f.document.setSettings(quiet);
    f.prompt.asked.clear();
    // The prompt would still answer "&No", so success here shows that the question is not put at
    // all.
    EXPECT_TRUE(f.document.readFile(path));
    EXPECT_TRUE(f.prompt.asked.isEmpty());
}

TEST(CodeEditDocumentTest, UnreadableAndUnwritableFilesAreReported)
{
    Fixture f;
    const QString missing = f.dir.filePath("missing.txt");
    EXPECT_FALSE(f.document.readFile(missing));
    EXPECT_EQ(f.prompt.reported, QStringList({"Can't read file: Can't open " + missing + " for reading"}));
    QString text;
    // Reading a file for insertion fails on a missing file too, through its own method.
    EXPECT_FALSE(f.document.readInsertedFile(missing, text));

    f.prompt.reported.clear();
    f.document.setText("x");
    // Writing a copy does not create missing folders; the call fails instead.
    const QString inMissingFolder = f.dir.filePath("no/such/dir/f.txt");
    EXPECT_FALSE(f.document.writeCopy(inMissingFolder));
}

TEST(CodeEditDocumentTest, EncodingLossAsksBeforeSaving)
{
    Fixture f;
    const QString path = f.file("latin.txt", "a\n");
    ASSERT_TRUE(f.document.loadWithEncoding(path, "ISO-8859-1"));
    f.document.setText(QString::fromUtf8("\xE2\x82\xAC"));
    // With false the check only returns its result. The single question expected below comes from
    // the save, so a question asked here would make the list too long.
    EXPECT_FALSE(f.document.checkEncodingLoss(false));
    f.prompt.answer = "Cancel";
    EXPECT_FALSE(f.document.save());
    EXPECT_EQ(f.prompt.asked, QStringList({"Possible loss when encoding document"}));
    // The question comes before anything is written, so cancelling leaves the file as it was.
    EXPECT_EQ(readAll(path), "a\n");
}

// With a depth of 3 each copy moves up one place: the file becomes .bak, .bak becomes .bak.2,
// .bak.2 becomes .bak.3, and the old .bak.3 is dropped.
TEST(CodeEditDocumentTest, SaveKeepsBackupsAndReplacesTheFileWhole)
{
    Fixture f;
    const QString path = f.file("f.c", "old\n");
    f.file("f.c.bak", "bak1");
    f.file("f.c.bak.2", "bak2");
    f.file("f.c.bak.3", "bak3");
    setBackupFileDepth(3);
    ASSERT_TRUE(f.document.readFile(path));
    f.document.setText("new\n");
    // The result is kept and checked only after the depth is back at 0, because a failing
    // ASSERT_TRUE leaves the test at once.
    const bool saved = f.document.save();
    setBackupFileDepth(0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(readAll(path), "new\n");
    EXPECT_EQ(readAll(path + ".bak"), "old\n");
    EXPECT_EQ(readAll(path + ".bak.2"), "bak1");
    EXPECT_EQ(readAll(path + ".bak.3"), "bak2");
    // No temporary is left beside it.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST(CodeEditDocumentTest, SaveOverAChangeMadeOnDiskAsksFirst)
{
    // onDisk is what the file must hold after the second save: the outside text when the user
    // cancels, the document's text when the user overwrites.
    struct Case
    {
        const char *answer;
        QByteArray onDisk;
        bool saved;
    } cases[] = {{"Cancel", "old\nfrom outside\n", false}, {"&Overwrite", "mine\n", true}};
    for (const Case &c : cases) {
        Fixture f;
        const QString path = f.file("f.c", "old\n");
        ASSERT_TRUE(f.document.readFile(path));
        f.document.setText("mine\n");
        // This save changes the file itself, so the document must take note of the new state, or
        // its own write would look like an outside change next time.
        EXPECT_TRUE(f.document.save()) << "unchanged on disk: no question";
        EXPECT_TRUE(f.prompt.asked.isEmpty());
        writeAll(path, "old\nfrom outside\n");
        // A time apart from the one the save recorded, as a later write by another program gives.
        QFile outside(path);
        // setFileTime() needs an open file, and ReadWrite opens it without cutting it to nothing.
        ASSERT_TRUE(outside.open(QIODevice::ReadWrite));
        ASSERT_TRUE(outside.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        outside.close();
        f.prompt.answer = c.answer;
        EXPECT_EQ(f.document.save(), c.saved) << c.answer;
        EXPECT_EQ(f.prompt.asked, QStringList({"File modified externally"})) << c.answer;
        EXPECT_EQ(f.prompt.defaults, QStringList({"Cancel"})) << "Return keeps the file on disk";
        EXPECT_TRUE(f.prompt.lastQuestion.startsWith(path));
        EXPECT_EQ(readAll(path), c.onDisk) << c.answer;
    }
}

// Replacing the file under the link's name would turn the link into a plain file, and a newly
// created file would not carry mode 0640 by itself. The save has to find the target first and give
// the result the target's mode.
TEST(CodeEditDocumentTest, SaveKeepsTheModeAndWritesThroughALink)
{
    Fixture f;
    const QString target = f.file("real.c", "old\n");
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = f.dir.filePath("link.c");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(f.document.readFile(link));
    f.document.setText("new\n");
    ASSERT_TRUE(f.document.save());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(target), "new\n");
    struct stat status;
    ASSERT_EQ(stat(QFile::encodeName(target).constData(), &status), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(CodeEditDocumentTest, FullDiskFailsTheSaveAndLeavesTheOldFileWhole)
{
    const SmallDisk mountPoint;
    if (!mountPoint.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    {
        CodeEditBuffer buffer;
        RecordingPrompt prompt;
        CodeEditDocument document(buffer, prompt);
        const QString path = mountPoint.filePath("f.txt");
        writeAll(path, "old text\n");
        ASSERT_TRUE(document.readFile(path));
        // The test relies on 200,000 characters being more than the small disk can take.
        document.setText(QString(200000, QLatin1Char('x')));
        EXPECT_FALSE(document.save());
        EXPECT_EQ(readAll(path), "old text\n");
        EXPECT_EQ(prompt.reported.size(), 1);
        // A half-written temporary would show up here, hidden or not, so the failed save must have
        // removed it.
        EXPECT_EQ(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"f.txt"}));
    }
}

TEST(CodeEditDocumentTest, KilledSaveLeavesOldOrNewFileWholeAndItsTemporaryIsRemovedLater)
{
    Fixture f;
    const QString path = f.file("big.txt", "old\n");
    const QByteArray bigText(20 * 1024 * 1024, 'y');
    // Runs one save in a child process that can be killed without harming the test. The child
    // builds its own buffer, prompt and document and reports through its exit status.
    const auto startSave = [&] {
        const pid_t child = fork();
        if (child == 0) {
            CodeEditBuffer buffer;
            RecordingPrompt prompt;
            CodeEditDocument document(buffer, prompt);
            document.readFile(path);
            document.setText(QString::fromLatin1(bigText));
            // _exit() runs no destructors, so the child does not remove the temporary directory
            // that the parent still uses.
            _exit(document.save() ? 0 : 1);
        }
        return child;
    };
    // A whole save times the kills, which then land all through it.
    QElapsedTimer timer;
    timer.start();
    waitpid(startSave(), nullptr, 0);
    // Nanoseconds divided by 1000 give microseconds, the unit usleep() takes. The time covers the
    // fork, the read and the save.
    const qint64 wholeSave = timer.nsecsElapsed() / 1000;
    ASSERT_EQ(readAll(path), bigText);
    // Kills at 1/16 to 15/16 of the measured time: if a whole run took 160 ms, step 4 kills after
    // 40 ms. The old file is put back before each round.
    for (int step = 1; step < 16; ++step) {
        writeAll(path, "old\n");
        const pid_t child = startSave();
        usleep(useconds_t(wholeSave * step / 16));
        kill(child, SIGKILL);
        // Waits until the child is gone, so that nothing can still write while the content is
        // read.
        waitpid(child, nullptr, 0);
        const QByteArray content = readAll(path);
        EXPECT_TRUE(content == "old\n" || content == bigText) << "step " << step << ": " << content.size();
    }
    // Killed children cannot clean up after themselves. This ordinary save must remove what they
    // left, so that only the file itself remains.
    ASSERT_TRUE(f.document.readFile(path));
    ASSERT_TRUE(f.document.save());
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"big.txt"}));
}

TEST(CodeEditDocumentTest, WriteProtectedFileAsksAndOverwriteRemovesTheProtection)
{
    // As root every file is writable, so the check runs as an ordinary user.
    QTemporaryDir dir;
    // The child gives up its rights before it creates the file, so the folder has to be open to
    // everyone.
    chmod(QFile::encodeName(dir.path()).constData(), 0777);
    const QString path = dir.filePath("protected.txt");
    const pid_t child = fork();
    if (child == 0) {
        // The group must change first, since a process that has given up root may no longer set
        // it. From here ok gathers every result, because a gtest failure in the child would not
        // reach the parent.
        bool ok = setgid(65534) == 0 && setuid(65534) == 0;
        {
            // The inner block closes the file, and so flushes it, before it is protected and read.
            QFile file(path);
            ok = ok && file.open(QIODevice::WriteOnly) && file.write("old\n") == 4;
        }
        ok = ok && chmod(QFile::encodeName(path).constData(), 0444) == 0;
        CodeEditBuffer buffer;
        RecordingPrompt prompt;
        CodeEditDocument document(buffer, prompt);
        ok = ok && document.readFile(path) && document.readOnlyState() == CodeEditDocument::FileNotWritable;
        document.setText("new\n");
        prompt.answer = "Cancel";
        ok = ok && !document.save() && readAll(path) == "old\n";
        prompt.answer = "&Overwrite";
        // Two equal questions are expected, one from the cancelled save and one from this save.
        ok = ok && document.save() && readAll(path) == "new\n" &&
             prompt.asked == QStringList({"File is write protected", "File is write protected"});
        // Save as onto a read-only file asks for another name; cancelling writes nothing.
        ok = ok && chmod(QFile::encodeName(path).constData(), 0444) == 0;
        prompt.asked.clear();
        // Choosing the same path again makes the save as meet a protected file. The first question
        // picks the name, the second is the one that gets "Cancel".
        prompt.chosenName = path;
        prompt.answer = "Cancel";
        document.setText("other\n");
        ok = ok && !document.saveAs() && readAll(path) == "new\n" &&
             prompt.asked == QStringList({"Save As", "Write to read-only file"});
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Checks for a normal exit first, as the exit status has no meaning for a child ended by a
    // signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(CodeEditDocumentTest, AWritableFileInAFolderOfAnotherUserIsSaved)
{
    // No temporary can go beside the file, so it is written in place; as root every folder is
    // writable, so the save runs as an ordinary user.
    QTemporaryDir dir;
    // Others may enter the folder but not create files in it, while mode 0666 below lets them
    // write the file itself.
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString path = dir.filePath("shared.c");
    writeAll(path, "old\n");
    chmod(QFile::encodeName(path).constData(), 0666);
    EXPECT_TRUE(checkAsUnprivilegedUser([&] {
        CodeEditBuffer buffer;
        RecordingPrompt prompt;
        CodeEditDocument document(buffer, prompt);
        if (!document.readFile(path))
            return false;
        document.setText("new\n");
        return document.save() && prompt.reported.isEmpty();
    }));
    EXPECT_EQ(readAll(path), "new\n");
}

TEST(CodeEditDocumentTest, SaveAsAndSaveCopyAs)
{
    Fixture f;
    f.document.setText("text");
    f.document.setModified(true);
    // An unnamed document goes to save as; cancelling leaves it unnamed and modified.
    EXPECT_FALSE(f.document.save());
    EXPECT_EQ(f.prompt.asked, QStringList({"Save As"}));
    EXPECT_FALSE(f.document.isNamed());
    EXPECT_TRUE(f.document.isModified());

    f.prompt.chosenName = f.dir.filePath("copy.txt");
    // Saving a copy writes the text but changes nothing about the document, which stays unnamed
    // and modified. The save as further down takes on the name and clears the flag.
    ASSERT_TRUE(f.document.saveCopyAs());
    EXPECT_EQ(readAll(f.prompt.chosenName), "text");
    EXPECT_FALSE(f.document.isNamed());
    EXPECT_TRUE(f.document.isModified());

    f.prompt.chosenName = f.dir.filePath("named.txt");
    ASSERT_TRUE(f.document.saveAs());
    EXPECT_EQ(f.document.fileName(), f.prompt.chosenName);
    EXPECT_FALSE(f.document.isModified());
    EXPECT_EQ(readAll(f.prompt.chosenName), "text");
}

TEST(CodeEditDocumentTest, CopyLeftByAnotherSessionIsRecoveredOrDiscarded)
{
    QTemporaryDir userRoot;
    // Moves the recovery folders into a temporary directory, away from those of the user who runs
    // the tests. The call at the end of the test sets the root back.
    setRootUserDirectory(userRoot.path());
    Fixture f;
    const QString path = f.file("f.c", "on disk\n");
    const QString copy = autoRecoveryFilePath(Path(path));
    EXPECT_TRUE(copy.startsWith(corvelUserDirectory() + "/backups/"));
    EXPECT_TRUE(copy.endsWith("/f.c"));
    // The copy's folder does not exist yet, and writing a file would not create it.
    QDir().mkpath(QFileInfo(copy).path());
    writeAll(copy, "unsaved\nedit");

    f.prompt.answer = "&Recover";
    ASSERT_TRUE(f.document.readFile(path));
    EXPECT_EQ(f.prompt.asked, QStringList({"Recover File"}));
    EXPECT_EQ(f.lines(), QStringList({"unsaved", "edit"}));
    // The recovered text is not in the file yet, so the document counts as modified and the copy
    // stays on disk.
    EXPECT_TRUE(f.document.isModified());
    ASSERT_NE(f.document.recoveryFile(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(copy));

    CodeEditBuffer buffer;
    RecordingPrompt prompt;
    // A second document meets the same copy and throws it away. It then shows the file unmodified,
    // and the copy goes together with the folder that held it.
    prompt.answer = "&Discard";
    CodeEditDocument other(buffer, prompt);
    ASSERT_TRUE(other.readFile(path));
    EXPECT_FALSE(other.isModified());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copy).path()));
    setRootUserDirectory(QString());
}

TEST(CodeEditDocumentTest, TheRecoveryOfferSaysWhetherTheFileOrTheCopyIsNewer)
{
    QTemporaryDir userRoot;
    setRootUserDirectory(userRoot.path());
    for (const bool fileNewer : {true, false}) {
        Fixture f;
        const QString path = f.file("f.c", "on disk\n");
        const QString copy = autoRecoveryFilePath(Path(path));
        QDir().mkpath(QFileInfo(copy).path());
        writeAll(copy, "unsaved");
        const QDateTime now = QDateTime::currentDateTime();
        // The one that should be older is set back by an hour, while the other keeps the time it
        // was just written. Without this the two times could be too close to compare.
        QFile older(fileNewer ? copy : path);
        ASSERT_TRUE(older.open(QIODevice::ReadWrite));
        ASSERT_TRUE(older.setFileTime(now.addSecs(-3600), QFileDevice::FileModificationTime));
        older.close();
        f.prompt.answer = "&Discard";
        ASSERT_TRUE(f.document.readFile(path));
        EXPECT_TRUE(f.prompt.lastQuestion.contains(fileNewer ? "The file on disk is newer than the unsaved version."
                                                             : "The unsaved version is newer than the file on disk."))
            << f.prompt.lastQuestion.toStdString();
    }
    setRootUserDirectory(QString());
}

TEST(CodeEditDocumentTest, DirectoriesThatDifferOnlyOutsideLatin1HaveTheirOwnBackups)
{
    // The two folder names are single characters outside Latin-1. Reduced to Latin-1 both paths
    // would read /work/?/main.c, and one file's copy would overwrite the other's.
    const QString a = autoRecoveryFilePath(Path(QString::fromUtf8("/work/\xE6\xBC\xA2/main.c")));
    const QString b = autoRecoveryFilePath(Path(QString::fromUtf8("/work/\xE5\xAD\x97/main.c")));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.endsWith("/main.c"));
}

TEST(CodeEditDocumentTest, InsertedFileKeepsAFirstEmptyLineAndDropsTheFinalBreak)
{
    Fixture f;
    QString text;
    // Of the two line breaks only the last is dropped; the first stands for an empty line and must
    // survive the insertion.
    ASSERT_TRUE(f.document.readInsertedFile(f.file("in.txt", "\nsecond\n"), text));
    EXPECT_EQ(text, "\nsecond");
}

}
