/*
 * Tests EnvironmentSettings from its catalogue of keys down to the files on disk. Setting a value
 * changes its cached text and one of two stores; saveSettings then writes store 0 to the root
 * directory and store 1 to the release directory, and takes in what others have written there. The
 * fixture's open() destroys the previous settings object, so values taken from that one must not
 * be used afterwards. Tests that start from stored values write the file before they open the
 * settings. Later tests build the derived settings classes over the same two directories.
 */
#include "EnvironmentFixture.h"
#include "LogCapture.h"

#include <base/core/FindParameters.h>
#include <base/core/Settings.h>
#include <base/core/UserDirectories.h>
#include <base/qtx/PasswordScrambling.h>
#include <settings/ARMHalvaneEnvironmentSettings.h>
#include <settings/GCCHostCorvelEnvironmentSettings.h>
#include <settings/PropertyValueList.h>

#include <QDateTime>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTextCodec>
#include <QTimer>
#include <QThread>

#include <cstdlib>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Prepares a settings file directly, without an EnvironmentSettings object. It has to run before
// open() for the entries to be there when the settings start. A failed ASSERT here leaves only
// this helper, and the calling test goes on.
void writeStore(const QString &path, const QMap<QString, QString> &entries)
{
    Settings store;
    store.setFile(Path(path));
    for (auto it = entries.begin(); it != entries.end(); ++it)
        store.setValue(it.key(), it.value());
    ASSERT_TRUE(store.save());
}
} // namespace

