/*
 * Tests the creation of projects from templates through NewProjectTemplateEntry, with real files
 * in the fixture's folder. Both fixtures write a template, load it and call createProject in
 * SetUp, so each test starts from the result of that first pass. The first fixture looks at what
 * the pass set, offered and collected, and at createFiles. The second runs instantiate and checks
 * files, folders, configurations, the platform hook and late property settings.
 */
#include "ChooseInfoPropertyValue.h"
#include "NewProjectTemplateEntry.h"
#include "ProjectElement.h"
#include "ProjectTemplates.h"
#include "QCheckedFile.h"
#include "PropertyClass.h"
#include "PropertyValue.h"
#include "PropertyValueList.h"
#include "SolutionFixture.h"

#include <QFile>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kCommon = QStringLiteral("Common");

// Each item stands for one case: a property without a value, one with a value that is still
// offered, an unknown property and group, names with and without expansion, a file with a source,
// a folder left to the user, and a choice. The tests below count on these items and their order.
const char *const kTemplate = R"x(<projects><project template_name="WIZ" type="Executable">
  <configuration name="Debug"/>
  <property name="c_optimization"/>
  <property name="c_defines" value="LISTED" choose="yes"/>
  <property name="unknown_here" value="1"/>
  <propertygroup name="no_group"/>
  <folder name="Source Files" filter="c"><file name="$(ProjectName).c"/><file name="$(ProjectName).h" expand="yes"/>
    <file name="copied.c" source="$(TemplateSource)/sample.c" action="open"/></folder>
  <folder name="Picked" path="anywhere" choose="yes"/>
  <choose name="board" default="A">
    <choice name="A"><property name="c_optimization" value="Speed"/></choice>
    <choice name="B"><property name="c_optimization" value="Size" configuration="Debug"/>
      <folder name="NotApplied"/></choice>
  </choose>
</project></projects>)x";

class NewProjectTemplateEntryTest : public SolutionFixture
{
protected:
    // The source file and the TemplateSource macro are in place before createProject runs, because
    // the template refers to both.
    void SetUp() override
    {
        SolutionFixture::SetUp();
        openSolution();
        writeFile(QStringLiteral("source/sample.c"), "int sample;\n");
        macros.setValue(QStringLiteral("TemplateSource"), path(QStringLiteral("source")));
        writeFile(QStringLiteral("wizard.xml"), kTemplate);
        templates = std::make_unique<ProjectTemplates>(&macros, path(QStringLiteral("wizard.xml")));
        entry = std::make_unique<NewProjectTemplateEntry>(QStringLiteral("Executable"), 0u, templates.get(),
                                                          templates->findTemplate(QStringLiteral("WIZ"), 0));
        created = entry->createProject(system.get(), system->solution, QStringLiteral("Wiz"), QStringLiteral("wiz"));
    }
    QString value(const char *name, const QString &configuration = kCommon)
    {
        return system->getElementPropertyValue(created, propertyClass(name), configuration);
    }

    // Declared before entry, which holds a plain pointer to it: members are destroyed in reverse
    // order, so the entry goes first.
    std::unique_ptr<ProjectTemplates> templates;
    std::unique_ptr<NewProjectTemplateEntry> entry;
    ProjectElement *created = nullptr;
};
}

