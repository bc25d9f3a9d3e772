/*
 * Exercises immediate settings, operation codes, provider defaults, the provider list and progress
 * reporting with small test doubles for the surrounding services. SourceControlMessages and
 * RegisteringStore install themselves as the global objects when constructed and clear that place
 * when destroyed, so a test declares them before the object that makes settings. Settings then
 * take their texts and defaults from the doubles or the provider list, and the store's record
 * shows which were made and in what order. The progress test differs in working on the shared
 * instances, and so has to close the group it opens.
 */
#include "SourceControl.h"
#include "SourceCodeControlSystem.h"
#include "SourceCodeControlSystemProviderInterface.h"

#include "EnvironmentPropertyValue.h"
#include "EnvironmentValueStore.h"
#include "PropertyClass.h"
#include "StringProvider.h"

#include "ScratchInstallation.h"

#include <base/core/InstallDirectories.h>
#include <build/log/BuildLog.h>
#include <build/log/BuildLogItem.h>
#include <gui/actions/SourceControlOperations.h>
#include <gui/icons/IconCatalogue.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

namespace {

// The shipped message entries of the nine settings: "No;Yes" on the "Source Control" page.
class SourceControlMessages : public StringProvider
{
public:
    // The destructor sets null, not the object that was global before, so two of these must not
    // overlap: the inner one's end would leave the outer one uninstalled.
    SourceControlMessages() { setGlobal(this); }
    ~SourceControlMessages() override { setGlobal(nullptr); }
    QString string(const QString &key) const override
    {
        // The prefix ends in a space, so just the "Immediate <operation>" settings find texts
        // here; other keys get a null string.
        if (!key.startsWith("Environment/Source Code Control/Immediate "))
            return QString();
        // One set of tags serves every immediate setting, because the operation's name is cut off
        // before the lookup: "Environment/Source Code Control/Immediate Lock.default" is reduced
        // to ".default" and gives "No".
        static const QMap<QString, QString> tags = {
            {".page", "Source Control"}, {".group", "Immediate"}, {".enumerates", "No;Yes"}, {".default", "No"}};
        return tags.value(key.mid(key.lastIndexOf('.')));
    }
};

// Keeps no values: loading answers the property class's default, so what a test reads does not
// depend on settings saved on the machine. As with the messages, the destructor leaves no current
// store behind.
class RegisteringStore : public EnvironmentValueStore
{
public:
    RegisteringStore() { setCurrent(this); }
    ~RegisteringStore() override { setCurrent(nullptr); }
    QString loadValue(const EnvironmentPropertyValue *value) override { return value->propertyClass()->defaultValue(); }
    void storeValue(EnvironmentPropertyValue *, const QString &) override {}
    void removeValue(EnvironmentPropertyValue *) override {}
    // Appends without looking for duplicates, so a setting that was made twice shows up as two
    // entries.
    void registerValue(EnvironmentPropertyValue *value) override { registered.append(value); }

