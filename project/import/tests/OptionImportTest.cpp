/*
 * Imports raw option lists into projects and files held in memory and checks where each option
 * ends up. An import offers the list first to the classes of the options file, then, when asked,
 * to the mapped project classes, then to the recognisers of options such as -D and -include; what
 * is left goes into the additional-options property. When something was taken, the list as given
 * is kept in a backup property. The cases follow that path and look at the order of the takers,
 * the leftovers, the backup and a repeated import.
 */
#include "ProjectElement.h"
#include "ProjectPropertyClass.h"
#include "PropertyType.h"
#include "SolutionFixture.h"

#include <QFile>

namespace {
const QString kDebug = QStringLiteral("Debug");
}

// A project and a file in memory; each case imports into one additional-options property.
class OptionImportTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, as the lines below already use its system and directory.
        SolutionFixture::SetUp();
        system->newSolution(directory.path(), QStringLiteral("S"), 0);
        app = system->createProject(system->solution, QStringLiteral("App"), directory.path(),
                                    QStringLiteral("Executable"));
        main = system->addFile(app, QStringLiteral("main.c"));
    }

    QString own(ProjectElement *element, const char *name)
    {
        return system->getElementPropertyValue(element, propertyClass(name), kDebug);
    }
    // Tells a property that is not set on the element itself from one set to an empty text, which
    // comparing values could not do. An element may have no entry for the configuration, so that
    // pointer is tested before it is used.
    bool hasOwn(ProjectElement *element, const char *name)
    {
        QString value;
        return StandardProjectSystem::configurationElement(element, kDebug) &&
               StandardProjectSystem::configurationElement(element, kDebug)
                   ->hasAttribute(QString::fromLatin1(name), value);
    }
    void import(ProjectElement *element, const char *into, const QStringList &options, bool mapped = false)
    {
        system->setPropertiesFromCommandOptions(element, kDebug, propertyClass(into), options, mapped);
    }

    ProjectElement *app = nullptr;
    ProjectElement *main = nullptr;
};

TEST_F(OptionImportTest, RecognisedOptionsMoveIntoTheirProperties)
{
    // Each row names the property imported into, the raw options and the values expected
    // afterwards. In the second row a bare "-D" yields an empty definition, which is still joined
    // on and leaves the trailing ";". In the third the last "-include" has no argument and stays
    // behind. The linker row keeps -DX and -Iy, because that property has no preprocessor variant,
    // but -isystem is taken for it too.
    const struct {
        const char *into;
        QStringList options;
        std::vector<std::pair<const char *, const char *>> expected;
    } cases[] = {
        {"c_additional_options",
         {"-DA=1", "-I\"inc dir\"", "-O2", "-isystem", "sysinc"},
         {{"c_preprocessor_definitions", "A=1"},
          {"c_user_include_directories", "inc dir"},
          {"c_system_include_directories", "sysinc"},
          {"c_additional_options", "-O2"},
          {"c_additional_options_backup", "-DA=1;-I\"inc dir\";-O2;-isystem;sysinc"}}},
        {"c_additional_options", {"-DNAME=\"v\"", "-D"}, {{"c_preprocessor_definitions", "NAME=\"v\";"}}},
        {"c_additional_options",
         {"-include", "pre.h", "-imacros", "m.h", "-include"},
         {{"c_include_files", "pre.h"}, {"c_macros_files", "m.h"}, {"c_additional_options", "-include"}}},
        {"linker_additional_options",
         {"-isystem", "s", "-DX", "-Iy"},
         {{"c_system_include_directories", "s"},
          {"linker_additional_options", "-DX;-Iy"},
          {"link_additional_options_backup", "-isystem;s;-DX;-Iy"}}},
        {"cpp_only_additional_options",
         {"-Icpp", "-include", "x.h"},
         {{"c_user_include_directories_cpp_only", "cpp"}, {"c_include_files_cpp_only", "x.h"}}},
        {"c_only_additional_options", {"-include", "c.h"}, {{"c_include_files_c_only", "c.h"}}},
        {"asm_additional_options", {"-DASM", "-Wa,x"}, {{"c_preprocessor_definitions_asm_only", "ASM"}}},
    };
    for (const auto &c : cases) {
        // A new project for each case, since the recognisers extend lists and values from the case
        // before would show up in the next.
        ProjectElement *project = system->createProject(system->solution, QStringLiteral("P"), directory.path(),
                                                        QStringLiteral("Executable"));
        import(project, c.into, c.options);
        for (const auto &expected : c.expected)
            EXPECT_EQ(own(project, expected.first), QString::fromLatin1(expected.second))
                << c.into << " " << c.options.join(' ').toStdString() << " -> " << expected.first;
        system->removeElement(project, true);
    }
}