TEST_F(EnvironmentFixture, CatalogueHasEveryKeyWithItsClass)
{
    // Passing true asks for the periodic save. Its timer is a child of the settings object, found
    // by name, and fires once a minute.
    EnvironmentSettings &s = open(true);
    QTimer *timer = s.findChild<QTimer *>("environment-settings-save-timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 60000);
    EXPECT_TRUE(timer->isActive());

    int single = 0;
    // The count comes back through the argument. Adding or removing one of these keys means
    // changing the expected number with it.
    builtinEnvironmentKeys(single);
    EXPECT_EQ(single, 343);

    // One row for each kind of setting. Empty page and group mean that the description file says
    // nothing about the key, as for LinesAtEOF; such a key still has its type and its limits.
    struct Case {
        const char *key;
        int type, minimum, maximum;
        const char *page, *group, *defaultText, *special, *suffix;
    } cases[] = {
        {"Environment/Build/Building Threads", PropertyType::IntegerRange, 0, 128, "Building", "Build Acceleration", "",
         "Auto", ""},
        {"Environment/Max Window Menu Items", PropertyType::IntegerRange, 1, 9, "Environment", "User Interface", "9", "",
         "items"},
        {"Environment/Error Display Timeout", PropertyType::IntegerRange, 2, 10, "Environment", "User Interface", "3",
         "None", "seconds"},
        {"Text Editor/Auto Surround", PropertyType::Boolean, 0, 0, "Text Editor", "Programmer Assistance", "Enabled", "",
         ""},
        {"Environment/Main Window/State", PropertyType::String, 0, 0, "(Internal)", "(Internal)", "Maximized", "", ""},
        {"Environment/Perspectives", PropertyType::StringList, 0, 0, "(Internal)", "(Internal)",
         "Browse;Help;Hide Docks", "", ""},
        {"Text Editor/Extra Formatting/LinesAtEOF", PropertyType::IntegerRange, 0, 100, "", "", "", "", ""},
        {"Text Editor/Indent/C and C++/Tab Size", PropertyType::IntegerRange, 1, 32, "Languages", "C and C++", "8", "",
         "columns"},
        {"Environment/Watch2Window/Show Type Column", PropertyType::Boolean, 0, 0, "Windows", "Watch 2", "No", "", ""},
        {"Environment/Registers3Window/Show Address Column", PropertyType::Boolean, 0, 0, "Windows", "Registers 3",
         "Yes", "", ""},
        {"Terminal Emulator/Communications/Port", PropertyType::COMPort, 0, 0, "Windows", "Terminal Emulator",
         "/dev/ttyS0", "", ""},
        {"Environment/Package/Destination Directory", PropertyType::String, 0, 0, "Environment", "Package Manager",
         "$(CorvelUserDir)/packages", "", ""},
        {"Environment/Internet/HTTP Proxy Port", PropertyType::IntegerRange, 0, 65535, "Environment", "Internet", "0",
         "", ""},
        {"Environment/Internet/HTTP Backend", PropertyType::Enumeration, 0, 0, "Environment", "Internet", "Native", "",
         ""},
    };
    for (const Case &c : cases) {
        EnvironmentPropertyValue *v = value(c.key);
        ASSERT_NE(v, nullptr) << c.key;
        const PropertyClass *k = v->propertyClass();
        EXPECT_EQ(k->type(), c.type) << c.key;
        EXPECT_EQ(k->minimum(), c.minimum) << c.key;
        EXPECT_EQ(k->maximum(), c.maximum) << c.key;
        EXPECT_EQ(k->page(), c.page) << c.key;
        EXPECT_EQ(k->group(), c.group) << c.key;
        EXPECT_EQ(k->defaultValue(), c.defaultText) << c.key;
        EXPECT_EQ(k->specialValueText(), c.special) << c.key;
        EXPECT_EQ(k->suffix(), c.suffix) << c.key;
        // builtinValue knows all of these keys, but findValue gives only the shown ones. For a key
        // without a page, or on the (Internal) page, the comparison therefore has to be false.
        const bool shown = *c.page && QString(c.page) != "(Internal)";
        EXPECT_EQ(s.findValue(c.key) == v, shown) << c.key;
    }
    // A port reads as the number it is; other numbers group their digits.
    EXPECT_EQ(value("Environment/Internet/HTTP Proxy Port")->propertyClass()->integerText(8080), "8080");
    EXPECT_EQ(value("Environment/Debugger/Array Elements Prompt Size")->propertyClass()->integerText(8080), "8,080");
    EXPECT_EQ(value("Environment/Max Window Menu Items")->propertyClass()->shortDescription(),
              "Window Menu Contains At Most");
    const std::pair<const char *, const char *> titles[] = {
        {"Environment/Clipboard Ring/Max Entries", "Maximum Items Held In Ring"},
        {"Environment/Clipboard Ring/Save", "Preserve Contents Between Runs"},
        {"Windows/Outline/Group Top Level Items", "Group Top-Level Declarations"},
        {"Windows/Outline/Show Function Args", "Show Function Arguments"},
        {"Environment/Internet/RSS Update", "Check For Latest News"},
        {"Environment/Latest News/Grouping", "Article Grouping"},
        {"Environment/Number Menus", "Number File Names in Menus"},
    };
    for (const auto &[key, title] : titles)
        EXPECT_EQ(value(key)->propertyClass()->shortDescription(), title) << key;
    EXPECT_EQ(value("Find References/Flat Output")->propertyClass()->longDescription(),
              "Whether to display reference search results as a flat list.");
    // The default is put together from the user's documents directory, so the expected text is
    // computed as well.
    EXPECT_EQ(value("Environment/General/Solution Directory")->propertyClass()->defaultValue(),
              QTx::documentsDirectory() + "/Quenmark Projects/");
    // The fixture passes Default~~Common and UTF-8~~Common; what is stored is the part before the
    // two tildes.
    EXPECT_EQ(value("Text Editor/Default Codec")->propertyClass()->storedEnumeration(), QStringList({"Default", "UTF-8"}));
    EXPECT_FALSE(value("Text Editor/Formatting Options")->propertyClass()->trimStringListItems());
    // Store 0 is the file in the root directory and store 1 the one in the release directory. The
    // first two launcher keys live in store 0, but a similar name is no guide: the key below
    // Environment/Launcher/ is in store 1.
    EXPECT_EQ(value("Environment/Launcher Enabled")->storeIndex(), 0);
    EXPECT_EQ(value("Environment/Launcher Use Latest Installations Only")->storeIndex(), 0);
    EXPECT_EQ(value("Environment/Launcher/Confirm Check Solution Target")->storeIndex(), 1);

    // Only the C and C++ on-type switch is described; the others work but are not shown.
    EXPECT_EQ(s.languageValue(LanguageOnTypeFormatting, 2), s.findValue("Text Editor/C and C++/Formatting/On Type Formatting"));
    EXPECT_EQ(s.findValue("Text Editor/Java/Formatting/On Type Formatting"), nullptr);
    EXPECT_EQ(s.languageValue(LanguageTabSize, 6)->propertyClass()->name(), "Text Editor/Indent/JSON/Tab Size");
    EXPECT_EQ(s.variableWindowValue(VariableShowStructOffsets, 0)->propertyClass()->name(),
              "Environment/LocalsWindow/Show Struct Offsets");
    // The index counts from 0 and the window names from 1, so index 3 is Registers4Window.
    EXPECT_EQ(s.registerWindowValue(RegisterShowDigitSeparator, 3)->propertyClass()->name(),
              "Environment/Registers4Window/Show Digit Separator");
    EXPECT_EQ(s.buildingThreads(), value("Environment/Build/Building Threads"));

    // Every described key is shown; the shipped description file is well-formed.
    int shown = 0;
    for (const QString &page : s.pageNames())
        shown += s.pageValues(page)->size();
    EXPECT_EQ(shown, 412);
    EXPECT_TRUE(passesXmllint(descriptionFile()));

    // Pages list their values in creation order.
    const PropertyValueList *building = s.pageValues("Building");
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->first(), value("Environment/Build/Building Threads"));
    // A page that is not shown gives null, so a caller has to check the result before using it.
    EXPECT_EQ(s.pageValues("(Internal)"), nullptr);
    // One language's settings, then the next language's; one window's, then the next window's.
    const PropertyValueList *languages = s.pageValues("Languages");
    ASSERT_NE(languages, nullptr);
    ASSERT_GE(languages->size(), 7);
    EXPECT_EQ(languages->at(0), value("Text Editor/Indent/Default/Tab Size"));
    // The default language fills places 0 to 5 with its six settings, which puts the first one of
    // Java at 6.
    EXPECT_EQ(languages->at(5), value("Text Editor/Indent/Default/Column Guides"));
    EXPECT_EQ(languages->at(6), value("Text Editor/Indent/Java/Tab Size"));
    const PropertyValueList *windows = s.pageValues("Windows");
    ASSERT_NE(windows, nullptr);
    const int locals = windows->indexOf(value("Environment/LocalsWindow/Show Address Column"));
    ASSERT_GE(locals, 0);
    // Six settings for a variable window: Locals takes the places from locals to locals + 5, and
    // Globals starts at locals + 6. Registers1 follows at locals + 42, which is seven blocks of
    // six further on.
    EXPECT_EQ(windows->at(locals + 5), value("Environment/LocalsWindow/Show Struct Offsets"));
    EXPECT_EQ(windows->at(locals + 6), value("Environment/GlobalsWindow/Show Address Column"));
    EXPECT_EQ(windows->at(locals + 42), value("Environment/Registers1Window/Show Address Column"));
    EXPECT_EQ(windows->at(locals + 43), value("Environment/Registers1Window/Show Digit Separator"));
}

