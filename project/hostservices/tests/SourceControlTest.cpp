#include "SourceControl.h"

#include "EnvironmentPropertyValue.h"
#include "EnvironmentValueStore.h"
#include "PropertyClass.h"
#include "StringProvider.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// The shipped message entries of the nine settings: "No;Yes" on the "Source Control" page.
class SourceControlMessages : public StringProvider
{
public:
    // Installs itself for its lifetime and leaves no provider behind, so two of these must not
    // overlap.
    SourceControlMessages() { setGlobal(this); }
    ~SourceControlMessages() override { setGlobal(nullptr); }
    QString string(const QString &key) const override
    {
        if (!key.startsWith("Environment/Source Code Control/Immediate "))
            return QString();
        static const QMap<QString, QString> tags = {
            {".page", "Source Control"}, {".group", "Immediate"}, {".enumerates", "No;Yes"}, {".default", "No"}};
        // The tag is the part from the last dot on: a key ending in "Immediate Commit.page" looks
        // up ".page" and gives "Source Control". An unlisted tag gives a null string.
        return tags.value(key.mid(key.lastIndexOf('.')));
    }
};

class RegisteringStore : public EnvironmentValueStore
{
public:
    RegisteringStore() { setCurrent(this); }
    ~RegisteringStore() override { setCurrent(nullptr); }
    // Behaves as if nothing had been saved, so a setting starts with the "No" of its message
    // entry.
    QString loadValue(const EnvironmentPropertyValue *value) override { return value->propertyClass()->defaultValue(); }
    void storeValue(EnvironmentPropertyValue *, const QString &) override {}
    void removeValue(EnvironmentPropertyValue *) override {}
    // The list keeps registration order, which lets a test check both how many settings were made
    // and in which sequence.
    void registerValue(EnvironmentPropertyValue *value) override { registered.append(value); }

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
    EXPECT_EQ(sourceControl.immediateSetting(SourceControl::Commit | SourceControl::ImmediateFlag), commit);
    EXPECT_EQ(sourceControl.immediateSetting(SourceControl::Commit | SourceControl::RecursiveFlag), commit);
    // Three requests with different flags have led to one registration.
    EXPECT_EQ(store.registered.size(), 1);
    EXPECT_EQ(commit->value(), "No");
    EXPECT_EQ(commit->propertyClass()->enumeration(), QStringList({"No", "Yes"}));
    // Get is 8, so 9 is the first code past the last operation.
    EXPECT_EQ(sourceControl.immediateSetting(9), nullptr);
}

TEST(SourceControlTest, StartUpMakesAllNineOnTheirPage)
{
    SourceControlMessages messages;
    RegisteringStore store;
    SourceControl sourceControl;
    EnvironmentPropertyValue *last = sourceControl.createImmediateSettings();
    EXPECT_EQ(last, sourceControl.immediateSetting(SourceControl::Get));
    QStringList names;
    for (EnvironmentPropertyValue *value : store.registered) {
        EXPECT_EQ(value->propertyClass()->page(), "Source Control");
        // The last space-separated word of the name is the operation, as in "Immediate Commit".
        names.append(value->propertyClass()->name().section(' ', -1));
    }
    EXPECT_EQ(names, QStringList({"Commit", "Update", "Revert", "Lock", "Unlock", "Add", "Remove", "Resolved", "Get"}));
}

TEST(SourceControlTest, ActionNames)
{
    EXPECT_EQ(SourceControl::actionName(SourceControl::Resolved), "SourceControlResolved");
    // Immediate comes before Recursive in the name although its bit is the higher one.
    EXPECT_EQ(SourceControl::actionName(SourceControl::Update | SourceControl::ImmediateFlag | SourceControl::RecursiveFlag),
              "SourceControlUpdateImmediateRecursive");
}

} // namespace