TEST_F(NewProjectTemplateEntryTest, OnePassSetsWhatNeedsNoInputAndCollectsTheRest)
{
    ASSERT_TRUE(created);
    QStringList offered;
    for (PropertyValue *offeredValue : *entry->values)
        offered.append(offeredValue->propertyClass()->name());
    EXPECT_EQ(offered, QStringList({"c_optimization", "c_defines", ""})) << "a choice's class has no name";
    // The folder's pass ends first and reports what was offered so far.
    EXPECT_EQ(helpers.valuesSet, QStringList({"Common:c_optimization", "Common:c_defines", "Common:c_optimization",
                                              "Common:c_defines", "Common:"}));
    EXPECT_EQ(value("c_optimization"), QLatin1String("Speed")) << "the default choice applies at once";
    EXPECT_EQ(value("c_defines"), QLatin1String("LISTED"));
    // unknown_here has a value but no property class, so it is kept for later instead of being
    // offered.
    ASSERT_EQ(entry->unresolvedProperties.size(), 1);
    EXPECT_STREQ(entry->unresolvedProperties.first()->attribute("name"), "unknown_here");
    EXPECT_EQ(entry->configurationItems.size(), 1);
    EXPECT_FALSE(StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Wizard")));
    EXPECT_TRUE(helpers.warnings.first().startsWith(
        QLatin1String("Creating Project From Template - propertygroup no_group not found")));
    EXPECT_EQ(helpers.groupFlags.value(0), 0x402800) << "its own build-log group, opened and closed at once";

    ASSERT_EQ(entry->files.size(), 4);
    // The first name has no expand attribute and keeps its macro, while expand="yes" has already
    // turned "$(ProjectName).h" into "Wiz.h".
    EXPECT_EQ(entry->files[0].name, QLatin1String("$(ProjectName).c"));
    EXPECT_EQ(entry->files[1].name, QLatin1String("Wiz.h"));
    EXPECT_EQ(entry->files[2].kind, 0);
    // Comes from action="open" on copied.c.
    EXPECT_TRUE(entry->files[2].open);
    EXPECT_EQ(entry->files[3].kind, 2);
    // Only Source Files is created in this pass. Picked carries "choose" and stays out of the
    // project.
    EXPECT_EQ(entry->createdFolders.size(), 1);
    EXPECT_FALSE(system->findFolder(created, QStringLiteral("Picked")));
}

TEST_F(NewProjectTemplateEntryTest, ChoosingAppliesOnlyTheChoicesProperties)
{
    // Values are offered in template order, and the choose element is the template's last item, so
    // its value is the last one.
    auto *choice = dynamic_cast<ChooseInfoPropertyValue *>(entry->values->last());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->propertyValue(), QLatin1String("A"));
    EXPECT_EQ(choice->propertyClass()->enumeration(), QStringList({"A", "B"}));
    EXPECT_EQ(choice->propertyClass()->group(), QLatin1String("Choose"));
    EXPECT_EQ(choice->propertyClass()->shortDescription(), QLatin1String("board"));
    EXPECT_EQ(choice->clone(), nullptr) << "a copy would apply the choice again";
    // Setting the value applies the option at once. Its property names Debug, so Size lands there,
    // but the option's folder is not created.
    choice->setPropertyValue(QStringLiteral("B"));
    EXPECT_EQ(value("c_optimization", QStringLiteral("Debug")), QLatin1String("Size"));
    EXPECT_FALSE(system->findFolder(created, QStringLiteral("NotApplied")));
    // A text that matches no option is kept as the value but applies nothing, and it does not undo
    // what was applied before.
    choice->setPropertyValue(QStringLiteral("none of them"));
    EXPECT_EQ(choice->propertyValue(), QLatin1String("none of them"));
    EXPECT_EQ(value("c_optimization"), QLatin1String("Speed")) << "what the default choice set stays";
}

TEST_F(NewProjectTemplateEntryTest, FinishingWritesTheFilesInsideTheProjectFolder)
{
    // Written before createFiles, to show that a file already in the project folder keeps its
    // content.
    writeFile(QStringLiteral("wiz/Wiz.h"), "kept\n");
    QStringList errors;
    EXPECT_TRUE(entry->createFiles(system.get(), errors)) << errors.join(QLatin1Char('\n')).toStdString();
    QFile copied(path(QStringLiteral("wiz/copied.c")));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("int sample;\n"));
    QFile kept(path(QStringLiteral("wiz/Wiz.h")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept\n"));
    // The macro that was still in the name is resolved by the time the file is written:
    // "$(ProjectName).c" becomes "Wiz.c".
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("wiz/Wiz.c"))));
    EXPECT_TRUE(StandardProjectSystem::findFileByName(created, QStringLiteral("copied.c")));

    // The second run mixes two bad entries with a good one: a name that leads out of the project
    // folder and a source that does not exist. Two errors are expected, and new.h must still be
    // written, so one failure does not stop the rest.
    entry->files[0].name = QStringLiteral("../outside.c");
    entry->files[1].name = QStringLiteral("new.h");
    entry->files[2].source = path(QStringLiteral("source/missing.c"));
    entry->files[2].name = QStringLiteral("other.c");
    errors.clear();
    EXPECT_FALSE(entry->createFiles(system.get(), errors));
    EXPECT_EQ(errors.size(), 2);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("outside.c"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("wiz/new.h"))));
}

