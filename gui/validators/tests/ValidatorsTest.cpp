// The input validators over tables of typed texts, and saves through the checked file.
#include <gui/validators/AIDValidator.h>
#include <gui/validators/BaseValidator.h>
#include <gui/validators/ColumnValidator.h>
#include <gui/validators/CorvelCheckedFile.h>
#include <gui/validators/FileNameValidator.h>
#include <gui/validators/JavaClassNameValidator.h>
#include <gui/validators/PrefixedHexValidator.h>

#include <base/qtx/QCheckedFile.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <settings/tests/EnvironmentFixture.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// One table row: the text handed to validate, the expected verdict and the expected text
// afterwards.
struct Case {
    const char *typed;
    QValidator::State state;
    const char *after; // the text after validate; null when unchanged
};

// Runs each row on its own copy of the text, since validate may rewrite it, with the cursor at the
// end as after typing. The typed text is printed on failure to tell the rows apart.
void expectCases(const QValidator &validator, std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.typed);
        int pos = text.size();
        EXPECT_EQ(validator.validate(text, pos), c.state) << c.typed;
        EXPECT_EQ(text, QString::fromUtf8(c.after ? c.after : c.typed)) << c.typed;
    }
}

constexpr auto Invalid = QValidator::Invalid;
constexpr auto Intermediate = QValidator::Intermediate;
constexpr auto Acceptable = QValidator::Acceptable;

} // namespace

TEST(Validators, BaseValidatorReadsNumbersAsToIntDoes)
{
    BaseValidator hex(-100, 1000, nullptr, "hex", 37);
    EXPECT_EQ(hex.base(), 16) << "an out-of-range base is 16";
    // The limits are decimal but the texts are hex: 3E8 is 1000, the top itself, and 3E9 is one
    // above it. "-65" is -101, one below the bottom. Out of range is only Intermediate, while a
    // wrong digit is Invalid.
    expectCases(hex, {{"", Intermediate, nullptr},     {"1f", Acceptable, nullptr},   {"3E8", Acceptable, nullptr},
                      {"3E9", Intermediate, nullptr},  {"-1f", Acceptable, nullptr},  {"+1f", Acceptable, nullptr},
                      {"0x1f", Acceptable, nullptr},   {" 1f", Acceptable, nullptr},  {"1g", Invalid, nullptr},
                      {"-", Intermediate, nullptr},    {"-65", Intermediate, nullptr}});
    BaseValidator dec(-100, 1000, nullptr, "dec", 10);
    // 2147483648 is one more than a 32-bit int holds, so it is Invalid, unlike "-101", which can
    // be read but lies out of range.
    expectCases(dec, {{"-100", Acceptable, nullptr},   {"-101", Intermediate, nullptr}, {"12 ", Acceptable, nullptr},
                      {"+5", Acceptable, nullptr},     {"1e3", Invalid, nullptr},       {"0x10", Invalid, nullptr},
                      {"2147483648", Invalid, nullptr}});
    // With a bottom of 0 no negative number can follow, so the lone sign is refused here, though
    // the two validators above let it stand.
    BaseValidator unsignedDec(0, 1000, nullptr, "unsigned", 10);
    expectCases(unsignedDec, {{"-", Invalid, nullptr}});

    // A negative number is typed sign first, so the sign alone must get into the field.
    QLineEdit edit;
    // The line edit does not own its validator; dec is declared before edit and so outlives it.
    edit.setValidator(&dec);
    // The keys arrive one by one, so the validator judges "-", "-4" and "-42" in turn, and an
    // Invalid verdict would drop the key.
    QTest::keyClicks(&edit, "-42");
    EXPECT_EQ(edit.text(), "-42");
    EXPECT_TRUE(edit.hasAcceptableInput());
}

