/*
 * Runs a project system against XML option files and checks what loading, switching and dropping
 * them does to the registered property classes. A test stores a file name on a project with use()
 * and then calls select(), which makes that project's file the current option set; the checks then
 * look at the registry, at the set's lists per tool and at the system's numbered property sets.
 * Both helpers need the solution that the fixture opens in SetUp(). Two tests load installed files
 * directly instead, and one of those hands the options to a real compiler.
 */
#include "GenericProjectOptions.h"
#include "GenericPropertyClass.h"
#include "ProjectElement.h"
#include "ProjectTemplates.h"
#include "PropertyClass.h"
#include "PropertyType.h"
#include "SolutionFixture.h"

#include <QProcess>

namespace {
// Values are stored per project and configuration, so use(), select() and the checks that read a
// value back have to pass the same name.
const QString kCommon = QStringLiteral("Common");

// Each element is a case of its own. gcc_wall names two tools, link_gc has choices but no type,
// orphan names an empty tool, and c_only mixes a real tool with an empty and an unknown one. The
// properties without a tool attribute give new defaults to options that exist already, and the
// group does so through its chosen entry. The first test counts the definitions and overrides that
// come out, so an element added here can change those numbers.
const char *const kWarnings = R"(<!DOCTYPE Generic_Project_Options>
<options>
  <property tool="assembler;compiler" name="gcc_wall" type="Enumeration" short="All Warnings" default="Yes">
    <enum value="Enable" value2="Yes" option="-Wall"/><enum value="Disable" option=""/>
  </property>
  <property tool="linker" name="link_gc" values="a;b" option="--gc"/>
  <property tool="" name="orphan" short="Orphan"/>
  <property tool="c_compiler;;bogus" name="c_only" option2="-std=" values="c99;c11"/>
  <property name="c_optimization" default="Level 3"/>
  <property name="not_registered_yet" default="1"/>
  <group name="board" default="B"><groupEntry name="A"/><groupEntry name="B">
    <property name="c_defines" value="BOARD_B"/></groupEntry></group>
  <other name="ignored"/>
</options>)";

class GenericOptionsTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below already use the system and write a
        // file.
        SolutionFixture::SetUp();
        // The class has an empty default, so a project without a value of its own names no option
        // file. Tests rely on that when they select Lib to get back to a state without options.
        fileClass = system->addOwnedClass(new PropertyClass(QStringLiteral("build_generic_options_file_name"),
                                                            PropertyType::ProjFileName, QString(), QString(),
                                                            QString(), QString(), QString(), 0));
        warnings = writeFile(QStringLiteral("warnings.xml"), kWarnings);
        openSolution();
    }
    // Only stores the name. The tests call select() afterwards to make the current option set
    // follow, and may store names on several projects before selecting any.
    void use(const char *projectName, const QString &file)
    {
        system->setElementPropertyValue(project(QString::fromLatin1(projectName)), fileClass, kCommon, file);
    }
    void select(const char *projectName)
    {
        system->selectGenericOptions(project(QString::fromLatin1(projectName)), kCommon);
    }

    // Handed to the system through addOwnedClass(), so the fixture must not delete it.
    PropertyClass *fileClass = nullptr;
    QString warnings;
};
}