TEST_F(EnvironmentFixture, DuplicateChoicesReadAsTheFirstIndex)
{
    open();
    // A value is kept as text and its number is looked up from that text. With the same text twice
    // in the list, the lookup gives the first place, here 2, and for Charcoal below 14.
    EnvironmentPropertyValue *news = value("Environment/Latest News/Grouping");
    news->setValue(QString("Grouped by category"));
    EXPECT_EQ(news->intValue(), 2);
    EnvironmentPropertyValue *fill = value("Environment/Bookmark Default Fill");
    fill->setValue(QString("Charcoal"));
    EXPECT_EQ(fill->intValue(), 14);
    EXPECT_EQ(fill->propertyClass()->storedEnumeration().size(), 30);
}

TEST_F(EnvironmentFixture, FindInFilesParametersComeFromTheHistoriesAndTheOptions)
{
    EnvironmentSettings &s = open();
    // Filled beforehand, so that a field missed by the reset would still show its old content.
    FindParameters filled(SearchBackwards, "old", "older");
    filled.context = FindParameters::EntireSolution;
    filled.fileTypes = "*.c";
    filled.folder = "/src";
    s.findInFilesParameters(filled);
    EXPECT_EQ(filled.flags, 0) << "the record is reset first";
    EXPECT_EQ(filled.context, 0);
    EXPECT_TRUE(filled.findText.isEmpty() && filled.replaceText.isEmpty() && filled.fileTypes.isEmpty() &&
                filled.folder.isEmpty());
    // The histories are lists separated by semicolons with the latest entry first, so needle;pin
    // gives needle as the text to find.
    value("Find In Files/Find History")->setValue(QString("needle;pin"));
    value("Find In Files/Replace History")->setValue(QString("thread"));
    // Five switches for five flags. The greedy one is read from Find/, not from Find In Files/, so
    // both dialogs share it.
    for (const char *key : {"Find In Files/Match Case", "Find In Files/Match Whole Word", "Find In Files/Use RegExp",
                            "Find/Greedy RegExp", "Find In Files/Search Dependencies"})
        value(key)->setValue(true);
    s.findInFilesParameters(filled);
    EXPECT_EQ(filled.findText, "needle") << "the latest of the history";
    EXPECT_EQ(filled.replaceText, "thread");
    EXPECT_EQ(filled.flags,
              SearchMatchCase | SearchWholeWord | SearchRegularExpression | SearchGreedy | SearchDependencies);
}

TEST_F(EnvironmentFixture, StoresOnlyWhatDiffersFromTheDefault)
{
    EnvironmentSettings &s = open();
    QSignalSpy changes(&s, &EnvironmentSettings::settingChanged);
    EnvironmentPropertyValue *menuItems = value("Environment/Max Window Menu Items");
    menuItems->setValue(5);
    ASSERT_EQ(changes.count(), 1);
    // The signal carries the key, the new text and the old text, in that order.
    EXPECT_EQ(changes[0], QVariantList({"Environment/Max Window Menu Items", "5", "9"}));
    EXPECT_EQ(s.settingsStore(1)->value("Environment/Max Window Menu Items"), "5");
    // The store has the new text at once, but the file gets it with the save.
    ASSERT_TRUE(s.saveSettings());
    EXPECT_TRUE(readTextFile(releaseFile()).contains("Environment/Max Window Menu Items"));
    EXPECT_TRUE(passesXmllint(releaseFile()));

    // 9 is the default, so the entry is taken out of the store instead of being written as 9.
    menuItems->setValue(9);
    EXPECT_EQ(changes[1], QVariantList({"Environment/Max Window Menu Items", "9", "5"}));
    s.saveSettings();
    EXPECT_FALSE(readTextFile(releaseFile()).contains("Environment/Max Window Menu Items"));
    // Unstored, the value follows a changed default.
    menuItems->propertyClass()->setDefaultValue("7");
    // Drops the cached texts, so that the next read goes to the store and, finding no entry there,
    // to the default.
    s.invalidateValues();
    EXPECT_EQ(menuItems->value(), "7");

    // This key belongs to store 0, so it has to reach the root file and stay out of the release
    // file.
    value("Environment/Launcher Enabled")->setValue(true);
    s.saveSettings();
    EXPECT_TRUE(readTextFile(rootFile()).contains("Environment/Launcher Enabled"));
    EXPECT_FALSE(readTextFile(releaseFile()).contains("Environment/Launcher Enabled"));
    s.setEmailAddress("user@example.org");
    EXPECT_EQ(s.emailAddress(), "user@example.org");
    // The address is kept in store 0 under a key that begins with a slash.
    EXPECT_EQ(s.settingsStore(0)->value("/Email Address"), "user@example.org");
    // There are just the two stores, 0 and 1; another index gives null.
    EXPECT_EQ(s.settingsStore(2), nullptr);
}