TEST(Validators, HexByteStringsAndTheirGrouping)
{
    HexValidator two(nullptr, 2);
    // "a b c" has only three digits, but each blank-separated digit counts as a byte, which makes
    // three against a limit of two. The text is upper-cased even when the verdict is Invalid.
    expectCases(two, {{"ab cd", Acceptable, "AB CD"},
                      {"ab cd ef", Invalid, "AB CD EF"},
                      {"a b c", Invalid, "A B C"},
                      {"AG", Invalid, nullptr},
                      {"-1", Invalid, nullptr},
                      {"", Intermediate, nullptr}});
    // Ten bytes pass, because -1 switches the limit off.
    HexValidator any(nullptr, -1);
    expectCases(any, {{"0123456789abcdef0123", Acceptable, "0123456789ABCDEF0123"}});
    // Fixup ignores the byte limit: "ABCDEF" is grouped into three bytes by the two-byte
    // validator.
    for (auto [in, out] : {std::pair{"ABCDEF", "AB CD EF"}, {"A", "0A"}, {"ABC", "AB 0C"},
                           {"AB  CD", "AB CD"}}) {
        QString text = QString::fromLatin1(in);
        two.fixup(text);
        EXPECT_EQ(text, QString::fromLatin1(out)) << in;
    }
    AIDValidator aid(nullptr);
    // trimmed() takes off the blank that the repetition leaves at the end, so the text is exactly
    // sixteen bytes and " 11" adds the seventeenth.
    QString sixteen = QString("00 ").repeated(16).trimmed();
    QString seventeen = sixteen + " 11";
    int pos = 0;
    EXPECT_EQ(aid.validate(sixteen, pos), Acceptable);
    EXPECT_EQ(aid.validate(seventeen, pos), Invalid);
}

TEST(Validators, PrefixedHexTakesOneLeadingPrefix)
{
    PrefixedHexValidator v(nullptr, 2);
    // With two X the check ends before the prefix is restored, so "0X0X1" stays in capitals.
    // "0x-1" has its prefix restored first and then fails on the "-"; "0x1 2 3" fails as three
    // bytes against two.
    expectCases(v, {{"x", Intermediate, "X"},
                    {"1x", Intermediate, "1X"},
                    {"0x0x1", Invalid, "0X0X1"},
                    {"ff", Acceptable, "FF"},
                    {"0x1f", Acceptable, "0x1F"},
                    {"0x-1", Invalid, "0x-1"},
                    {"0x1 2 3", Invalid, "0x1 2 3"}});
    // One input for each path through fixup: no X at all, an X after a leading zero, and an X
    // after another digit.
    for (auto [in, out] : {std::pair{"ff", "0xFF"}, {"0X1", "0x1"}, {"1x2", "0x12"}}) {
        QString text = QString::fromLatin1(in);
        v.fixup(text);
        EXPECT_EQ(text, QString::fromLatin1(out)) << in;
    }
}

TEST(Validators, FileNamesAndJavaClassNames)
{
    FileNameValidator files(nullptr, "file");
    // Blank text may still become a name, so it is Intermediate; "***" holds nothing worth keeping
    // and is Invalid.
    expectCases(files, {{"my:file?.c", Acceptable, "myfile.c"}, {"   ", Intermediate, nullptr}, {"***", Invalid, nullptr}});
    JavaClassNameValidator one(nullptr, "java", 0);
    // Mode 0 wants a single part, so "a.b" is Intermediate, while "$" is refused as a character.
    expectCases(one, {{"Main", Acceptable, nullptr}, {"a.b", Intermediate, nullptr}, {"a$", Invalid, nullptr}});
    JavaClassNameValidator dotted(nullptr, "java", 2);
    // Mode 2 needs two parts or more. The Intermediate rows fail, in order, on the count, an empty
    // part, a keyword and a leading digit.
    expectCases(dotted, {{"com.example.Main", Acceptable, nullptr},
                         {"Main", Intermediate, nullptr},
                         {"com..Main", Intermediate, nullptr},
                         {"com.class", Intermediate, nullptr},
                         {"com.9lives", Intermediate, nullptr},
                         {"com.enum", Acceptable, nullptr}});
    EXPECT_FALSE(JavaClassNameValidator::isKeyword("enum"));
    EXPECT_TRUE(JavaClassNameValidator::isKeyword("synchronized"));
    EXPECT_FALSE(JavaClassNameValidator::isIdentifierStart('$'));
    EXPECT_TRUE(JavaClassNameValidator::isIdentifierPart('7'));
}