// Follows the elements of kWarnings into the places they end up: the registry, the lists per tool,
// the property sets and the defaults of options that were registered before.
TEST_F(GenericOptionsTest, ActiveFileRegistersItsOptionsForTheirTools)
{
    use("App", warnings);
    select("App");
    ASSERT_TRUE(system->currentOptionSet);
    GenericProjectOptions &options = *system->currentOptionSet;
    PropertyClass *wall = system->findPropertyClass(QStringLiteral("gcc_wall"));
    ASSERT_TRUE(wall);
    // The compiler's page ("C/C++", shown as "Code") is set after the assembler's.
    EXPECT_EQ(wall->page(), QLatin1String("Code"));
    // The tool attribute is split at the semicolon, and both lists hold the same class object, not
    // one copy for each tool.
    EXPECT_EQ(options.tools[GenericProjectOptions::Assembler], std::vector<PropertyClass *>({wall}));
    EXPECT_EQ(options.tools[GenericProjectOptions::Compiler], std::vector<PropertyClass *>({wall}));
    // An assembler and compiler option goes into sets 2, 3 and 4. Set 7 stays without it, and
    // receives link_gc, the linker option, further down.
    for (int action : {2, 3, 4})
        EXPECT_TRUE(system->propertySet[action].count(wall)) << action;
    EXPECT_FALSE(system->propertySet[7].count(wall));
    // The registry hands out the base type, while optionText() belongs to the derived class, so
    // the cast also proves which kind of class the file produced.
    auto *generic = dynamic_cast<GenericPropertyClass *>(wall);
    ASSERT_TRUE(generic);
    // The enum entry has two spellings, value "Enable" and value2 "Yes". Either one must lead to
    // the same switch, -Wall.
    EXPECT_EQ(generic->optionText(QStringLiteral("Yes")), QLatin1String("-Wall"));
    EXPECT_EQ(generic->optionText(QStringLiteral("Enable")), QLatin1String("-Wall"));

    EXPECT_EQ(system->findGenericOption(QStringLiteral("link_gc"))->page(), QLatin1String("Code"));
    EXPECT_TRUE(system->propertySet[7].count(system->findGenericOption(QStringLiteral("link_gc"))));
    // The values "c99;c11" come out with "None" in front, which gives the user a way to choose no
    // switch. The empty and unknown names in its tool list do not stop c_compiler from being used.
    EXPECT_EQ(system->findGenericOption(QStringLiteral("c_only"))->enumeration(), QStringList({"None", "c99", "c11"}));
    // With an empty tool attribute the option belongs to no tool and is not registered under its
    // name.
    EXPECT_FALSE(system->findPropertyClass(QStringLiteral("orphan")));
    EXPECT_EQ(options.allDefinitions.size(), 5u);
    // The group itself becomes a property class, named after the group and not after its entries A
    // and B.
    EXPECT_TRUE(system->findPropertyClass(QStringLiteral("board")));
    // This option comes from the system's own schema with the default "Level 1". The file changes
    // the default of the existing class and declares no second one.
    EXPECT_EQ(propertyClass("c_optimization")->defaultValue(), QLatin1String("Level 3"));
    // The group's default is "B", so the property inside entry B supplies the default of
    // c_defines.
    EXPECT_EQ(propertyClass("c_defines")->defaultValue(), QLatin1String("BOARD_B"));
    EXPECT_EQ(options.overrides.size(), 2u);
}

// Switching has to take the previous file's classes out of the registry and undo its changed
// defaults, while the loaded sets themselves are kept for the next switch.
TEST_F(GenericOptionsTest, SwitchingFilesKeepsEachLoadedOnceAndRestoresDefaults)
{
    const QString build = writeFile(QStringLiteral("build.xml"),
                                    "<options><property tool=\"compiler\" name=\"opt_level\"/></options>");
    use("App", warnings);
    use("Lib", build);
    // The second round selects files that are both loaded by then, so it covers coming back to a
    // kept set as well as loading a new one.
    for (int round = 0; round < 2; ++round) {
        select("App");
        EXPECT_TRUE(system->findPropertyClass(QStringLiteral("gcc_wall")));
        EXPECT_FALSE(system->findPropertyClass(QStringLiteral("opt_level")));
        select("Lib");
        EXPECT_FALSE(system->findPropertyClass(QStringLiteral("gcc_wall")));
        EXPECT_TRUE(system->findPropertyClass(QStringLiteral("opt_level")));
        // App's file had raised this default to "Level 3". Selecting Lib must bring back the
        // schema's value, although Lib's file never mentions the option.
        EXPECT_EQ(propertyClass("c_optimization")->defaultValue(), QLatin1String("Level 1"));
    }
    // Four selections of two files leave two sets, so a return to App or Lib reused what was
    // loaded the first time.
    EXPECT_EQ(system->optionSets.size(), 2u);
    // An empty name is a valid choice that means no options: the current set becomes null, unlike
    // a file that cannot be loaded, which leaves the previous set in place.
    use("App", QString());
    select("App");
    EXPECT_FALSE(system->currentOptionSet);
}

TEST_F(GenericOptionsTest, AFileThatDoesNotLoadKeepsThePreviousOneAndIsTriedAgain)
{
    use("App", warnings);
    select("App");
    // Nothing has been written under this name yet, so the first selection of Lib finds no file to
    // load.
    const QString later = path(QStringLiteral("later.xml"));
    use("Lib", later);
    select("Lib");
    EXPECT_EQ(system->currentOptionSet->fileName, warnings);
    // Without a final newline the last element still counts.
    writeFile(QStringLiteral("later.xml"), "<options>\n<property tool=\"linker\" name=\"last_line\"/></options>");
    // The project and the name are the same as before and only the file is new. The failed attempt
    // must therefore not be remembered as the result for that name.
    select("Lib");
    EXPECT_EQ(system->currentOptionSet->fileName, later);
    EXPECT_TRUE(system->findPropertyClass(QStringLiteral("last_line")));
}