    // Borrowed pointers in order of registration; the store does not delete them.
    QList<EnvironmentPropertyValue *> registered;
};

TEST(SourceControlTest, FlagsSelectTheSameSettingMadeOnce)
{
    SourceControlMessages messages;
    RegisteringStore store;
    SourceControl sourceControl;
    EnvironmentPropertyValue *commit = sourceControl.immediateSetting(SourceControl::Commit);
    ASSERT_NE(commit, nullptr);
    EXPECT_EQ(commit->propertyClass()->name(), "Environment/Source Code Control/Immediate Commit");
    // The flag bits must be dropped before the lookup. Comparing pointers, not names, shows that
    // the flagged codes lead to the very same object.
    EXPECT_EQ(sourceControl.immediateSetting(SourceControl::Commit | SourceControl::ImmediateFlag), commit);
    EXPECT_EQ(sourceControl.immediateSetting(SourceControl::Commit | SourceControl::RecursiveFlag), commit);
    EXPECT_EQ(store.registered.size(), 1);
    // Goes through both doubles: the messages give ".default" as "No", and the store's loadValue
    // hands that default back.
    EXPECT_EQ(commit->value(), "No");
    // The single text "No;Yes" is split at the semicolon into the two choices.
    EXPECT_EQ(commit->propertyClass()->enumeration(), QStringList({"No", "Yes"}));
    // A code that stands for no operation gives null, so a caller with an unchecked code has to
    // test the result.
    EXPECT_EQ(sourceControl.immediateSetting(9), nullptr);
}

TEST(SourceControlTest, StartUpMakesAllNineOnTheirPage)
{
    SourceControlMessages messages;
    RegisteringStore store;
    SourceControl sourceControl;
    EnvironmentPropertyValue *last = sourceControl.createImmediateSettings();
    // The return value is the setting made last. Asking for Get afterwards must find that object;
    // a second creation would give a different pointer.
    EXPECT_EQ(last, sourceControl.immediateSetting(SourceControl::Get));
    QStringList names;
    for (EnvironmentPropertyValue *value : store.registered) {
        EXPECT_EQ(value->propertyClass()->page(), "Source Control");
        // The last word of the name is the operation: "Environment/Source Code Control/Immediate
        // Commit" leaves "Commit".
        names.append(value->propertyClass()->name().section(' ', -1));
    }
    // Compares the order as well as the names, so rearranging the creation order breaks this even
    // when all nine settings exist.
    EXPECT_EQ(names, QStringList({"Commit", "Update", "Revert", "Lock", "Unlock", "Add", "Remove", "Resolved", "Get"}));
}

// Each row gives a code with the answers of five functions. 0x10 is the recursive flag and 0x20
// the immediate one, so 0x30 sets both, and the action name then puts "Immediate" before
// "Recursive". An icon does not follow from the flags: Update with both has one, plain Unlock has
// none. OperationCount lies past the operations and gives empty texts and no icon, while its flag
// bits are still read.
TEST(SourceControlTest, ActionNamesWordsIconsAndFlagTests)
{
    struct Case {
        int code;
        bool recursive, immediate;
        const char *word, *name;
        bool icon;
    } cases[] = {
        {SourceControl::Commit, false, false, "Commit", "SourceControlCommit", true},
        {SourceControl::Resolved, false, false, "Resolved", "SourceControlResolved", true},
        {SourceControl::Get | 0x10, true, false, "Get", "SourceControlGetRecursive", false},
        {SourceControl::Lock | 0x20, false, true, "Lock", "SourceControlLockImmediate", false},
        {SourceControl::Unlock, false, false, "Unlock", "SourceControlUnlock", false},
        {SourceControl::Update | 0x30, true, true, "Update", "SourceControlUpdateImmediateRecursive", true},
        {SourceControl::Commit | 0x30, true, true, "Commit", "SourceControlCommitImmediateRecursive", true},
        {SourceControl::OperationCount, false, false, "", "", false},
        {SourceControl::OperationCount | 0x30, true, true, "", "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isRecursive(c.code), c.recursive) << c.name;
        EXPECT_EQ(isImmediate(c.code), c.immediate) << c.name;
        EXPECT_EQ(operationName(c.code), c.word) << c.code;
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(sourceControlActionName(c.code), c.name);
        EXPECT_EQ(!sourceControlOperationIcon(c.code).isNull(), c.icon) << c.code;
    }
    // 0x0f sets all four low bits and neither 0x10 nor 0x20, so both tests must answer false.
    EXPECT_FALSE(isRecursive(0x0f) || isImmediate(0x0f)) << "the operation bits are no flags";
}

// A provider with no batching, no branches and no extra commands: only the required operations.
class PlainProvider : public SourceCodeControlSystemProviderInterface
{
public:
    void init(SourceCodeControlSystemProviderInterfaceHelpers *) override {}
    bool probeRepository(const char *) override { return true; }
    bool setOption(const char *, const char *) override { return false; }
    bool getCredentials(SourceControlCredentials *) override { return false; }
    bool login(SourceControlCredentials *) override { return true; }
    bool logout() override { return true; }
    bool locksSupported() override { return false; }
    bool refresh() override { return true; }
    // Hands back the caller's own pointer, which is valid just as long as the caller's string.
    const char *remoteFileName(const char *path) override { return path; }
    bool status(const char *, SourceControlFileStatus *) override { return true; }
    bool addFile(const char *) override { return true; }
    bool saved(const char *) override { return true; }
    bool update(const char *) override { return true; }
    bool getTo(const char *, const char *, const char *) override { return true; }
    bool revert(const char *) override { return true; }
    bool lock(const char *, const char *) override { return true; }
    bool unlock(const char *) override { return true; }
    bool resolved(const char *) override { return true; }
    bool commit(const char *, const char *) override { return true; }
    bool merged(const char *, const char *) override { return true; }
    bool remove(const char *) override { return true; }
    const char *getRepository(const char *) override { return ""; }
    const char *getRelativeDisplacement(const char *) override { return ""; }
    bool refreshDirectoriesList(const char *) override { return true; }
    // The comma operator stores zero in the count first and then yields true: a successful listing
    // with no entries, which matches the null from getRemoteDirectoryEntry.
    bool iterateRemoteDirectory(const char *, bool, unsigned *count) override { return *count = 0, true; }
    const char *getRemoteDirectoryEntry() override { return nullptr; }
    bool createDirectory(const char *, const char *) override { return true; }
    const char *getLastErrorCommand() override { return ""; }
    const char *getLastError() override { return ""; }
    void preMulti() override {}
    bool postMulti() override { return true; }
};

// PlainProvider overrides none of the extra or branch methods, so the calls reach the interface's
// own versions. That it can be instantiated at all shows these are not pure virtual.
TEST(SourceControlTest, ProviderDefaultsOfferNoBranchOrExtraCommand)
{
    std::unique_ptr<SourceCodeControlSystemProviderInterface> provider(new PlainProvider);
    // The list starts with one entry, so the size checks catch a default that clears the list as
    // well as one that adds to it.
    std::list<const char *> names{"kept"};
    provider->getExtras(names);
    EXPECT_EQ(names.size(), 1u);
    EXPECT_FALSE(provider->executeExtra("Stash"));
    EXPECT_EQ(provider->getBranches(names), nullptr);
    EXPECT_EQ(names.size(), 1u);
    EXPECT_FALSE(provider->createBranch("b"));
    EXPECT_FALSE(provider->deleteBranch("b"));
    EXPECT_FALSE(provider->switchToBranch("b"));
}

// Gives the last part of each setting's name, "AUser" for "Environment/Source Code Control/AUser",
// in the provider's order. The page check is an EXPECT because a fatal ASSERT cannot be used in a
// function that returns a value.
QStringList settingNames(const SourceControlProvider &provider)
{
    QStringList names;
    for (EnvironmentPropertyValue *value : provider.properties) {
        EXPECT_EQ(value->propertyClass()->page(), "Source Control");
        names << value->propertyClass()->name().section('/', -1);
    }
    return names;
}

TEST(SourceCodeControlSystemTest, ProvidersAndTheirSettingsComeFromTheListInFileOrder)
{
    QTemporaryDir root;
    // Opening a file for writing does not create its folder, so "bin" has to exist first.
    QDir().mkpath(root.filePath("bin"));
    QFile file(root.filePath("bin/scproviders.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The list holds the odd cases: a property nested inside another element, which must not
    // become a setting, and a provider whose element is called "anytag" and has no attribute but
    // its name, which must still count.
    file.write("<scproviders><scprovider name='A' dll='a$(HostDLL)' repositoryname='Depot' browse='yes'>"
               "<property name='Environment/Source Code Control/AExecutable' type='FileName' short='Executable'/>"
               "<note><property name='Environment/Source Code Control/Nested' type='String'/></note>"
               "<property name='Environment/Source Code Control/AUser' type='String' short='User' default='ann'/>"
               "</scprovider><anytag name='B'/></scproviders>");
    // Closing flushes the buffered text; until then loadProviders could read an incomplete list.
    file.close();
    // loadProviders takes no path, so the installation has to be in place before it is called.
    Installation installation(root.path());
    RegisteringStore store;
    SourceCodeControlSystem system;
    system.loadProviders();
    // Fatal on purpose, since the next line indexes both providers.
    ASSERT_EQ(system.providerCount(), 2);
    const SourceControlProvider &a = *system.providers()[0], &b = *system.providers()[1];
    EXPECT_EQ(a.name, "A");
    // The macro stays unexpanded in the stored name.
    EXPECT_EQ(a.dll, "a$(HostDLL)");
    EXPECT_EQ(a.repositoryName, "Depot");
    EXPECT_EQ(a.browse, "yes");
    EXPECT_EQ(settingNames(a), QStringList({"AExecutable", "AUser"})) << "an element other than property is passed over";
    EXPECT_EQ(a.properties[1]->value(), "ann");
    // The same pointers in the same order: both settings were registered once, and neither the
    // nested property nor provider B added another.
    EXPECT_EQ(store.registered, a.properties);
    EXPECT_EQ(b.name, "B");
    EXPECT_TRUE(b.dll.isEmpty() && b.browse.isEmpty() && b.properties.isEmpty());

    // Loading again appends; a missing list adds nothing.
    QFile::remove(file.fileName());
    system.loadProviders();
    EXPECT_EQ(system.providerCount(), 2);
}

// Checks the list in the real install directory, so a change to a shipped provider's name,
// library, settings or short texts must be repeated in the tables here.
TEST(SourceCodeControlSystemTest, TheShippedListOffersSubversionGitAndMercurial)
{
    Installation installation(QUENMARK_INSTALL_DIR);
    RegisteringStore store;
    SourceCodeControlSystem system;
    system.loadProviders();
    ASSERT_EQ(system.providerCount(), 3);
    const struct {
        const char *name, *library;
        QStringList settings;
    } expected[] = {
        {"Subversion", "svnbridge$(HostDLL)", {"SVNExecutable", "SVNAuthentication", "SVNShowUpdates", "SVNPreferredUserName"}},
        {"Git", "gitbridge$(HostDLL)", {"GITExecutable", "GITPreferredUserName", "GITPreferredUserEmail"}},
        {"Mercurial", "hgbridge$(HostDLL)", {"HGExecutable", "HGPreferredUserName", "HGPreferredUserEmail"}},
    };
    // Matched to the expected table by index, so both tables must keep the providers in the same
    // order.
    const QStringList shortTexts[] = {{"Executable", "Authentication", "Show Updates", "Preferred User Name"},
                                      {"Executable", "Preferred User Name", "Preferred User E-mail"},
                                      {"Executable", "Preferred User Name", "Preferred User E-mail"}};
    for (int i = 0; i < 3; ++i) {
        const SourceControlProvider &provider = *system.providers()[i];
        EXPECT_EQ(provider.name, expected[i].name);
        EXPECT_EQ(provider.dll, expected[i].library);
        EXPECT_EQ(provider.repositoryName, "Repository");
        EXPECT_TRUE(provider.browse.isEmpty());
        EXPECT_EQ(settingNames(provider), expected[i].settings);
        QStringList shorts;
        for (EnvironmentPropertyValue *value : provider.properties) {
            // "<name> Options" in the file; property classes drop the " Options" of their groups.
            EXPECT_EQ(value->propertyClass()->group(), QLatin1String(expected[i].name));
            EXPECT_FALSE(value->propertyClass()->longDescription().isEmpty());
            shorts << value->propertyClass()->shortDescription();
        }
        EXPECT_EQ(shorts, shortTexts[i]) << expected[i].name;
    }
    // Index 1 is SVNAuthentication, whose default reaches value() through the store.
    EXPECT_EQ(system.providers()[0]->properties[1]->value(), "No");
}

TEST(SourceControlTest, ProgressGoesIntoTheOpenGroupAndTheInterfaceCatchesUpEvery200Steps)
{
    SourceControl &control = SourceControl::instance();
    BuildLogItem *group = control.beginGroup("Performing Commit", 0);
    control.setProgressMaximum(450);
    EXPECT_EQ(group->totalSteps, 450);
    // Lives in this thread, so a call queued to it runs only when events are processed. That makes
    // it a probe for whether setProgress let the interface catch up.
    QObject receiver;
    const struct {
        int step;
        // Multiples of 200 process events: 0, 200 and 400 do, 1, 199 and 401 do not. Placing 400
        // after 401 shows that the step's own value decides, not the distance covered since the
        // last catch-up.
        bool caughtUp;
    } cases[] = {{0, true}, {1, false}, {199, false}, {200, true}, {401, false}, {400, true}};
    for (const auto &[step, caughtUp] : cases) {
        bool ran = false;
        // The lambda refers to a variable local to this pass of the loop. The processEvents at the
        // end of the pass runs a call that is still waiting; left queued, it would write to a dead
        // variable in a later pass.
        QMetaObject::invokeMethod(&receiver, [&ran] { ran = true; }, Qt::QueuedConnection);
        // The providers' host reaches the same progress.
        if (step % 2)
            SourceCodeControlSystem::instance().setProgress(step);
        else
            control.setProgress(step);
        EXPECT_EQ(group->doneSteps, step);
        EXPECT_EQ(ran, caughtUp) << step;
        QCoreApplication::processEvents();
    }
    // The instance is shared across the process, so the group is closed here instead of staying
    // open for later tests.
    control.endGroup(QString());
}

} // namespace