namespace {

// Stands in for the message boxes by registering itself as the prompt of QCheckedFile for as long
// as it lives. The destructor sets the prompt to null, not to an earlier one, so two of these must
// not overlap. Only replace questions are counted; creating a folder is always agreed to.
class YesPrompt : public QTx::CheckedFilePrompt
{
public:
    YesPrompt() { QTx::QCheckedFile::setPrompt(this); }
    ~YesPrompt() override { QTx::QCheckedFile::setPrompt(nullptr); }
    bool confirmReplace(const QString &) override { return ++asked, answer; }
    bool confirmCreateDirectory(const QString &) override { return true; }
    void reportDirectoryNotCreated(const QString &) override {}
    bool answer = true;
    int asked = 0;
};

// The marker keeps a file that cannot be opened apart from an empty one.
QByteArray contents(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns void because ASSERT_TRUE needs that; a failure here ends only this helper, not the
// calling test. The QFile destructor closes the file, so the text is on disk on return.
void writeOld(const QString &name)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents\n");
}

} // namespace

TEST(CheckedFile, SaveReplacesTheTargetOnlyWhenComplete)
{
    YesPrompt prompt;
    QTemporaryDir dir;
    const QString name = dir.filePath("main.c");
    writeOld(name);
    // The execute bit serves as a marker: a newly created file would not normally have it, so
    // finding it later shows that the permissions were carried over.
    QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        CorvelCheckedFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("new ");
        EXPECT_EQ(contents(name), "old contents\n") << "nothing reaches the target while writing";
        file.write("contents\n");
        EXPECT_TRUE(file.commit()) << file.errorString().toStdString();
        // The name is still that of the target, not of a temporary file.
        EXPECT_EQ(file.fileName(), name);
    }
    EXPECT_EQ(contents(name), "new contents\n");
    EXPECT_TRUE(QFile::permissions(name) & QFile::ExeOwner) << "the old file's permissions stay";
    // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"main.c"}) << "no temporary left";

    {
        CorvelCheckedFile file(name);
        // Append has to start from the old contents, although the writing does not go straight to
        // the target.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write("appended\n");
    } // destroyed while open: saved as a QFile would be
    EXPECT_EQ(contents(name), "new contents\nappended\n");

    {
        CorvelCheckedFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("dropped");
        // Without this the destructor would save, as the block above shows.
        file.discard();
    }
    EXPECT_EQ(contents(name), "new contents\nappended\n");

    // The prompt is still registered; only its answer changes, so the next open is refused and the
    // file must stay as it was.
    prompt.answer = false;
    CorvelCheckedFile declined(name);
    EXPECT_FALSE(declined.open(QIODevice::WriteOnly)) << "the replace question declined";
    EXPECT_EQ(contents(name), "new contents\nappended\n");
}

TEST(CheckedFile, SaveThroughASymbolicLinkKeepsTheLink)
{
    YesPrompt prompt;
    QTemporaryDir dir;
    const QString real = dir.filePath("real.c");
    const QString link = dir.filePath("link.c");
    writeOld(real);
    ASSERT_TRUE(QFile::link(real, link));
    {
        CorvelCheckedFile file(link);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("through the link\n");
        ASSERT_TRUE(file.commit());
    }
    // Moving a new file onto the link's own path would turn the link into a plain file and leave
    // real.c old, so both are checked.
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    EXPECT_EQ(contents(real), "through the link\n");
}