TEST_F(GenericOptionsTest, TheDefaultFileIsExpandedOnceAndAnEmptyRootGivesNoOptions)
{
    macros.setValue(QStringLiteral("OptionsDir"), directory.path());
    writeFile(QStringLiteral("empty.xml"), "<options/>");
    // App and Lib have no value of their own here, so both take this default, macro included.
    fileClass->setDefaultValue(QStringLiteral("$(OptionsDir)/empty.xml"));
    select("App");
    ASSERT_TRUE(system->currentOptionSet);
    EXPECT_EQ(system->currentOptionSet->fileName, path(QStringLiteral("empty.xml")));
    // A root without children still counts as loaded: the set exists and is merely empty.
    EXPECT_TRUE(system->currentOptionSet->allDefinitions.empty());
    // After the first selection the macro points elsewhere, yet Lib must still get the file under
    // the old directory, because the default was expanded once and is not expanded again.
    macros.setValue(QStringLiteral("OptionsDir"), QStringLiteral("/elsewhere"));
    select("Lib");
    EXPECT_EQ(system->currentOptionSet->fileName, path(QStringLiteral("empty.xml")));
}

// A template may set a value for a group that only the project's option file defines, but it must
// not replace a value the project already has.
TEST_F(GenericOptionsTest, TemplatePropertyGroupsUseTheActiveFilesGroups)
{
    // No select() follows, yet board has to be registered by the time its value is read below.
    use("App", warnings);
    ProjectElement *app = project(QStringLiteral("App"));
    // The second group name matches nothing in kWarnings, and applying the template has to pass
    // over it without disturbing the first.
    writeFile(QStringLiteral("groups.xml"), R"(<projects><project template_name="G">
        <propertygroup name="board" value="A"/><propertygroup name="no_such_group" value="A"/></project></projects>)");
    ProjectTemplates templates(&macros, path(QStringLiteral("groups.xml")));
    templates.applyTemplate(system.get(), system->solution, app, templates.findTemplate(QStringLiteral("G"), 0), {},
                            {}, nullptr);
    EXPECT_EQ(system->getElementPropertyValue(app, system->findPropertyClass(QStringLiteral("board")), kCommon),
              QLatin1String("A"));
    // Stands for a choice made after the template was applied. The second application would put
    // "A" back if it overwrote existing values, so "B" must survive.
    system->setElementPropertyValue(app, system->findPropertyClass(QStringLiteral("board")), kCommon,
                                    QStringLiteral("B"));
    templates.applyTemplate(system.get(), system->solution, app, templates.findTemplate(QStringLiteral("G"), 0), {},
                            {}, nullptr);
    EXPECT_EQ(system->getElementPropertyValue(app, system->findPropertyClass(QStringLiteral("board")), kCommon),
              QLatin1String("B"));
}

TEST_F(GenericOptionsTest, AnOptionThatTakesARegisteredNameIsReportedAndGivesItBack)
{
    // Kept from before the clash, so that the checks compare objects and not just names.
    PropertyClass *schemaClass = propertyClass("c_optimization");
    use("App", writeFile(QStringLiteral("clash.xml"),
                         "<options><property tool=\"compiler\" name=\"c_optimization\"/></options>"));
    select("App");
    EXPECT_NE(propertyClass("c_optimization"), schemaClass);
    EXPECT_TRUE(helpers.warnings.contains(QLatin1String("PropertyClass Multiple Definition: c_optimization")));
    // Lib names no file, so this drops the clashing set. The name must then lead to the very class
    // that held it before.
    select("Lib");
    EXPECT_EQ(propertyClass("c_optimization"), schemaClass);
}