TEST_F(EnvironmentFixture, LoadSaveLoadKeepsTheValues)
{
    const QMap<QString, QString> entries = {{"Environment/Build/Building Threads", "12"},
                                           {"Text Editor/FIXME Tags", "FIXME;a\\;b"},
                                           {"Environment/Splash Screen", "Off"},
                                           {"Text Editor/Indent/XML/Use Tabs", "Yes"}};
    writeStore(releaseFile(), entries);
    // The second round reads what the save of the first round left in the file, so a loss or a
    // double escape in writing would show there.
    for (int round = 0; round < 2; ++round) {
        EnvironmentSettings &s = open();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            EXPECT_EQ(s.builtinValue(it.key())->value(), it.value()) << it.key().toStdString();
        EXPECT_EQ(value("Text Editor/FIXME Tags")->stringListValue(), QStringList({"FIXME", "a;b"}));
        // A change and its undoing leave the file as it was.
        value("Environment/Splash Screen")->setValue(QString("Appear"));
        // Appear is the default, so the step before removed the entry; setting Off again has to
        // put it back.
        value("Environment/Splash Screen")->setValue(QString("Off"));
        s.saveSettings();
        EXPECT_TRUE(passesXmllint(releaseFile()));
    }
}

TEST_F(EnvironmentFixture, ValuesThatDoNotFitTheirSettingFallBackToTheDefault)
{
    // The first three do not fit: many is no number, -3 lies below the minimum of 1, and Sideways
    // is not among the choices. The 7 does fit and shows that good neighbours are still read.
    writeStore(releaseFile(), {{"Environment/Build/Building Threads", "many"},
                               {"Environment/Max Window Menu Items", "-3"},
                               {"Environment/Splash Screen", "Sideways"},
                               {"Environment/Clipboard Ring/Max Entries", "7"}});
    const std::string log = logOutputOf([this] {
        open();
        // The default of this setting is empty text, not 0, and that is what a rejected value
        // falls back to.
        EXPECT_EQ(value("Environment/Build/Building Threads")->value(), "");
        EXPECT_EQ(value("Environment/Max Window Menu Items")->value(), "9");
        EXPECT_EQ(value("Environment/Splash Screen")->value(), "Appear");
        EXPECT_EQ(value("Environment/Clipboard Ring/Max Entries")->value(), "7");
        // The settings are closed inside the capture, so that messages from closing them are in
        // the log too.
        settings.reset();
    });
    EXPECT_NE(log.find("\"many\" is not a valid value of Environment/Build/Building Threads"), std::string::npos) << log;
    EXPECT_NE(log.find("\"-3\" is not a valid value of Environment/Max Window Menu Items"), std::string::npos) << log;
    EXPECT_NE(log.find("\"Sideways\""), std::string::npos) << log;
}

TEST_F(EnvironmentFixture, CommandLineSettings)
{
    EnvironmentSettings &s = open();
    QSignalSpy changes(&s, &EnvironmentSettings::settingChanged);
    EnvironmentPropertyValue *threads = value("Environment/Build/Building Threads");
    // This read matters for the next step: it loads the value and caches the empty text.
    EXPECT_EQ(threads->value(), "");

    // A loaded value keeps its cached text; the store has the new one.
    s.setStoredSetting("Environment/Build/Building Threads", "4");
    EXPECT_EQ(threads->value(), "");
    EXPECT_EQ(s.settingsStore(1)->value("Environment/Build/Building Threads"), "4");
    EXPECT_EQ(changes.takeFirst(), QVariantList({"Environment/Build/Building Threads", "4", ""}));
    // Storing the same text again is still announced, with the same arguments as before.
    s.setStoredSetting("Environment/Build/Building Threads", "4");
    EXPECT_EQ(changes.takeFirst(), QVariantList({"Environment/Build/Building Threads", "4", ""}));

    // Unknown keys are stored all the same.
    s.setStoredSetting("Nobody/Knows", "x");
    EXPECT_EQ(s.settingsStore(1)->value("Nobody/Knows"), "x");
    // Removes anything announced for the unknown key, so that takeFirst below gets the signal of
    // the next call.
    changes.clear();

    // A text that does not fit is stored and announced as given; the setting's next load reads its default.
    s.setStoredSetting("Environment/Build/Building Threads", "-1");
    EXPECT_EQ(s.settingsStore(1)->value("Environment/Build/Building Threads"), "-1");
    EXPECT_EQ(changes.takeFirst(), QVariantList({"Environment/Build/Building Threads", "-1", "4"}));
    const std::string log = logOutputOf([&] {
        // A text is checked when it is loaded, not when it is stored. Dropping the cache forces
        // that load, which happens inside the capture so that the rejection is logged there.
        s.invalidateValues();
        EXPECT_EQ(threads->value(), "");
    });
    EXPECT_NE(log.find("\"-1\" is not a valid value of Environment/Build/Building Threads"), std::string::npos) << log;
}