TEST(CheckedFile, FullDiskLeavesTheOldFileWholeAndReportsTheFailure)
{
    YesPrompt prompt;
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    // The small file system is mounted over the temporary folder itself. Skipping returns before
    // the unmount guard exists, so nothing is unmounted that was not mounted.
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "a small tmpfs needs root";
    // Unmounted however the test ends, so that the folder can go.
    struct Unmount {
        // The guard is declared after dir and so destroyed before it: the mount is gone when
        // QTemporaryDir removes the folder.
        QByteArray point;
        ~Unmount() { ::umount(point.constData()); }
    } unmount{mountPoint};
    const QString name = dir.filePath("big.bin");
    // Must follow the mount, which would otherwise hide the file.
    writeOld(name);
    // Starts as true so that the check below passes only if commit really returned false.
    bool committed = true;
    {
        CorvelCheckedFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Forty blocks of 4096 bytes make 163840, far more than the 65536 of the mount. The
        // results of write are ignored, because it is commit that has to report the failure.
        const QByteArray block(4096, 'x');
        for (int i = 0; i < 40; ++i)
            file.write(block);
        committed = file.commit();
        EXPECT_TRUE(file.saveFailed());
        EXPECT_TRUE(file.errorString().startsWith("Cannot save '" + name + "'")) << file.errorString().toStdString();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(contents(name), "old contents\n");
    // The partly written data must be cleared away as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.bin"});
}

TEST(CheckedFile, UnwritableFolderFailsTheOpen)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    YesPrompt prompt;
    QTemporaryDir dir;
    const QString name = dir.filePath("main.c");
    writeOld(name);
    // Comes after writeOld, which needs to create the file. main.c itself stays writable; it is
    // the folder that no longer takes new files.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    CorvelCheckedFile file(name);
    EXPECT_FALSE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.saveFailed());
    EXPECT_EQ(contents(name), "old contents\n");
    // Gives the write permission back so that QTemporaryDir can delete the folder. The checks
    // above are EXPECT, not ASSERT, so this line is reached even when they fail.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {
// Opens the environment for each test, after the base fixture has set itself up.
struct CheckedFileSettings : EnvironmentFixture {
    void SetUp() override
    {
        EnvironmentFixture::SetUp();
        open();
    }
};
} // namespace

// The replacement question is asked unless the caller lets the setting turn it off and it is off.
TEST_F(CheckedFileSettings, AskingOpensMayLeaveTheReplacementQuestionToTheSetting)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("f.txt");
    writeOld(name);
    YesPrompt prompt;
    EnvironmentPropertyValue *confirm = settings->builtinValue("Project Explorer/Confirm File Replacement Warning");
    // An ASSERT, because the pointer is dereferenced further down.
    ASSERT_NE(confirm, nullptr);
    // Discarding keeps the old file in place, so each call meets the same existing target and the
    // count depends only on the setting and on ask.
    const auto openAndDiscard = [&](bool ask) {
        CorvelCheckedFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly, ask));
        file.discard();
    };
    openAndDiscard(true);
    EXPECT_EQ(prompt.asked, 1) << "the setting's default asks";
    confirm->setValue("No");
    openAndDiscard(true);
    // The open succeeds as before, but the count stays at 1: the setting answered in place of the
    // prompt.
    EXPECT_EQ(prompt.asked, 1);
    openAndDiscard(false);
    EXPECT_EQ(prompt.asked, 2) << "without ask the setting has no say";
    EXPECT_EQ(contents(name), "old contents\n");

    // The check alone: reading asks nothing; writing into a missing folder makes it and its parents.
    EXPECT_TRUE(CorvelCheckedFile::checkWrite(name, QIODevice::ReadOnly, false));
    EXPECT_EQ(prompt.asked, 2);
    // c.txt does not exist, so there is nothing to replace; the prompt agrees to the folder, and
    // both "a" and "a/b" are made.
    EXPECT_TRUE(CorvelCheckedFile::checkWrite(dir.filePath("a/b/c.txt"), QIODevice::WriteOnly, true));
    EXPECT_TRUE(QFileInfo(dir.filePath("a/b")).isDir());
}