TEST_F(GenericOptionsTest, TheInstalledWarningOptionsFeedTheirCompilers)
{
    const QString installed = QStringLiteral(QUENMARK_INSTALL_DIR "/bin/gcc_warning_options.xml");
    // Loads the file without making it current, so the lists are read from the returned object,
    // which this test owns.
    std::unique_ptr<GenericProjectOptions> options = GenericProjectOptions::load(installed, &macros, system.get());
    ASSERT_TRUE(options);
    // Searches one tool's list by name. The marker "<missing>" keeps an absent option apart from
    // one whose text is empty, which is the correct answer for the value "None" below.
    auto optionOf = [&](int tool, const char *name, const char *value) {
        for (PropertyClass *propertyClass : options->tools[tool])
            if (propertyClass->name() == QLatin1String(name))
                return dynamic_cast<GenericPropertyClass *>(propertyClass)->optionText(QLatin1String(value));
        return QStringLiteral("<missing>");
    };
    EXPECT_EQ(optionOf(GenericProjectOptions::Compiler, "gcc_warn_all", "Yes"), QLatin1String("-Wall"));
    EXPECT_EQ(optionOf(GenericProjectOptions::Compiler, "gcc_warn_shadow", "No"), QLatin1String("-Wno-shadow"));
    EXPECT_EQ(optionOf(GenericProjectOptions::Compiler, "gcc_warn_extra", "None"), QString());
    EXPECT_EQ(optionOf(GenericProjectOptions::CCompiler, "gcc_warn_strict_prototypes", "Yes"),
              QLatin1String("-Wstrict-prototypes"));
    EXPECT_EQ(optionOf(GenericProjectOptions::CppCompiler, "gcc_warn_old_style_cast", "Yes"),
              QLatin1String("-Wold-style-cast"));
    PropertyClass *all = options->tools[GenericProjectOptions::Compiler].front();
    EXPECT_EQ(all->group(), QLatin1String("Compiler Warning"));
    EXPECT_EQ(all->defaultValue(), QLatin1String("None"));
    // The file holds compiler warnings only, so these two tools must receive nothing from it.
    EXPECT_TRUE(options->tools[GenericProjectOptions::Assembler].empty());
    EXPECT_TRUE(options->tools[GenericProjectOptions::Linker].empty());
}

TEST_F(GenericOptionsTest, TheInstalledBuildOptionsOfferLevelsStandardsAndCommandTemplates)
{
    use("App", QStringLiteral(QUENMARK_INSTALL_DIR "/bin/gcc_build_options.xml"));
    select("App");
    ASSERT_TRUE(system->currentOptionSet);
    auto *optimization = dynamic_cast<GenericPropertyClass *>(propertyClass("gcc_optimization_level"));
    ASSERT_TRUE(optimization);
    EXPECT_EQ(optimization->optionText(QStringLiteral("Optimize For Size")), QLatin1String("-Os"));
    EXPECT_EQ(optimization->group(), QLatin1String("Code Generation"));
    auto *standard = dynamic_cast<GenericPropertyClass *>(propertyClass("gcc_c_language_standard"));
    ASSERT_TRUE(standard);
    // "None" comes first and carries an empty text, so choosing it adds no switch to the command
    // line.
    EXPECT_EQ(standard->options().first(), GenericPropertyClass::Option("None", ""));
    EXPECT_EQ(standard->optionText(QStringLiteral("c11")), QLatin1String("-std=c11"));
    EXPECT_TRUE(propertyClass("external_c_compile_command")->defaultValue().contains("$(GCCPrefix)gcc"));
    // With the file dropped, the command template must go too, and the schema's empty default
    // shows again.
    use("App", QString());
    select("App");
    EXPECT_TRUE(propertyClass("external_c_compile_command")->defaultValue().isEmpty());
}