TEST_F(NewProjectTemplateEntryTest, AFailedWriteIsReported)
{
    // The child process is there because giving up root cannot be taken back; the test process
    // itself keeps its rights.
    const pid_t child = fork();
    if (child == 0) {
        // Root writes anywhere; the failure needs an ordinary user.
        if (getuid() == 0 && setuid(65534) != 0)
            _exit(2);
        // The child reports through its exit code: 0 when the failure was reported as expected, 1
        // when it was not, and 2 when root could not be given up. _exit skips the fixture's
        // teardown and the test framework's own exit work, which belong to the parent.
        QStringList errors;
        entry->files = {{QStringLiteral("locked/new.c"), nullptr, created, QString(), false, 1, true}};
        const bool written = entry->createFiles(system.get(), errors);
        _exit(!written && errors.size() == 1 && errors.first().startsWith(QLatin1String("cannot write file")) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code below has a meaning only for a child that exited by itself and was not ended
    // by a signal.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace {
// Covers the cases of instantiate: a configuration that inherits, one that does not and one to be
// left out; files copied from a source, written from CDATA, empty, unreadable or outside the
// project; folders with and without files; and a choice whose default is B. FromB also sets a
// property in Dropped, so that configuration turns up below the project as well.
const char *const kMadeTemplate = R"x(<projects><project template_name="MADE" type="Executable">
  <configuration name="Custom" inherited_configurations="Debug;;Release"/>
  <configuration name="Unknown"/>
  <configuration name="Dropped"/>
  <folder name="Source Files" filter="c">
    <file name="main.c" source="$(TemplateSource)/sample.c" action="open"/>
    <file name="notes.txt"><![CDATA[hello
]]></file>
    <file name="missing.c" source="$(TemplateSource)/missing.c"/>
    <file name="../escape.c" source="$(TemplateSource)/sample.c"/>
  </folder>
  <folder name="Headers"><folder name="Inner"/></folder>
  <folder name="Nested"><folder name="Deep"><file name="deep.h" source="EMPTY"/></folder></folder>
  <choose name="board" default="B">
    <choice name="A"><folder name="FromA"><file name="a.c"/></folder></choice>
    <choice name="B"><folder name="FromB"><file name="b.c"/>
      <property name="c_optimization" configuration="Dropped" value="Size"/></folder></choice>
  </choose>
</project></projects>)x";

// A platform system with its own post-creation step, to see what the project holds by then.
class CreationHookedSystem : public StandardProjectSystem
{
public:
    using StandardProjectSystem::StandardProjectSystem;
    void projectCreatedFromTemplate(ProjectElement *solution) override
    {
        solutions.append(solution);
        // Tests that set no callback leave it empty, and calling an empty std::function throws.
        if (seen)
            seen();
    }

    QList<ProjectElement *> solutions;
    std::function<void()> seen;
};

class ProjectFromTemplateTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        // The cast holds because makeSystem below returns this type. It has to follow the base
        // SetUp, which provides the system.
        hooked = static_cast<CreationHookedSystem *>(system.get());
        openSolution();
        writeFile(QStringLiteral("source/sample.c"), "int sample;\n");
        macros.setValue(QStringLiteral("TemplateSource"), path(QStringLiteral("source")));
        writeFile(QStringLiteral("made.xml"), kMadeTemplate);
        templates = std::make_unique<ProjectTemplates>(&macros, path(QStringLiteral("made.xml")));
        entry = std::make_unique<NewProjectTemplateEntry>(QStringLiteral("Executable"), 0u, templates.get(),
                                                          templates->findTemplate(QStringLiteral("MADE"), 0));
        created = entry->createProject(system.get(), system->solution, QStringLiteral("Made"), QStringLiteral("made"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use created
        // without a check of their own.
        ASSERT_TRUE(created);
    }
    QByteArray contents(const char *name)
    {
        QFile file(path(QString::fromLatin1(name)));
        // The marker tells a file that cannot be opened from an empty one, which deep.h is
        // expected to be.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Replaces the fixture's usual system with the one that records the post-creation step.
    std::unique_ptr<StandardProjectSystem> makeSystem() override
    {
        return std::make_unique<CreationHookedSystem>(&macros, QString(), QStringList(), false, QString(), &helpers,
                                                      QStringLiteral("/opt/quenmark"));
    }
    // Finds the value of the template's choose element among the offered ones; null when there is
    // none.
    ChooseInfoPropertyValue *choice() const
    {
        for (PropertyValue *value : *entry->values)
            if (auto *chosen = dynamic_cast<ChooseInfoPropertyValue *>(value))
                return chosen;
        return nullptr;
    }

    CreationHookedSystem *hooked = nullptr;
    // As in the first fixture, this has to outlive entry and is therefore declared before it.
    std::unique_ptr<ProjectTemplates> templates;
    std::unique_ptr<NewProjectTemplateEntry> entry;
    ProjectElement *created = nullptr;
};
} // namespace

TEST_F(ProjectFromTemplateTest, FilesLandInsideTheProjectFolderAndElementsInTheSolution)
{
    ASSERT_EQ(entry->configurations.size(), 3);
    // Gives the project a Dropped configuration of its own, so that there is something to remove.
    system->createElement(created, QStringLiteral("Dropped"), 4);
    // Index 2 is the third configuration element of the template, Dropped. Clearing the flag does
    // what unchecking it does for a user.
    entry->configurations[2].included = false;
    entry->instantiate(system.get(), system->solution, created);

    EXPECT_EQ(contents("made/main.c"), QByteArray("int sample;\n"));
    EXPECT_EQ(contents("made/notes.txt"), QByteArray("hello\n"));
    // source="EMPTY" creates a file without content.
    EXPECT_EQ(contents("made/deep.h"), QByteArray());
    EXPECT_FALSE(QFile::exists(path("made/missing.c"))) << "an unreadable source leaves the file uncreated";
    // The file is missing on disk, but its element stays in the project.
    EXPECT_TRUE(StandardProjectSystem::findFileByName(created, QStringLiteral("missing.c")));
    EXPECT_FALSE(QFile::exists(path("escape.c")));
    // Exactly one warning may mention the file, and it has to give the reason.
    EXPECT_TRUE(helpers.warnings.filter("escape.c").size() == 1 &&
                helpers.warnings.filter("escape.c").first().contains("outside the project folder"))
        << helpers.warnings.join('\n').toStdString();
    // main.c is the only file with action="open", and it is listed by its full path.
    EXPECT_EQ(entry->filesToOpen, QStringList({path("made/main.c")}));

    // The chosen option only; template folders without files go, one with a file deeper down stays.
    EXPECT_TRUE(system->findFolder(created, QStringLiteral("FromB")));
    EXPECT_FALSE(system->findFolder(created, QStringLiteral("FromA")));
    // Headers holds only the folder Inner, which has no file either. Nested stays because of
    // deep.h two levels down.
    EXPECT_FALSE(system->findFolder(created, QStringLiteral("Headers")));
    EXPECT_TRUE(system->findFolder(created, QStringLiteral("Nested")));

    ProjectElement *custom = StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Custom"));
    ASSERT_TRUE(custom);
    // The attribute keeps the template's text, including the empty part between the two
    // semicolons.
    EXPECT_EQ(custom->attribute(QStringLiteral("inherited_configurations")), QLatin1String("Debug;;Release"));
    // Unknown names no inherited configurations, and none is created for it in the solution.
    EXPECT_FALSE(StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Unknown")));
    EXPECT_FALSE(StandardProjectSystem::configurationElement(created, QStringLiteral("Dropped")));
    EXPECT_FALSE(StandardProjectSystem::configurationElement(system->findFolder(created, QStringLiteral("FromB")),
                                                             QStringLiteral("Dropped")))
        << "an unchecked configuration goes even where the chosen option put it";
}

namespace {
// Keeps every existing file.
class RefusingPrompt : public QTx::CheckedFilePrompt
{
public:
    // The prompt is registered for the lifetime of the object. The destructor clears it even when
    // a test returns early, so no pointer to a destroyed prompt stays behind.
    RefusingPrompt() { QTx::QCheckedFile::setPrompt(this); }
    ~RefusingPrompt() override { QTx::QCheckedFile::setPrompt(nullptr); }
    bool confirmReplace(const QString &) override { return false; }
    bool confirmCreateDirectory(const QString &) override { return true; }
    void reportDirectoryNotCreated(const QString &) override {}
};
} // namespace

TEST_F(ProjectFromTemplateTest, AFileTheUserKeptStillOpens)
{
    // The file has to exist before instantiate, or there would be nothing to ask the prompt about.
    writeFile(QStringLiteral("made/main.c"), "kept\n");
    RefusingPrompt keep;
    entry->instantiate(system.get(), system->solution, created);
    EXPECT_EQ(contents("made/main.c"), QByteArray("kept\n"));
    // Refusing the replacement keeps the old content but does not take the file off the list to
    // open.
    EXPECT_EQ(entry->filesToOpen, QStringList({path("made/main.c")}));
}

TEST_F(ProjectFromTemplateTest, AChoiceNamingNoOptionAppliesNothing)
{
    ASSERT_TRUE(choice());
    // "C" is neither A nor B. The default B must not step in for it, so both folders have to be
    // absent.
    choice()->setPropertyValue(QStringLiteral("C"));
    entry->instantiate(system.get(), system->solution, created);
    EXPECT_FALSE(system->findFolder(created, QStringLiteral("FromA")));
    EXPECT_FALSE(system->findFolder(created, QStringLiteral("FromB")));
    EXPECT_FALSE(StandardProjectSystem::findFileByName(created, QStringLiteral("b.c")));
}

TEST_F(ProjectFromTemplateTest, ThePlatformsPostCreationStepSeesTheFilledProjectBeforeItsSettings)
{
    // c_defines is not part of this template, so a value of LATE can only come from these
    // settings.
    entry->propertySettings = {{{"name", "c_defines"}, {"value", "LATE"}}};
    bool headersGone = false, settingPending = false;
    // Runs inside instantiate and records the state at that moment. Headers must already be
    // removed while c_defines is still empty, which puts the hook after the clean-up of empty
    // folders and before the property settings.
    hooked->seen = [&] {
        headersGone = !system->findFolder(created, QStringLiteral("Headers"));
        settingPending = system->getElementPropertyValue(created, propertyClass("c_defines"), kCommon).isEmpty();
    };
    entry->instantiate(system.get(), system->solution, created);
    // The list has one entry, so the hook ran once, and it was given the solution and not the
    // project.
    EXPECT_EQ(hooked->solutions, QList<ProjectElement *>{system->solution});
    EXPECT_TRUE(headersGone);
    EXPECT_TRUE(settingPending);
    EXPECT_EQ(system->getElementPropertyValue(created, propertyClass("c_defines"), kCommon), QLatin1String("LATE"));
}

TEST_F(ProjectFromTemplateTest, PropertySettingsAreSetExpandedOrReported)
{
    // The first setting shows that "YES" counts in capitals and gives "Made_X". The second has no
    // expand, so the macro stays as text, and it goes to Debug instead of Common. The third names
    // no known property and must lead to one warning.
    entry->propertySettings = {
        {{"name", "c_defines"}, {"value", "$(ProjectName)_X"}, {"expand", "YES"}},
        {{"name", "c_optimization"}, {"value", "$(ProjectName)"}, {"configuration", "Debug"}},
        {{"name", "no_such_property"}, {"value", "1"}},
    };
    entry->instantiate(system.get(), system->solution, created);
    EXPECT_EQ(system->getElementPropertyValue(created, propertyClass("c_defines"), kCommon), QLatin1String("Made_X"));
    EXPECT_EQ(system->getElementPropertyValue(created, propertyClass("c_optimization"), QStringLiteral("Debug")),
              QLatin1String("$(ProjectName)"));
    EXPECT_EQ(helpers.warnings.filter("Creating Project From Template - property no_such_property not found").size(), 1);
    // The list has a single entry, so only the unknown property opened a group.
    EXPECT_EQ(helpers.groupFlags, QList<int>({0x402800})) << "a build-log group of its own kind, not a warning";
}