// The questions are the suite's boxes: the header names the question, and the replace box carries
// the show-next-time box of the setting when the caller lets the setting have a say.
TEST_F(CheckedFileSettings, TheQuestionsAreMessageBoxesWithTheirHeaders)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("f.txt");
    writeOld(name);
    struct Seen {
        QString header, text;
        bool showAgain = false;
    };
    // Answers the boxes that come up, in order, with the buttons; what they showed goes into seen.
    QList<int> buttons;
    // Declared before the timer, whose handler refers to both lists, so they outlive it.
    QList<Seen> seen;
    QTimer answerer;
    // An interval of 0 fires on every pass of the event loop, including the one a modal box runs,
    // and so the box can be answered while checkWrite waits for it.
    answerer.setInterval(0);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget());
        // A box that comes up with no answer left stays open and the test waits on it, so each
        // call must list one button per expected box.
        if (!box || !box->isVisible() || buttons.isEmpty())
            return;
        // Recorded before done() closes the box. A box without a header label gives an empty
        // header.
        seen.append({box->headerLabel() ? box->headerLabel()->text() : QString(), box->text(),
                     box->showAgainBox() != nullptr});
        box->done(buttons.takeFirst());
    });
    answerer.start();
    // Starts each call with fresh answers and an empty record; an answer left over means that an
    // expected question never came.
    const auto check = [&](const QString &path, bool useSetting, QList<int> answers) {
        buttons = answers;
        seen.clear();
        const bool result = CorvelCheckedFile::checkWrite(path, QIODevice::WriteOnly, useSetting);
        EXPECT_TRUE(buttons.isEmpty()) << "every question asked";
        return result;
    };

    EXPECT_FALSE(check(name, true, {CorvelDialog::No}));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].header, "File 'f.txt' exists");
    EXPECT_EQ(seen[0].text, "The file '" + name + "' already exists.\n\nDo you want to replace it?");
    EXPECT_TRUE(seen[0].showAgain);
    // checkWrite only asks and never touches the file, so the same name serves again.
    EXPECT_TRUE(check(name, false, {CorvelDialog::Yes}));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_FALSE(seen[0].showAgain) << "no setting, no show-next-time box";

    // Two levels are missing, yet one question is asked, and it names the deepest folder.
    const QString missing = dir.filePath("new/deeper");
    EXPECT_FALSE(check(missing + "/g.txt", true, {CorvelDialog::No}));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].header, "Directory does not exist");
    EXPECT_EQ(seen[0].text, "The directory '" + missing + "' does not exist.\n\nDo you want to create it?");
    // Declining creates nothing, so the next call meets the same missing folder.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(check(missing + "/g.txt", true, {CorvelDialog::Yes}));
    EXPECT_TRUE(QFileInfo(missing).isDir());

    // A file stands where the directory should be made.
    EXPECT_FALSE(check(name + "/sub/h.txt", true, {CorvelDialog::Yes, CorvelDialog::Ok}));
    // The first box is the question to create the folder, answered Yes; the second reports that
    // this failed, and the check returns false.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].header, "Can't create directory");
    EXPECT_EQ(seen[1].text, "Cannot create directory '" + name + "/sub'.");
}

TEST(ColumnValidator, EmptyAndZeroTo256AreAcceptable)
{
    QObject owner;
    // Deleted by its parent, owner.
    auto *validator = new ColumnValidator(&owner);
    EXPECT_EQ(validator->bottom(), 0);
    EXPECT_EQ(validator->top(), 256);
    struct {
        const char *text;
        bool acceptable;
    } const cases[] = {{"", true}, {"0", true}, {"256", true}, {"17", true}, {"257", false}, {"-1", false}, {"-300", false}};
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.text);
        // Lies beyond the end of every text, so the verdict must not depend on the cursor.
        int position = 99;
        // Only Acceptable or not is compared; whether a refused text is Invalid or Intermediate is
        // left open.
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.acceptable) << c.text;
    }
}