// Needs the arm-none-eabi compilers on the search path. QProcess::execute() returns a negative
// number when a program cannot be started, so a machine without them fails here as well.
TEST_F(GenericOptionsTest, TheCrossCompilerAcceptsEveryInstalledOption)
{
    const QString cSource = writeFile(QStringLiteral("w.c"), "int x;\n");
    const QString asmSource = writeFile(QStringLiteral("w.S"), "nop\n");
    for (const char *file : {"gcc_warning_options.xml", "gcc_build_options.xml"}) {
        std::unique_ptr<GenericProjectOptions> options = GenericProjectOptions::load(
            QStringLiteral(QUENMARK_INSTALL_DIR "/bin/") + QLatin1String(file), &macros, system.get());
        ASSERT_TRUE(options) << file;
        // The source member is a reference to one of the two strings above, which outlive the
        // table.
        const struct
        {
            int tool;
            const char *compiler;
            const char *language;
            const QString &source;
        } runs[] = {{GenericProjectOptions::Compiler, "arm-none-eabi-gcc", "c", cSource},
                    {GenericProjectOptions::CCompiler, "arm-none-eabi-gcc", "c", cSource},
                    {GenericProjectOptions::CppCompiler, "arm-none-eabi-g++", "c++", cSource},
                    {GenericProjectOptions::Assembler, "arm-none-eabi-gcc", "assembler-with-cpp", asmSource}};
        for (const auto &run : runs) {
            // With -fsyntax-only nothing is written to disk. GCC only warns about some switches
            // that do not fit the language, and -Werror turns those warnings into a failing exit
            // code. The -x pair sets the language whatever the suffix is, which lets the C++ run
            // share w.c.
            QStringList arguments = {QStringLiteral("-fsyntax-only"), QStringLiteral("-Werror"),
                                     QStringLiteral("-x"), QLatin1String(run.language)};
            for (PropertyClass *propertyClass : options->tools[run.tool]) {
                auto *option = dynamic_cast<GenericPropertyClass *>(propertyClass);
                // Options marked for clang are left out, since the programs run here are GCC.
                if (option->variant() == QLatin1String("clang"))
                    continue;
                // Every choice at once: the compiler checks each switch even where a later one wins.
                for (const GenericPropertyClass::Option &choice : option->options())
                    arguments += choice.second.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            }
            // The source is appended last because -x affects only the inputs after it. The
            // operator changes the list in place, so the failure message shows the whole command
            // line.
            EXPECT_EQ(QProcess::execute(QLatin1String(run.compiler), arguments << run.source), 0)
                << file << ": " << arguments.join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST_F(GenericOptionsTest, AnImportedOptionOrAdjacentPairSelectsOneValueOfAnOption)
{
    // "Fast" needs two switches, joined by a semicolon, and "Small" needs one, so the cases can
    // cover a pair as well as a single switch.
    use("App", writeFile(QStringLiteral("speed.xml"), R"(<options><property tool="compiler" name="speed"
        type="Enumeration"><enum value="Fast" option="-O2;-funroll"/><enum value="Small" option="-Os"/>
        </property></options>)"));
    select("App");
    auto *speed = dynamic_cast<GenericPropertyClass *>(system->findGenericOption(QStringLiteral("speed")));
    ASSERT_TRUE(speed);
    // In the third case -O2 is followed by -Os, so the pair for "Fast" is broken and only "Small"
    // matches. In the fourth both would match, and -Os wins because it comes first in the list,
    // although "Fast" is declared first; the pair then stays behind. Reversed order or half a pair
    // takes nothing.
    const struct {
        QStringList options;
        bool taken;
        const char *value;
        QStringList left;
    } cases[] = {
        {{"-x", "-Os", "-y"}, true, "Small", {"-x", "-y"}},
        {{"-a", "-O2", "-funroll", "-b"}, true, "Fast", {"-a", "-b"}},
        {{"-O2", "-Os", "-funroll"}, true, "Small", {"-O2", "-funroll"}},
        {{"-Os", "-O2", "-funroll"}, true, "Small", {"-O2", "-funroll"}},
        {{"-funroll", "-O2"}, false, "", {"-funroll", "-O2"}},
        {{"-O2"}, false, "", {"-O2"}},
    };
    for (const auto &each : cases) {
        ProjectElement *app = project(QStringLiteral("App"));
        // Clears what the previous case stored, so a value found below was set by this case.
        system->setElementPropertyValue(app, speed, kCommon, QString());
        // A copy, because matching removes the switches it takes from the list it is given.
        QStringList options = each.options;
        const std::string what = each.options.join(' ').toStdString();
        EXPECT_EQ(system->matchOptionsToProperty(app, kCommon, speed, options), each.taken) << what;
        EXPECT_EQ(options, each.left) << what;
        if (each.taken) {
            EXPECT_EQ(system->getPropertyValue(app, speed, kCommon), QLatin1String(each.value)) << what;
        }
    }
}

TEST_F(GenericOptionsTest, ClosingResetsTheSolutionStateThenTheStandardSystemDropsItsOptionSet)
{
    use("App", warnings);
    select("App");
    ASSERT_TRUE(system->currentOptionSet);
    // Differs from the default on purpose, so that the reset by closing can be seen.
    system->templatesFile = QStringLiteral("solution-templates.xml");
    // The project system's own close returns it to no solution; the option set is the standard
    // system's to drop.
    system->ProjectSystem::closeSolution();
    EXPECT_EQ(system->solution, nullptr);
    EXPECT_FALSE(system->solutionOpen);
    EXPECT_TRUE(system->projectNames.isEmpty());
    EXPECT_TRUE(system->solutions.isEmpty());
    EXPECT_TRUE(system->openSolutionFileName.isEmpty());
    EXPECT_EQ(system->templatesFile, system->defaultTemplatesFile);
    EXPECT_TRUE(system->currentOptionSet);

    // The base close left no solution, so the state is built again before the second half calls
    // closeSolution() the ordinary way, which must clear the solution and the option set together.
    openSolution();
    use("App", warnings);
    select("App");
    system->closeSolution();
    EXPECT_EQ(system->solution, nullptr);
    EXPECT_FALSE(system->currentOptionSet);
}