TEST_F(EnvironmentFixture, SaveOffLeavesTheFilesAlone)
{
    writeStore(releaseFile(), {{"Environment/Splash Screen", "Off"}});
    const QDateTime before = QFileInfo(releaseFile()).lastModified();
    const QByteArray contents = readTextFile(releaseFile()).toUtf8();
    // Puts some time between writing the file and anything the settings do, so that a rewrite
    // would show as a later modification time.
    QThread::msleep(20);
    // The save timer runs as well, so the files have to be left alone by the timer, by an explicit
    // save and by closing the settings.
    EnvironmentSettings &s = open(true);
    s.setSaveEnabled(false);
    value("Environment/Splash Screen")->setValue(QString("Fade In"));
    value("Environment/Launcher Enabled")->setValue(QString("Yes"));
    s.saveSettings();
    // Closing must not write the two pending changes either.
    settings.reset();
    EXPECT_EQ(QFileInfo(releaseFile()).lastModified(), before);
    EXPECT_EQ(readTextFile(releaseFile()).toUtf8(), contents);
    // Launcher Enabled belongs to the root store, whose file did not exist before and must not be
    // created now.
    EXPECT_FALSE(QFileInfo::exists(rootFile()));
}

namespace {
// A small memory file system over a folder, for as long as the object lives; only the superuser
// may mount one.
class SmallDisk
{
public:
    // The mount may be refused; mounted then stays false, and the user of the object has to check
    // it before relying on the size limit.
    explicit SmallDisk(const QString &folder) : folder(QFile::encodeName(folder))
    {
        // The parameter hides the member of the same name, and the encoded path is the member,
        // hence this->.
        mounted = ::mount("tmpfs", this->folder.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    // Unmounts only what this object mounted. MNT_DETACH takes the file system out of the tree at
    // once, even if a file on it is still open.
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(folder.constData(), MNT_DETACH);
    }
    // Writes a file until the disk refuses more; removing the file gives the space back.
    void fill(const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        // The flush is needed because write() may just fill the buffer of QFile and report
        // success; the refusal by the full disk shows when the buffer is passed on. With blocks of
        // 4096 bytes, 64k is used up after 16 rounds at most.
        while (file.write(block) == block.size() && file.flush())
            ;
    }

    bool mounted = false;

private:
    QByteArray folder;
};
}

TEST_F(EnvironmentFixture, ASaveThatDoesNotReachAFullDiskIsReportedOnce)
{
    // Mounted over the release directory before the settings open, so that the file of store 1
    // lies on the small disk.
    SmallDisk disk(release.path());
    if (!disk.mounted)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString filler = release.filePath("filler");
    EnvironmentSettings &s = open();
    QSignalSpy unsaved(&s, &EnvironmentSettings::settingsNotSaved);
    disk.fill(filler);
    value("Environment/Max Window Menu Items")->setValue(5);
    // The result is true although the change has not reached the disk. The failure is told by the
    // settingsNotSaved signal, and the second save, failing in the same way, must not repeat it.
    EXPECT_TRUE(s.saveSettings());
    s.saveSettings();
    ASSERT_EQ(unsaved.count(), 1);
    // The signal names the file that could not be written.
    EXPECT_EQ(unsaved[0][0].toString(), releaseFile());

    // With room again the changes kept in memory are written, and the next failure is told again.
    QFile::remove(filler);
    s.saveSettings();
    EXPECT_TRUE(readTextFile(releaseFile()).contains("Environment/Max Window Menu Items"));
    EXPECT_EQ(unsaved.count(), 1);
    // A save has succeeded in between, so this failure counts as a new one and the number of
    // signals goes from 1 to 2.
    disk.fill(filler);
    value("Environment/Max Window Menu Items")->setValue(6);
    s.saveSettings();
    EXPECT_EQ(unsaved.count(), 2);
    QFile::remove(filler);
    // Closes the settings while the small disk is still there. disk is destroyed at the end of
    // this body, before TearDown, and a write on closing would then go to the folder underneath.
    settings.reset();
}

TEST_F(EnvironmentFixture, TwoSettingsObjectsKeepEachOthersChanges)
{
    EnvironmentSettings &first = open();
    // A second object over the same two directories, beside the one that the fixture owns.
    EnvironmentSettings second(false, root.path(), release.path(), {});
    EnvironmentPropertyValue *splash = first.builtinValue("Environment/Splash Screen");
    EnvironmentPropertyValue *otherMenu = second.builtinValue("Environment/Max Window Menu Items");
    EXPECT_EQ(splash->value(), "Appear");
    splash->setValue(QString("Off"));
    otherMenu->setValue(3);
    first.saveSettings();
    // The file already holds Off from the first object. This save has to add its own 3 to that and
    // not replace the file with what this object knew before.
    second.saveSettings();
    const QString text = readTextFile(releaseFile());
    EXPECT_TRUE(text.contains("Off") && text.contains("Environment/Max Window Menu Items")) << text.toStdString();
    // The first object saved before the 3 was written, so it learns of it with this further save;
    // the second took over Off during its own.
    first.saveSettings();
    EXPECT_EQ(first.builtinValue("Environment/Max Window Menu Items")->value(), "3");
    EXPECT_EQ(second.builtinValue("Environment/Splash Screen")->value(), "Off");
}

TEST_F(EnvironmentFixture, AnotherProcessChangesAreSeenAfterTheNextSave)
{
    EnvironmentSettings &s = open();
    value("Environment/Number Menus")->setValue(true);
    s.saveSettings();
    // The child starts with a copy of the parent's settings object but opens its own, so the two
    // processes share nothing except the files.
    pid_t child = fork();
    if (child == 0) {
        EnvironmentSettings other(false, root.path(), release.path(), {});
        other.builtinValue("Environment/Status Bar")->setValue(false);
        other.saveSettings();
        const bool sawFirst = other.builtinValue("Environment/Number Menus")->boolValue();
        // _exit ends the child without running destructors or exit handlers, so the copied fixture
        // and test framework do nothing a second time. The answer travels in the exit status: 0 if
        // the child saw the parent's change.
        _exit(sawFirst ? 0 : 1);
    }
    int status = -1;
    // Waiting fixes the order: the child has finished saving before the parent changes and saves
    // again.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A further change, so that this save has something of its own to write while it takes in the
    // child's Status Bar.
    value("Environment/Show Selector")->setValue(false);
    s.saveSettings();
    EXPECT_FALSE(value("Environment/Status Bar")->boolValue());
    const QString text = readTextFile(releaseFile());
    EXPECT_TRUE(text.contains("Environment/Status Bar") && text.contains("Environment/Show Selector") &&
                text.contains("Environment/Number Menus"));
    EXPECT_TRUE(passesXmllint(releaseFile()));
}

TEST_F(EnvironmentFixture, EnvironmentVariablesApplyInOrder)
{
    // Entries are separated by semicolons and split at the first equals sign, so QM_TEST_B gets
    // x=y. They are applied from left to right, which leaves QM_TEST_A at 2, and an entry without
    // an equals sign sets nothing.
    writeStore(releaseFile(), {{"Environment/Environment Variables",
                                "QM_TEST_A=1;QM_TEST_B=x=y;QM_TEST_A=2;QM_TEST_NOTHING"}});
    // Removed from the process first, so that a variable set elsewhere cannot spoil the null check
    // below.
    unsetenv("QM_TEST_NOTHING");
    // Opening the settings is what applies the variables; no further call is needed.
    open();
    EXPECT_STREQ(getenv("QM_TEST_A"), "2");
    EXPECT_STREQ(getenv("QM_TEST_B"), "x=y");
    EXPECT_EQ(getenv("QM_TEST_NOTHING"), nullptr);
}

TEST_F(EnvironmentFixture, RestoringDefaults)
{
    EnvironmentSettings &s = open();
    value("Environment/HUD List")->setValue(QStringList{"a"});
    value("Environment/Main Window/State")->setValue(QString("Normal"));
    value("Environment/Splash Screen")->setValue(QString("Off"));
    value("Environment/Launcher Enabled")->setValue(true);
    // A star stands for any text, so the first two patterns reach Main Window/State and HUD List.
    // None of the three covers Splash Screen, which keeps Off.
    for (const char *pattern : {"Environment/Main Window/*", "Environment/HUD *", "Environment/*/Perspectives/*"})
        s.restoreDefaultsMatching(pattern);
    s.saveSettings();
    // The fallback text tells a removed entry from one that is stored as empty.
    EXPECT_EQ(s.settingsStore(1)->value("Environment/HUD List", "absent"), "absent");
    EXPECT_EQ(s.settingsStore(1)->value("Environment/Main Window/State", "absent"), "absent");
    EXPECT_EQ(value("Environment/Splash Screen")->value(), "Off");
    // Internal values are not refreshed by invalidation; they reread once they are asked afresh.
    value("Environment/Main Window/State")->invalidate();
    EXPECT_EQ(value("Environment/Main Window/State")->value(), "Maximized");

    // Unlike the patterns, this covers both stores: Launcher Enabled from store 0 goes back as
    // well, and the values read their defaults without a separate invalidation.
    s.restoreDefaults();
    EXPECT_EQ(value("Environment/Splash Screen")->value(), "Appear");
    EXPECT_FALSE(value("Environment/Launcher Enabled")->boolValue());
    // With no entry left that differs from its default, the release file is gone, not merely
    // empty.
    EXPECT_FALSE(QFileInfo::exists(releaseFile()));
}

TEST_F(EnvironmentFixture, SecretsAreNeverStoredOrLoggedInTheClear)
{
    EnvironmentSettings &s = open();
    PropertyClass *secretClass = new PropertyClass("Environment/Proxy Password", PropertyType::String, "(Internal)",
                                                   "(Internal)", "(Internal)", "(Internal)", "", 0);
    // Marked by name before the value is created, so that the first text stored for it is already
    // covered.
    s.setSecretKey(secretClass->name());
    EnvironmentPropertyValue *secret = s.createValue(secretClass, 1);
    secret->setValue(QString("hunter2-password"));
    s.saveSettings();
    const QString text = readTextFile(releaseFile());
    EXPECT_TRUE(text.contains("Environment/Proxy Password"));
    EXPECT_FALSE(text.contains("hunter2")) << text.toStdString();
    EXPECT_TRUE(passesXmllint(releaseFile()));

    // Without its cache the value has to be read back from the store, which shows that the stored
    // form can be turned into the original text again.
    secret->invalidate();
    EXPECT_EQ(secret->value(), "hunter2-password");
    // The route for command line settings has to scramble the text too; here the store is looked
    // at directly, without a save.
    s.setStoredSetting("Environment/Proxy Password", "second-secret");
    EXPECT_FALSE(s.settingsStore(1)->value("Environment/Proxy Password").contains("second"));
    secret->invalidate();
    EXPECT_EQ(secret->value(), "second-secret");
    settings.reset();
    open();
    PropertyClass *again = new PropertyClass("Environment/Proxy Password", PropertyType::Integer, "(Internal)",
                                             "(Internal)", "(Internal)", "(Internal)", "", 0);
    settings->setSecretKey(again->name());
    // The same key with an Integer class: the text behind it is no number, so the value falls back
    // to empty and the log names the key.
    EnvironmentPropertyValue *reread = settings->createValue(again, 1);
    const std::string log = logOutputOf([&] { EXPECT_EQ(reread->value(), ""); });
    EXPECT_NE(log.find("Environment/Proxy Password"), std::string::npos) << log;
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
}

TEST_F(EnvironmentFixture, PasswordScramblingKeyIsASetting)
{
    // Kept in the root file, and written before open(), which passes the stored key on to the
    // scrambling functions.
    writeStore(rootFile(), {{"Environment/Password Scrambling Key", "00112233445566778899AA"}});
    open();
    // Compared in capitals, so the case in which the key is handed back does not matter.
    EXPECT_EQ(passwordScramblingKey().toUpper(), "00112233445566778899AA");
    // Resetting the setting takes effect at once: the scrambling functions use the default key
    // again without a save or a reopening.
    value("Environment/Password Scrambling Key")->resetToDefault();
    EXPECT_EQ(passwordScramblingKey(), defaultPasswordScramblingKey());
}

TEST_F(EnvironmentFixture, ModesAddTheirOwnKeys)
{
    {
        // The scope closes these settings before the host ones open on the same directories. Each
        // class has keys that the other lacks, and current() points to this object while it is in
        // use.
        ARMHalvaneEnvironmentSettings arm(false, root.path(), release.path(), {});
        EXPECT_EQ(EnvironmentSettings::current(), &arm);
        for (const char *key : {"ElfDwarf/Environment/Executable File Extensions", "ElfDwarf/Environment/Show ELF Header",
                                "Environment/Targets Window/Background Target Scan", "Environment/Splash Screen"})
            EXPECT_NE(arm.builtinValue(key), nullptr) << key;
        const EnvironmentPropertyValue *directory = arm.builtinValue("ARM/Build/CorvelDir Directory");
        // The default is the reference itself; value() returns it without expanding it.
        EXPECT_EQ(directory->value(), "$(CorvelDir)");
        EXPECT_EQ(directory->propertyClass()->type(), PropertyType::DirPath);
        EXPECT_EQ(directory->propertyClass()->shortDescription(), "Installation Directory");
        EXPECT_EQ(directory->propertyClass()->longDescription(),
                  "The installation directory to be used for building - the value $(CorvelDir) is set to when building.");
        // Differential downloads stay on until the user turns them off.
        EnvironmentPropertyValue *differential = arm.builtinValue("Target/Enable Differential Download");
        ASSERT_NE(differential, nullptr);
        EXPECT_TRUE(differential->boolValue());
        EXPECT_EQ(differential->propertyClass()->shortDescription(), "Enable Differential Download");
        EXPECT_EQ(arm.builtinValue("ElfDwarf/Environment/Object File Extensions")->stringListValue(),
                  (QStringList{"o", "obj"}));
        // The debug terminal keys are made by the host class, so the lookup gives null here.
        EXPECT_EQ(arm.builtinValue("Debug Terminal/TTY"), nullptr);
    }
    GCCHostCorvelEnvironmentSettings host(false, root.path(), release.path(), {});
    EXPECT_EQ(host.builtinValue("Debug Terminal/TTY")->propertyClass()->shortDescription(), "Debug Terminal TTY");
    EXPECT_EQ(host.builtinValue("Debug Terminal/Debug Terminal Command Line")->value(),
              "gnome-terminal --title \"$(ProjectName)\" --");
    // A key added by a derived class is saved to the release file in the same way as the common
    // ones.
    host.builtinValue("Debug Terminal/TTY")->setValue(QString("/dev/pts/3"));
    host.saveSettings();
    EXPECT_TRUE(readTextFile(releaseFile()).contains("/dev/pts/3"));
    EXPECT_EQ(host.builtinValue("ElfDwarf/Environment/Show ELF Header"), nullptr);
}

// The target settings show on the target page with their texts; their defaults hold also where
// no description file was read (the windows of a test tree have none).
TEST_F(EnvironmentFixture, TheTargetSettingsHaveTheirTextsAndDefaultsWithOrWithoutDescriptions)
{
    const struct {
        const char *key, *shortText, *longText, *defaultValue;
    } cases[] = {
        {"Target/Auto Connect", "Automatically Connect When Starting Debug",
         "Enable automatic connection to last connected target when debug start pressed.", "Yes"},
        {"Target/Auto Disconnect", "Automatically Disconnect When Stopping Debug",
         "Enable automatic disconnection on debug stop.", "Yes"},
        {"Target/Identify", "Identify Target On Connect",
         "Note that turning this off may make a malfunctioning target connection appear as if it is working.", "Yes"},
        {"Target/Enable Load Verification", "Verify Program After Download",
         "Verify that a program has been successfully downloaded after download.", "Yes"},
        {"Target/Enable Processor Check", "Check Project And Target Processor Compatibility",
         "Verify that the project-defined processor is compatible with the connected target processor.", "Yes"},
        {"Target/Enable Differential Download", "Enable Differential Download",
         "Verify the contents of memory prior to download and only download the code and data that is different.",
         "Yes"},
        {"Environment/Targets Window/Background Target Scan", "Background Scan for Debug Pod Presence",
         "Scan USB devices to detect if debug pods are plugged in which may affect $(CORVEL_NAME) response.", "No"},
    };
    // The first pass has the descriptions and checks texts and defaults; the second has none, so
    // its defaults have to come from the code.
    for (bool described : {true, false}) {
        // Switched before the settings of this pass are built, so that they start with the right
        // provider.
        StringProvider::setGlobal(described ? &table : nullptr);
        ARMHalvaneEnvironmentSettings arm(false, root.path(), release.path(), {});
        for (const auto &c : cases) {
            EnvironmentPropertyValue *setting = arm.builtinValue(c.key);
            ASSERT_NE(setting, nullptr) << c.key;
            EXPECT_EQ(setting->value(), c.defaultValue) << c.key << (described ? "" : " without descriptions");
            if (!described)
                continue;
            const PropertyClass *shown = setting->propertyClass();
            // The "Debugging" page of the description file is the options dialog's "Debug" page.
            EXPECT_EQ(shown->page(), "Debug") << c.key;
            EXPECT_EQ(shown->group(), "Target") << c.key;
            EXPECT_EQ(shown->shortDescription(), c.shortText);
            EXPECT_EQ(shown->longDescription(), c.longText);
            EXPECT_EQ(shown->enumeration(), (QStringList{"No", "Yes"})) << c.key;
        }
        // Checked in both passes: these two stay on the internal page and empty, described or not.
        for (const char *key : {"Target/Targets", "Target/Initialised Targets"}) {
            EXPECT_EQ(arm.builtinValue(key)->propertyClass()->page(), "(Internal)") << key;
            EXPECT_EQ(arm.builtinValue(key)->value(), "") << key;
        }
        EXPECT_EQ(arm.builtinValue("Target/Targets")->propertyClass()->type(), PropertyType::String);
        EXPECT_EQ(arm.builtinValue("Target/Initialised Targets")->propertyClass()->type(), PropertyType::StringList);
    }
    // The last pass left no provider set, so the fixture's own table is put back.
    StringProvider::setGlobal(&table);
}

TEST_F(EnvironmentFixture, TheSourceControlImmediateSettingsAreMadeOnceOnTheirPage)
{
    // Stored before the setting exists, to see that creating it later picks up the Yes instead of
    // the default No.
    writeStore(releaseFile(), {{"Environment/Source Code Control/Immediate Revert", "Yes"}});
    EnvironmentSettings &s = open();
    // These settings are not in the built-in catalogue, so the lookup gives null until they are
    // created.
    EXPECT_FALSE(value("Environment/Source Code Control/Immediate Commit"));
    s.createSourceControlImmediateSettings();
    // The second call must add nothing; settings made twice would appear as doubled names in the
    // list below.
    s.createSourceControlImmediateSettings();
    const PropertyValueList *page = s.pageValues("Source Control");
    ASSERT_TRUE(page);
    QStringList names;
    // The page may hold other settings, so they are filtered by their common beginning and cut
    // down to the last word: Immediate Commit gives Commit. The order found is the order of
    // creation.
    for (PropertyValue *setting : *page)
        if (setting->propertyClass()->name().startsWith("Environment/Source Code Control/Immediate "))
            names.append(setting->propertyClass()->name().section(' ', -1));
    EXPECT_EQ(names, QStringList({"Commit", "Update", "Revert", "Lock", "Unlock", "Add", "Remove", "Resolved", "Get"}));
    EXPECT_EQ(value("Environment/Source Code Control/Immediate Commit")->value(), "No");
    EXPECT_TRUE(value("Environment/Source Code Control/Immediate Revert")->boolValue()) << "the stored value counts";
    EXPECT_EQ(value("Environment/Source Code Control/Immediate Get")->storeIndex(), 1);
}

TEST_F(EnvironmentFixture, TheDefaultTextCodecIsTheNamedOneOrTheLocalesOne)
{
    open();
    EnvironmentPropertyValue *codec = value("Text Editor/Default Codec");
    // The fixture offers just Default and UTF-8, so the list is replaced with one that contains
    // the names set below.
    codec->propertyClass()->setEnumeration({"Default", "ISO-8859-15", "No Such Codec"});
    const struct {
        const char *setting;
        QTextCodec *expected;
    } cases[] = {
        {"ISO-8859-15", QTextCodec::codecForName("ISO-8859-15")},
        {"Default", QTextCodec::codecForLocale()},
        {"No Such Codec", QTextCodec::codecForLocale()},
    };
    // A known name gives its codec. Default and a name that Qt does not know both give the codec
    // of the locale, so a caller gets a usable one either way.
    for (const auto &c : cases) {
        codec->setValue(QString::fromLatin1(c.setting));
        // codecForName returns null for a codec that this Qt lacks, and the next line calls name()
        // on the result.
        ASSERT_TRUE(c.expected);
        EXPECT_EQ(settings->defaultTextCodec()->name(), c.expected->name()) << c.setting;
    }
}
