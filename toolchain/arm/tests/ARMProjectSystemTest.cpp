// The ARM project system's frame: construction defaults, the core-type hook, loader configurations,
// its platform part, the toolchain choice tests, its tool macros and its additional link inputs.
#include "ARMSystemFixture.h"
#include "InstallDirectories.h"
#include "ProjectElement.h"
#include "PropertyClass.h"

#include <QCoreApplication>
#include <QFile>

namespace {

using ARMProjectSystemTest = ARMSystemFixture;

// Each entry of the defaults table is compared with the class it configures, so a default that
// construction failed to apply is reported by name.
TEST_F(ARMProjectSystemTest, ConstructionGivesThePlatformAndTheARMDefaults)
{
    EXPECT_EQ(system->platformClass->defaultValue(), QStringLiteral("ARM"));
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(system->defaultValues().empty());
    for (const auto &entry : system->defaultValues())
        EXPECT_EQ(entry.first->defaultValue(), entry.second) << entry.first->name().toStdString();
    // Two of the table's classes belong to the toolchain half.
    EXPECT_EQ(value(cppFile, "cpp_enable_exceptions"), QStringLiteral("No"));
    // The object is a platform part as well, and that side has a platformName() of its own; the
    // cast picks the project system's.
    EXPECT_EQ(static_cast<ProjectSystem *>(system.get())->platformName(), QStringLiteral("ARM"));
    EXPECT_EQ(system->targetId(app, debug), 8u);
}

// Storing a core type has side effects on two other properties. The architecture follows the core
// each time, while the instruction set is filled in only when it is still "None": Cortex-A9 gives
// "ARM" from "None" but leaves an explicit "Thumb" alone.
TEST_F(ARMProjectSystemTest, ACoreTypeSetsItsArchitectureAndSettlesAnUndecidedInstructionSet)
{
    struct Case
    {
        const char *core;
        const char *instructionSetBefore;
        const char *architecture;
        const char *instructionSetAfter;
    };
    // The order of the rows matters: the last two expect "v7A" because the Cortex-A9 rows before
    // them stored it and an unknown core does not clear it.
    const Case cases[] = {
        {"Cortex-M4", "None", "v7EM", "Thumb"},
        {"Cortex-A9", "None", "v7A", "ARM"},
        {"Cortex-A9", "Thumb", "v7A", "Thumb"},
        // A text that names no core, the choice "None" among them, leaves both as they were.
        {"NoSuchCore", "None", "v7A", "None"},
        {"None", "None", "v7A", "None"},
    };
    // The instruction set is stored before the core type, because the hook looks at it at the
    // moment the core is stored. In one combined or reversed step the row's starting value could
    // arrive too late.
    for (const Case &c : cases) {
        set({{"arm_instruction_set", c.instructionSetBefore}});
        set({{"arm_core_type", c.core}});
        EXPECT_EQ(value(app, "arm_architecture"), QLatin1String(c.architecture)) << c.core;
        EXPECT_EQ(value(app, "arm_instruction_set"), QLatin1String(c.instructionSetAfter)) << c.core;
    }
}

// The values derived from a core are stored where the core was stored. The project's "Common"
// values act as the inherited background, so a leak to another configuration or a sibling file
// would show as something other than "v4T".
TEST_F(ARMProjectSystemTest, ACoreTypeOnAFileChangesThatFileInThatConfigurationOnly)
{
    set({{"arm_architecture", "v4T"}, {"arm_instruction_set", "None"}}, app, QStringLiteral("Common"));
    set({{"arm_core_type", "Cortex-M33"}}, cFile);
    EXPECT_EQ(value(cFile, "arm_architecture"), QStringLiteral("v8M_Mainline"));
    EXPECT_EQ(value(cFile, "arm_instruction_set"), QStringLiteral("Thumb"));
    // "Release" still inherits "v4T" from the project, which shows that the hook did not write to
    // "Common" on the file.
    EXPECT_EQ(value(cFile, "arm_architecture", QStringLiteral("Release")), QStringLiteral("v4T"));
    EXPECT_EQ(value(cppFile, "arm_architecture"), QStringLiteral("v4T"));
    // Any other property has no side effect.
    set({{"arm_fpu_type", "FPv4-SP-D16"}}, cppFile);
    EXPECT_EQ(value(cppFile, "arm_architecture"), QStringLiteral("v4T"));
    EXPECT_EQ(value(cppFile, "arm_instruction_set"), QStringLiteral("None"));
}

// The ARM test is stricter than the standard one: a configuration with nothing but a name passes
// the standard test and fails here, because it lacks the loader file attribute. Once the attribute
// exists, even empty, both tests agree.
TEST_F(ARMProjectSystemTest, OnlyAConfigurationCarryingTheLoaderFileIsALoaderConfiguration)
{
    ProjectElement *plain = system->createElement(system->solution, QStringLiteral("Plain"), 0);
    EXPECT_FALSE(system->isLoaderConfiguration(plain));
    EXPECT_TRUE(system->StandardProjectSystem::isLoaderConfiguration(plain)) << "only Name is set";
    ProjectElement *loader = system->createElement(system->solution, QStringLiteral("Flash Loader"), 8);
    // Starts as a text that is not empty, so the empty result below proves that hasAttribute()
    // wrote the stored value.
    QString loaderFile = QStringLiteral("unset");
    ASSERT_TRUE(loader->hasAttribute(QStringLiteral("arm_target_flash_loader_file_path"), loaderFile));
    EXPECT_TRUE(loaderFile.isEmpty());
    // The standard test decides now: the loader option is no listed target-interface property here.
    EXPECT_EQ(system->isLoaderConfiguration(loader), system->StandardProjectSystem::isLoaderConfiguration(loader));
    // A null element is accepted and answers false.
    EXPECT_FALSE(system->isLoaderConfiguration(nullptr));
}

// The project system is its own platform part through inheritance, so the same pointer comes back
// for a null element with no configuration and for a real file. The cast to
// ARMPlatformProjectSystem makes the comparison use the address of that base.
TEST_F(ARMProjectSystemTest, ThePlatformPartIsTheObjectItself)
{
    PlatformProjectSystem *platform = system->platformProjectSystem(nullptr, QString());
    EXPECT_EQ(platform, static_cast<ARMPlatformProjectSystem *>(system.get()));
    EXPECT_EQ(system->platformProjectSystem(cFile, debug), platform);
}

TEST_F(ARMProjectSystemTest, DeletingThroughThePlatformPartFreesTheWholeObject)
{
    system->closeSolution();
    // release() ends the fixture's ownership first; without it the object would be deleted a
    // second time at tear-down. The delete goes through a base pointer, so it depends on that base
    // having a virtual destructor.
    PlatformProjectSystem *platform = system.release();
    delete platform; // leak and double-free checkers watch this
    SUCCEED();
}

// The choices compare the stored text exactly with "Yes". Lower-case "yes" does not count, and
// "$(YES)" stays false although the macro is defined as "Yes", since no expansion takes place.
TEST_F(ARMProjectSystemTest, TheToolchainChoicesReadTheirRawValues)
{
    EXPECT_FALSE(system->usesExternalGcc(cFile, debug));
    EXPECT_FALSE(system->usesCompilerDriver(cFile, debug));
    EXPECT_FALSE(system->usesClang(cFile, debug));
    set({{"use_external_gcc", "Yes"}, {"use_compiler_driver", "yes"}});
    set({{"use_external_gcc", "No"}}, cFile);
    macros.setValue(QStringLiteral("YES"), QStringLiteral("Yes"));
    set({{"use_clang_not_gcc", "$(YES)"}});
    // The file's own "No" wins over the project's "Yes", while the C++ file next to it inherits
    // "Yes".
    EXPECT_FALSE(system->usesExternalGcc(cFile, debug));
    EXPECT_TRUE(system->usesExternalGcc(cppFile, debug));
    EXPECT_FALSE(system->usesCompilerDriver(cppFile, debug));
    EXPECT_FALSE(system->usesClang(cppFile, debug));
}

// An explicit "is_cpp_module" value outranks detection in both directions: "No" hides a unit that
// is listed in providedModules, and "Yes" makes a module of a C file that has no entry there.
TEST_F(ARMProjectSystemTest, AModuleUnitIsDetectedOrSaidSo)
{
    EXPECT_FALSE(system->isCppModule(cppFile, debug));
    system->providedModules.insert(cppFile, QStringLiteral("util"));
    EXPECT_TRUE(system->isCppModule(cppFile, debug));
    set({{"is_cpp_module", "No"}}, cppFile);
    EXPECT_FALSE(system->isCppModule(cppFile, debug));
    set({{"is_cpp_module", "Yes"}}, cFile);
    EXPECT_TRUE(system->isCppModule(cFile, debug));
}

// The assembler path is built from the target name, here "arm-none-eabi", below the installation's
// gcc directory. The compiler macros keep "$(CorvelDir)" unexpanded in the map, so the texts are
// compared with the macro still in them.
TEST_F(ARMProjectSystemTest, ToolMacrosComeFromTheTargetsToolchainDirectory)
{
    const MacroMap map = system->getMacros(cFile, debug);
    EXPECT_EQ(map.value(QStringLiteral("AS")), QStringLiteral("/opt/quenmark/gcc/arm-none-eabi/bin/as"));
    EXPECT_EQ(map.value(QStringLiteral("GCC")), QStringLiteral("$(CorvelDir)/bin/ccfront"));
    EXPECT_EQ(map.value(QStringLiteral("CLANG")), QStringLiteral("$(CorvelDir)/llvm/bin/clang"));
    EXPECT_EQ(map.value(QStringLiteral("GCCTarget")), QStringLiteral("arm-none-eabi"));
}

// Options that become properties are blanked in place instead of removed, so the list keeps its
// length and the positions of the others. The file name after "--out-implib=" ends up in the
// import library property.
TEST_F(ARMProjectSystemTest, LinkOptionsTakeTheCMSEImportLibraryOver)
{
    QStringList options{QStringLiteral("-Wl,--cmse-implib"), QStringLiteral("-Wl,--out-implib=secure.o"),
                        QStringLiteral("-Wl,--gc-sections")};
    EXPECT_TRUE(system->setPropertiesFromToolchainOptions(app, debug, options));
    EXPECT_EQ(options, QStringList({QString(), QString(), QStringLiteral("-Wl,--gc-sections")}));
    EXPECT_EQ(system->getPropertyValue(app, system->armLinkerCmseImportLibraryFileName, debug),
              QStringLiteral("secure.o"));
}

// The ARM form of the linker-option walk: the CMSE options in their "-Wl," and "-Xlinker" forms, then
// the GCC version on what is left.
TEST_F(ARMProjectSystemTest, LinkOptionsWalkTheCMSEFormsThenTheGCCOnes)
{
    // A "-Xlinker" is judged together with the option after it. The first pair is taken and its
    // quotes are stripped, giving "my veneers.o"; the pair with "--gc-sections" stays whole. A
    // bare "--cmse-implib" without a prefix is no linker option and stays, as does the final
    // "-Xlinker", which has nothing after it. "-Wl,--script=app.ld" is blanked by the GCC walk.
    QStringList options{"-Xlinker", "--out-implib=\"my veneers.o\"", "-Xlinker", "--gc-sections",
                        "-Wl,--cmse-implib",  "-Wl,--in-implib=old.o",      "-O2",     "-Xlinker", "--cmse-implib",
                        "--cmse-implib",      "-Wl,--script=app.ld",        "-Xlinker"};
    EXPECT_TRUE(system->linkOptions(app, debug, options));
    EXPECT_EQ(options, (QStringList{"", "", "-Xlinker", "--gc-sections", "", "", "-O2", "", "", "--cmse-implib", "",
                                    "-Xlinker"}));
    EXPECT_EQ(system->getPropertyValue(app, system->armLinkerCmseImportLibraryFileName, debug), "my veneers.o");
    EXPECT_EQ(system->getPropertyValue(app, system->armLinkerCheckCmseImportLibraryFileName, debug), "old.o");

    // A lone CMSE flag counts as a change, so the result is true although it carries no file name.
    QStringList cmseOnly{"-Wl,--cmse-implib"};
    EXPECT_TRUE(system->linkOptions(app, debug, cmseOnly));
    QStringList plain{"-O2", "--cmse-implib"};
    EXPECT_FALSE(system->linkOptions(app, debug, plain));
    EXPECT_EQ(plain, (QStringList{"-O2", "--cmse-implib"}));
}

// The "_small" variant is chosen by location: a library below the installation's lib directory is
// renamed, while one with the same file name in a user directory is passed on unchanged. The test
// creates no library file, so the choice rests on the path.
TEST_F(ARMProjectSystemTest, AdditionalLinkInputsTakeTheInstalledSmallMemoryLibrary)
{
    QTx::setInstallDirectories(directory.path() + "/quenmark/bin/tool", 1);
    const QString installed = directory.path() + "/quenmark/lib/memkit_light_v7em_t_le_eabi";
    const QString user = QStringLiteral("/home/user/lib/memkit_light_v7em_t_le_eabi.a");
    system->setElementPropertyValue(app, option("linker_additional_files"), debug, installed + ".a;" + user);
    EXPECT_EQ(system->linkLibraries(app, debug), QStringList({installed + "_small.a", user}));
    // The install directories are set outside the system object and outlive it, so the running
    // program's path is put back for later tests.
    QTx::setInstallDirectories(QCoreApplication::applicationFilePath(), 1);
}

// Both old forms are rewritten in the solution's own attribute: "$(CorvelDir)/zrt/include" becomes
// "$(PackagesDir)/libraries/libzrt/include", and "$(PackagesDir)/zrt/inc" becomes
// "$(PackagesDir)/libraries/libzrt/inc". The project carries the same old text to show that the
// rewrite stops at the solution.
TEST_F(ARMProjectSystemTest, ALoadedSolutionsOwnOldLibraryReferencesMoveToThePackages)
{
    const QString file = directory.path() + "/old.hzp";
    QFile solutionFile(file);
    ASSERT_TRUE(solutionFile.open(QIODevice::WriteOnly));
    solutionFile.write("<!DOCTYPE Halvane_Project_File>\n"
                       "<solution Name=\"old\" target=\"8\" version=\"2\" "
                       "c_user_include_directories=\"$(CorvelDir)/zrt/include;$(PackagesDir)/zrt/inc\">\n"
                       "  <project Name=\"app\" c_user_include_directories=\"$(CorvelDir)/zrt/include\"/>\n"
                       "</solution>\n");
    // Closing flushes the text to disk before the loader opens the file by name.
    solutionFile.close();
    system->expandTemplatedProjects(file, nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(system->solution);
    EXPECT_EQ(system->solution->attribute("c_user_include_directories"),
              "$(PackagesDir)/libraries/libzrt/include;$(PackagesDir)/libraries/libzrt/inc");
    ProjectElement *project = system->findProject(QStringLiteral("app"));
    ASSERT_TRUE(project);
    EXPECT_EQ(project->attribute("c_user_include_directories"), "$(CorvelDir)/zrt/include")
        << "a project's own values are not touched";
}

} // namespace