TEST_F(OptionImportTest, WhatIsLeftAndTheBackup)
{
    // An old value that the import has to remove: once -DONLY is taken nothing is left, and the
    // property is removed rather than set to an empty text.
    system->setElementPropertyValue(app, propertyClass("c_additional_options"), kDebug, QStringLiteral("-old"));
    import(app, "c_additional_options", {"-DONLY"});
    EXPECT_FALSE(hasOwn(app, "c_additional_options")) << "everything taken: the property is inherited again";
    EXPECT_EQ(own(app, "c_additional_options_backup"), "-DONLY");

    ProjectElement *other = system->createProject(system->solution, QStringLiteral("Other"), directory.path(),
                                                  QStringLiteral("Executable"));
    import(other, "c_additional_options", {"-O2", "", "-g"});
    // The empty item vanishes although nobody took it: Qt compares a null and an empty string as
    // equal, so dropping the taken items drops it as well.
    EXPECT_EQ(own(other, "c_additional_options"), "-O2;-g");
    EXPECT_FALSE(hasOwn(other, "c_additional_options_backup")) << "nothing taken, no backup";
}

TEST_F(OptionImportTest, TheRecognisersExtendTheTargetAndSayWhetherTheyTookAnything)
{
    PropertyClass *definitions = propertyClass("c_preprocessor_definitions");
    PropertyClass *includes = propertyClass("c_include_files");
    system->setElementPropertyValue(app, definitions, kDebug, QStringLiteral("OLD"));
    // The list is shared by the calls below, each marking what it takes with null texts and
    // keeping the length. The last "-include" has nothing after it and must survive.
    QStringList working{"-DA", "-O2", "-include", "a.h", "-include"};
    EXPECT_TRUE(system->takeJoinedOptions(app, kDebug, definitions, QStringLiteral("-D"), working));
    EXPECT_TRUE(system->takeSeparateOptions(app, kDebug, includes, QStringLiteral("-include"), working));
    // No item starts with -I, so the call reports false and leaves the definitions as they are.
    EXPECT_FALSE(system->takeJoinedOptions(app, kDebug, definitions, QStringLiteral("-I"), working));
    EXPECT_EQ(own(app, "c_preprocessor_definitions"), "OLD;A");
    EXPECT_EQ(own(app, "c_include_files"), "a.h");
    EXPECT_EQ(working, (QStringList{QString(), "-O2", QString(), QString(), "-include"}));
    // The comparison above would also pass for an empty text, so the null is checked by itself;
    // the recognisers skip joined items by that mark.
    EXPECT_TRUE(working[0].isNull());
}

TEST_F(OptionImportTest, ImportingTwiceAddsAgainButAFileOfTheSameImportChangesNothing)
{
    const QStringList options{"-DA=1", "-Iinc", "-O2"};
    import(app, "c_additional_options", options);
    import(app, "c_additional_options", options);
    // The second import extends the lists the first one left, whereas the leftover options are
    // written anew and stay a single -O2.
    EXPECT_EQ(own(app, "c_preprocessor_definitions"), "A=1;A=1");
    EXPECT_EQ(own(app, "c_user_include_directories"), "inc;inc");
    EXPECT_EQ(own(app, "c_additional_options"), "-O2");

    import(main, "c_additional_options", options);
    // The project's backup holds "-DA=1;-Iinc;-O2", the same joined text the file is given, so the
    // import returns before it writes anything.
    EXPECT_FALSE(StandardProjectSystem::configurationElement(main, kDebug)) << "the project's import covers it";
    import(main, "c_additional_options", {"-DB"});
    // "-DB" differs from the project's backup, so this import is carried out on the file itself.
    EXPECT_EQ(own(main, "c_preprocessor_definitions"), "B");
}

TEST_F(OptionImportTest, MappedProjectClassesTakeTheirCommandLines)
{
    auto *optimization = new ProjectPropertyClass(QStringLiteral("test_optimization"), PropertyType::Enumeration,
                                                  QString(), QString(), QString(), QString(), QString(), 0);
    optimization->addOption(QStringLiteral("-Os"), QStringLiteral("Size"));
    optimization->addOption(QStringLiteral("-O2"), QStringLiteral("Speed"));
    // A second value for -O2; the expected "Speed" below shows that the first one added is the one
    // that counts.
    optimization->addOption(QStringLiteral("-O2"), QStringLiteral("Fast"));
    system->addOwnedClass(optimization);
    import(app, "c_additional_options", {"-Os", "-g", "-O2"}, false);
    EXPECT_EQ(own(app, "c_additional_options"), "-Os;-g;-O2");
    import(app, "c_additional_options", {"-Os", "-g", "-O2"}, true);
    // Both items map to the class and their values are set in list order, Size and then Speed, so
    // Speed remains.
    EXPECT_EQ(own(app, "test_optimization"), "Speed") << "the last item wins";
    EXPECT_EQ(own(app, "c_additional_options"), "-g");
}

