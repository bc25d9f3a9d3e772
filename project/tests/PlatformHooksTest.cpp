/*
 * Checks when StandardProjectSystem calls its overridable hooks and where their answers land in
 * the language options and the build outputs. HookedSystem returns easily recognised values, and
 * SetUp puts it in place of the fixture's system before loading the demo solution. The test then
 * finds each answer by its position in the resulting list.
 */
#include "ProjectElement.h"
#include "SolutionFixture.h"

#include <QFile>

namespace {
// A platform system that answers every hook, to see where the standard system asks them.
class HookedSystem : public StandardProjectSystem
{
public:
    using StandardProjectSystem::StandardProjectSystem;
    void solutionLoaded(ProjectElement *root) override { loaded.append(root); }
    QString platformOutputFile(ProjectElement *, const QString &, bool absolute) override
    {
        // The relative form gets an empty answer, so the path appears in the outputs only if the
        // absolute form was asked for.
        return absolute ? platformFile : QString();
    }
    QStringList languageServiceOptions(ProjectElement *, const QString &) override { return {"-mhook"}; }
    // The standard system names no outputs; a toolchain does.
    QString outputFileNameOf(ProjectElement *, const QString &, bool) override { return platformFile + ".elf"; }
    void additionalOutputFiles(ProjectElement *, const QString &, int action, const QString &output,
                               QStringList &files) override
    {
        // The action number becomes the suffix, so the expected lists show which action was asked:
        // .7 for the project, .2 for a single source file.
        files.append(output + QLatin1Char('.') + QString::number(action));
    }
    // What a clean deletes is asked apart: the outputs never list it.
    void cleanFiles(ProjectElement *, const QString &, int, const QString &output, QStringList &files) override
    {
        files.append(output + QStringLiteral(".clean"));
    }

    QList<ProjectElement *> loaded;
    QString platformFile;
};

class PlatformHooksTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        // This replaces the system that the base SetUp made, together with the classes added to
        // it, so it must happen before the solution is opened.
        system = std::make_unique<HookedSystem>(&macros, QString(), QStringList(), false, QString(), &helpers,
                                                QStringLiteral("/opt/quenmark"));
        // Plain view of the object that system owns, valid until system is replaced.
        hooked = static_cast<HookedSystem *>(system.get());
        openSolution();
    }
    HookedSystem *hooked = nullptr;
};
}

TEST_F(PlatformHooksTest, TheStandardSystemAsksItsHooks)
{
    EXPECT_EQ(hooked->loaded, QList<ProjectElement *>{system->solution});

    ProjectElement *main = system->findFileByName(project(QStringLiteral("App")), QStringLiteral("src/main.c"));
    ASSERT_TRUE(main);
    system->setElementPropertyValue(main, propertyClass("code_completion_options"), QStringLiteral("Common"),
                                    QStringLiteral("-DLAST"));
    // The hook's options come after the language choice and before the user's own, so the user's
    // words are last on the line. The value set in Common also reaches Debug.
    EXPECT_EQ(system->languageOptions(main, QStringLiteral("Debug")), (QStringList{"-x", "c", "-mhook", "-DLAST"}));

    ProjectElement *app = project(QStringLiteral("App"));
    hooked->platformFile = path(QStringLiteral("app.hex"));
    QStringList outputs;
    system->buildOutputs(app, QStringLiteral("Debug"), outputs);
    const QString elf = hooked->platformFile + ".elf";
    EXPECT_EQ(outputs, (QStringList{elf, elf + ".7"})) << "only a platform file that exists";
    // An empty file is enough, as only its existence counts.
    writeFile(QStringLiteral("app.hex"), "");
    outputs.clear();
    system->buildOutputs(app, QStringLiteral("Debug"), outputs);
    EXPECT_EQ(outputs, (QStringList{elf, hooked->platformFile, elf + ".7"}));
    // A compile's side files are its outputs too.
    outputs.clear();
    system->buildOutputs(main, QStringLiteral("Debug"), outputs);
    // The platform file exists by now but is not listed, because it belongs to the project's
    // outputs and not to those of a compile.
    EXPECT_EQ(outputs, (QStringList{elf, elf + ".2"}));
}