TEST_F(OptionImportTest, TheOptionSetTakesTheOptionsItsFileMaps)
{
    // The options file is named on the solution under "Common", and the import into the project's
    // Debug configuration has to find it from there.
    system->setElementPropertyValue(
        system->solution, propertyClass("build_generic_options_file_name"), QStringLiteral("Common"),
        QStringLiteral(QUENMARK_SOURCE_DIR "/project/data/gcc_warning_options.xml"));
    import(app, "c_additional_options", {"-Wall", "-O2", "-Wno-shadow", "-DX"});
    EXPECT_EQ(own(app, "gcc_warn_all"), "Yes");
    EXPECT_EQ(own(app, "gcc_warn_shadow"), "No");
    EXPECT_EQ(own(app, "c_preprocessor_definitions"), "X");
    // -Wall and -Wno-shadow go to the options file's classes and -DX to the recogniser, which
    // leaves -O2 alone.
    EXPECT_EQ(own(app, "c_additional_options"), "-O2");
    EXPECT_EQ(own(app, "c_additional_options_backup"), "-Wall;-O2;-Wno-shadow;-DX");
}

// Each class is asked only about the items it could take: a class that takes a pair of items holds
// no single one, and of two classes that map one option the first by name takes every item of it,
// leaving nothing of it to the other.
TEST_F(OptionImportTest, EveryClassThatCouldTakeAnItemIsAskedAboutIt)
{
    const QString file = directory.filePath("pair_options.xml");
    QFile options(file);
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    // The first class is selected by two adjacent options, written as one text joined with ";".
    // -imacros is also an option the recognisers know, so the case shows that the options file is
    // asked before them.
    options.write("<!DOCTYPE Generic_Project_Options>\n<options>\n"
                  "  <property tool=\"compiler\" name=\"test_macros\" type=\"Enumeration\" group=\"G\" short=\"M\""
                  " default=\"None\"><enum value=\"Pre\" option=\"-imacros;pre.h\"/></property>\n"
                  "  <property tool=\"compiler\" name=\"test_on\" type=\"Enumeration\" group=\"G\" short=\"O\""
                  " default=\"None\"><enum value=\"On\" option=\"-fon\"/></property>\n</options>\n");
    options.close();
    system->setElementPropertyValue(system->solution, propertyClass("build_generic_options_file_name"),
                                    QStringLiteral("Common"), file);
    const auto mapping = [&](const char *name, const char *option, const char *value) {
        auto *mapped = new ProjectPropertyClass(QString::fromLatin1(name), PropertyType::Enumeration, QString(),
                                                QString(), QString(), QString(), QString(), 0);
        mapped->addOption(QString::fromLatin1(option), QString::fromLatin1(value));
        system->addOwnedClass(mapped);
        return mapped;
    };
    // Options are added here after the class is registered. That works because no mapped import
    // has run yet in this test, and it is such an import that builds the index from options to
    // classes.
    mapping("test_core", "-mshared", "Core")->addOption(QStringLiteral("-mblank"), QStringLiteral("Blank"));
    ProjectPropertyClass *assembler = mapping("test_assembler_core", "-mshared", "Assembler");
    assembler->addOption(QStringLiteral("-mown"), QStringLiteral("Own"));
    assembler->addOption(QStringLiteral("-mblank"), QString());
    import(main, "c_additional_options", {"-mshared", "-fon", "-imacros", "pre.h", "-mown", "-O2", "-mshared"}, true);
    EXPECT_EQ(own(main, "test_macros"), "Pre");
    EXPECT_EQ(own(main, "test_on"), "On");
    // With the options file's items gone, -mshared, -mown, -O2 and -mshared remain.
    // "test_assembler_core" sorts before "test_core" and maps three of them, so it is set to
    // Assembler, Own and Assembler again, and only -O2 is left over.
    EXPECT_EQ(own(main, "test_assembler_core"), "Assembler") << "the last item it maps wins";
    EXPECT_FALSE(hasOwn(main, "test_core")) << "-mshared was taken by the class before it";
    EXPECT_EQ(own(main, "c_additional_options"), "-O2");
    // An item the first class maps to no value is left for the next.
    import(app, "c_additional_options", {"-mblank"}, true);
    // An empty value does not count as taking the item, so -mblank is still there when test_core
    // is asked.
    EXPECT_EQ(own(app, "test_core"), "Blank");
    EXPECT_FALSE(hasOwn(app, "test_assembler_core"));
}
