/*
 * Exercises the maker's GCC project system on a small solution held in memory, with a family part
 * that gives fixed answers. The tests reach options in two ways: through the system's
 * PropertyClass members, which also cover options without a registered name, and through option(),
 * which looks a name up. Values are mostly set on app and read back from cFile, so a result has
 * passed through inheritance from project to file. GoogleTest builds a new fixture for each test,
 * so settings do not carry over between tests, but within one test later steps build on earlier
 * ones and their order matters.
 */
#include "MacroPropertyClass.h"
#include "ProjectElement.h"
#include "ProjectPropertyClass.h"
#include "ToolchainFixture.h"

class TaviskGCCProjectSystemTest : public ToolchainFixture<FixedTaviskSystem>
{
protected:
    void SetUp() override
    {
        // The directory is handed over as unexpanded macro text, which is why the toolchain
        // directory expected below still begins with $(CorvelDir) and is no real path.
        open(std::make_unique<FixedTaviskSystem>(&macros, &helpers, QStringLiteral("$(CorvelDir)")));
    }
    // The template parameter of the fixture makes *system a FixedTaviskSystem already, so the
    // maker's option members and the platform part can be reached without a cast.
    FixedTaviskSystem &tavisk() { return *system; }
};

TEST_F(TaviskGCCProjectSystemTest, AProjectThatSetsNothingGetsTheDistributionsDefaults)
{
    // The table uses pointers to members because a lookup by name would give null for the options
    // here that are not registered, such as libraryIoType.
    const std::pair<PropertyClass *TaviskGCCProjectSystem::*, const char *> defaults[] = {
        {&TaviskGCCProjectSystem::armCompilerVariant, "gcc"},
        {&TaviskGCCProjectSystem::armAssemblerVariant, "gcc"},
        {&TaviskGCCProjectSystem::armLinkerVariant, "GNU"},
        {&TaviskGCCProjectSystem::linkMapFile, "Standard"},
        {&TaviskGCCProjectSystem::linkMapFileFormat, "Text"},
        {&TaviskGCCProjectSystem::clangRelocationModel, "static"},
        {&TaviskGCCProjectSystem::clangGnuVersion, "Auto"},
        {&TaviskGCCProjectSystem::armLinkerGapFill, "0x00"},
        {&TaviskGCCProjectSystem::linkDsoHandleValue, "0"},
        {&TaviskGCCProjectSystem::libraryIoType, "None"},
        {&TaviskGCCProjectSystem::libraryHeapType, "Basic"},
        {&TaviskGCCProjectSystem::libraryHeapLocking, "Disable Interrupts"},
        {&TaviskGCCProjectSystem::libraryLocales, "Full"},
        {&TaviskGCCProjectSystem::debugRTTCB, "_BRANNOC_RTT"},
        {&TaviskGCCProjectSystem::debugMemoryUploadPageSize, "1024"},
        {&TaviskGCCProjectSystem::debugRTTChannel, "0"},
        {&TaviskGCCProjectSystem::reservedMemberName, "reserved"},
        {&TaviskGCCProjectSystem::debugLoadSections, "No"},
        {&TaviskGCCProjectSystem::linkerUseIndirectFiles, "Auto"},
    };
    for (const auto &[field, expected] : defaults) {
        // Applies the member pointer to this test's system. Nothing has been set on the file or
        // the project, so the value read from the C file is the option's default.
        PropertyClass *propertyClass = tavisk().*field;
        EXPECT_EQ(value(cFile, propertyClass), QString::fromLatin1(expected)) << propertyClass->name().toStdString();
    }
    EXPECT_EQ(value(cFile, tavisk().gccDwarfVersion), "dwarf-4");
    // The default is compared with its macros still in place; $(GCCTarget) gets its value from the
    // family part when build macros are expanded.
    EXPECT_EQ(value(app, "build_toolchain_directory"), "$(CorvelDir)/gcc/$(GCCTarget)/bin");
    EXPECT_EQ(value(app, "linker_map_file"), "Yes");
    EXPECT_EQ(tavisk().armLinkerAdditionalOutputFileGapFill->specialValueText(), "None");
    EXPECT_EQ(tavisk().clangGnuVersion->extraFlag(), 1) << "a version outside the list can be typed";
    EXPECT_TRUE(tavisk().armLinkerVariant->refreshOnChange());
    // The limits enclose the defaults checked above: a page size of 1024 is not below the minimum
    // of 256, and channel 0 lies under the maximum of 31.
    EXPECT_EQ(tavisk().debugMemoryUploadPageSize->minimum(), 256);
    EXPECT_EQ(tavisk().debugRTTChannel->maximum(), 31);
}

// Registration decides whether findPropertyClass knows a name, not whether the option works: the
// member still exists and still reads a stored value.
TEST_F(TaviskGCCProjectSystemTest, OptionsOfTheAlternativeToolsAreReadButNotFoundByName)
{
    for (const char *name : {"link_map_file", "LIBRARY_IO_TYPE", "arm_linker_variant", "linker_log_file",
                             "brannoc_ccfront_no_unsupported_architecture", "link_pad_ro"})
        EXPECT_EQ(option(name), nullptr) << name;
    // The compiler variant is registered although the linker variant in the loop above is not, so
    // the variants cannot be treated alike in a lookup by name.
    for (const char *name : {"use_external_gcc", "arm_compiler_variant", "debug_RTT_channel", "arm_linker_gap_fill"})
        EXPECT_NE(option(name), nullptr) << name;
    // A project file's stored value of an unregistered option still reaches its readers.
    set(app, "gcc_fast_math", QStringLiteral("Yes"));
    // Writes the attribute straight onto the project's "Debug" configuration element, as set() by
    // name has no class to work with here: option("LIBRARY_IO_TYPE") is null.
    StandardProjectSystem::setAttribute(StandardProjectSystem::configurationElement(app, kDebug),
                                        QStringLiteral("LIBRARY_IO_TYPE"), QStringLiteral("RTT"));
    // Reading through the member finds the raw attribute by the option's own name and inherits it
    // from the project to the file; the default would have been "None".
    EXPECT_EQ(value(cFile, tavisk().libraryIoType), "RTT");
}

TEST_F(TaviskGCCProjectSystemTest, EachAccessNameHasItsPaddingAndAlignmentOption)
{
    QStringList names;
    QList<int> orders;
    // Padding comes first and alignment second, so names and orders stay in step: index 4 in both
    // is the first alignment option, link_align_ro with -159.
    for (const auto *list : {&tavisk().padSectionOptions, &tavisk().alignSectionOptions})
        for (PropertyClass *propertyClass : *list) {
            names.append(propertyClass->name());
            orders.append(propertyClass->order());
        }
    // The comparison depends on the order, so the access names must stay as ro, rw, rx, zi within
    // each list.
    EXPECT_EQ(names, QStringList({"link_pad_ro", "link_pad_rw", "link_pad_rx", "link_pad_zi", "link_align_ro",
                                  "link_align_rw", "link_align_rx", "link_align_zi"}));
    // The order falls by one per access name and the alignment group starts ten lower: link_pad_zi
    // has -149 - 3 = -152 and link_align_ro has -149 - 10 = -159.
    EXPECT_EQ(orders, QList<int>({-149, -150, -151, -152, -159, -160, -161, -162}));
    // Index 2 is the rx entry and index 3 in the next check is zi, following the order of names
    // above.
    EXPECT_EQ(tavisk().alignSectionOptions[2]->enumeration().size(), 12);
    EXPECT_EQ(tavisk().padSectionOptions[3]->shortDescription(), "Pad zi Section [brannoc-ld]");
}

// Both variants map "-brannoc"; the one first by name takes it and the other never sees it.
TEST_F(TaviskGCCProjectSystemTest, ImportingTheAlternativeCompilerOptionSetsTheFirstVariantByName)
{
    // Both options are imported in one call. "arm_assembler_variant" sorts before
    // "arm_compiler_variant", so the assembler takes "-brannoc", while "-O1" is matched on its own
    // and becomes "Level 1".
    system->setPropertiesFromCommandOptions(cFile, kDebug, option("c_additional_options"),
                                            {QStringLiteral("-brannoc"), QStringLiteral("-O1")}, true);
    EXPECT_EQ(value(cFile, tavisk().armAssemblerVariant), "BRANNOC");
    EXPECT_EQ(value(cFile, tavisk().armCompilerVariant), "gcc");
    EXPECT_EQ(value(cFile, tavisk().armLinkerVariant), "GNU") << "the linker has no import mapping";
    EXPECT_EQ(value(cFile, "gcc_optimization_level"), "Level 1");
}

TEST_F(TaviskGCCProjectSystemTest, RebuildSetsOfTheDistributionsOptions)
{
    // The codes stand in rising order because rebuildCodes() tries 2, 3, 4, 7 and 8 in that order
    // and the vectors are compared element by element. An empty list means that none of these sets
    // holds the option.
    const std::pair<PropertyClass *TaviskGCCProjectSystem::*, std::vector<int>> cases[] = {
        {&TaviskGCCProjectSystem::useExternalGcc, {2, 3, 4, 7, 8}},
        {&TaviskGCCProjectSystem::useCompilerDriver, {2, 3, 4, 7, 8}},
        {&TaviskGCCProjectSystem::armAssemblerVariant, {4}},
        {&TaviskGCCProjectSystem::armPreprocessAssemblyCode, {4}},
        {&TaviskGCCProjectSystem::armSupplyAbsoluteFilePath, {2, 3, 4}},
        {&TaviskGCCProjectSystem::armLinkerGapFill, {7}},
        {&TaviskGCCProjectSystem::linkMergeStrings, {}},
        {&TaviskGCCProjectSystem::linkerLogFile, {}},
        {&TaviskGCCProjectSystem::debugRTTChannel, {}},
        {&TaviskGCCProjectSystem::debugTypeFile, {}},
    };
    for (const auto &[field, codes] : cases)
        EXPECT_EQ(rebuildCodes(tavisk().*field), codes) << (tavisk().*field)->name().toStdString();
    for (PropertyClass *propertyClass : tavisk().alignSectionOptions)
        EXPECT_TRUE(rebuildCodes(propertyClass).empty());
}

TEST_F(TaviskGCCProjectSystemTest, BuildMacroDescriptionsOfTheDistribution)
{
    QStringList listed;
    // Collects the names that the system lists, so that both presence and absence can be checked
    // against one snapshot.
    for (MacroPropertyClass *macro : system->buildMacroClasses)
        listed.append(macro->macroName());
    for (const char *name : {"CC1PLUS", "CC1", "AS", "CLANG", "LD", "LIBLTO", "LTO1", "LibExt", "GCC", "STRIP"})
        EXPECT_TRUE(listed.contains(QString::fromLatin1(name))) << name;
    for (const char *name : {"SASM", "SCC", "SLINK"})
        EXPECT_FALSE(listed.contains(QString::fromLatin1(name))) << name;
    // The macro object exists all the same; what is absent is its entry in buildMacroClasses.
    EXPECT_EQ(tavisk().slinkMacro->macroName(), "SLINK");
}

TEST_F(TaviskGCCProjectSystemTest, PlatformQuestionsGoToTheFamilysPart)
{
    auto *libraryClass = system->keepClass(new PropertyClass(QStringLiteral("family_library"), PropertyType::String,
                                                             QString(), QString(), QString(), QString(), QString(), 0));
    // Has to be set before addArchiverProperties() runs, because the family part inserts this
    // pointer into the set and it is null until now.
    tavisk().platform.libraryClass = libraryClass;
    EXPECT_EQ(system->platformName(), "ARM");
    // The number is what FixedPlatform::platformFlags() returns, so the id comes from the family
    // part.
    EXPECT_EQ(system->targetId(app, kDebug), 8u);
    EXPECT_EQ(system->executableFileExtension(app, kDebug), ".axf");
    EXPECT_EQ(system->getMacros(app, kDebug).value(QStringLiteral("EXE")), ".axf");
    // The true asks for the absolute form; the family part would answer "app.hex" for the relative
    // one.
    EXPECT_EQ(system->platformOutputFile(app, kDebug, true), "/out/app.hex");
    // The answer is the upToDate member of the family part, which stays false unless a test
    // changes it.
    EXPECT_FALSE(system->platformOptionsUpToDate(app, kDebug, QDateTime(), nullptr));
    StandardProjectSystem::ClassSet library;
    system->addArchiverProperties(app, kDebug, library);
    // The set must combine three sources: the family's own class, a general archive option and an
    // option of the maker's system.
    EXPECT_TRUE(library.count(libraryClass));
    EXPECT_TRUE(library.count(option("archive_post_build_command")));
    EXPECT_TRUE(library.count(tavisk().linkerUseIndirectFiles));
    StandardProjectSystem::ClassSet debug;
    system->addDebugProperties(app, kDebug, debug);
    EXPECT_TRUE(debug.count(tavisk().debugRTTChannel));
    EXPECT_TRUE(debug.count(tavisk().debugLoadFileOffset));
    EXPECT_TRUE(debug.count(option("debug_target_connection")));
}

TEST_F(TaviskGCCProjectSystemTest, OldLibraryReferencesAreTheFamilysToUpgrade)
{
    const QString old = QStringLiteral("$(CorvelDir)/zrt/lib");
    // The same old path goes on the solution and on the project, so that the later checks can tell
    // which of the two the load has changed.
    StandardProjectSystem::setAttribute(system->solution, QStringLiteral("library_path"), old);
    StandardProjectSystem::setAttribute(app, QStringLiteral("library_path"), old);
    system->solutionLoaded(system->solution);
    EXPECT_EQ(system->solution->attribute("library_path"), "$(PackagesDir)/libraries/libzrt/lib");
    EXPECT_EQ(app->attribute("library_path"), old) << "a project's values are not touched";
    // Loading has not called upgradeLibraryPaths(), the one function that appends to this list.
    EXPECT_TRUE(tavisk().platform.upgraded.isEmpty());
    // Both calls end in the family's text replacement: the leading "$(CorvelDir)/zrt" is exchanged
    // and "/x.c" is kept.
    EXPECT_EQ(system->mapTemplateSourcePath(QStringLiteral("$(CorvelDir)/zrt/x.c")),
              "$(PackagesDir)/libraries/libzrt/x.c");
    EXPECT_EQ(system->upgradePath(QStringLiteral("$(CorvelDir)/zrt/x.c")), "$(PackagesDir)/libraries/libzrt/x.c");
    system->upgradeElementPaths(app);
    // Comparing with a list of one element also shows that the family is called once, with the
    // root of the tree, and not again for the files below it.
    EXPECT_EQ(tavisk().platform.upgraded, QList<ProjectElement *>{app}) << "a tree's upgrade is the family's";
}

TEST_F(TaviskGCCProjectSystemTest, MapAndLogFilesOfTheLinkers)
{
    QString path;
    set(app, "linker_map_file", QStringLiteral("Yes"));
    // ASSERT rather than EXPECT, because path holds nothing useful to compare when the call
    // reports that there is no map file.
    ASSERT_TRUE(system->mapFileName(app, kDebug, QStringLiteral("/work/out/app.elf"), path));
    EXPECT_EQ(path, "/work/out/app.map");
    EXPECT_FALSE(system->usesBrannocLinker(app, kDebug));
    EXPECT_FALSE(system->linkerLogFileName(app, kDebug, path));

    set(app, tavisk().armLinkerVariant, QStringLiteral("BRANNOC"));
    set(app, "linker_map_file", QStringLiteral("No"));
    set(app, tavisk().linkMapFileFormat, QStringLiteral("HTML"));
    EXPECT_TRUE(system->usesBrannocLinker(app, kDebug));
    // The general option linker_map_file is "No" by now and a name is still expected, so with this
    // linker that option does not decide.
    ASSERT_TRUE(system->mapFileName(app, kDebug, QStringLiteral("/work/out/app.v1.elf"), path));
    // Just the last suffix is replaced, so "app.v1.elf" keeps its ".v1", and the HTML format
    // selects ".htm".
    EXPECT_EQ(path, "/work/out/app.v1.htm");
    EXPECT_FALSE(system->linkerLogFileName(app, kDebug, path)) << "no log unless asked for";
    set(app, tavisk().linkerLogFile, QStringLiteral("Yes"));
    set(app, "build_output_file_name", QStringLiteral("/work/out/app.v2.elf"));
    ASSERT_TRUE(system->linkerLogFileName(app, kDebug, path));
    // The name follows build_output_file_name; the fixture's outputFile, "/work/out/app.elf",
    // would have given "app.log".
    EXPECT_EQ(path, "/work/out/app.v2.log") << "named after the link's output";
}

TEST_F(TaviskGCCProjectSystemTest, DebuggerStartUpAnswersFollowTheToolSource)
{
    EXPECT_TRUE(system->compilesWithGCC(cFile, kDebug));
    EXPECT_FALSE(system->runsRanlib(cFile, kDebug));
    EXPECT_FALSE(system->usesModuleMapper(cFile, kDebug));
    QString text;
    // With the distribution's own tools an option that nobody has set still counts as set, and
    // text receives its default.
    EXPECT_TRUE(system->propertyValueIfSet(cFile, option("gcc_fast_math"), kDebug, text)) << "always set";
    EXPECT_EQ(text, "None");
    set(app, tavisk().armCompilerVariant, QStringLiteral("clang"));
    EXPECT_FALSE(system->compilesWithGCC(cFile, kDebug));

    set(app, tavisk().useExternalGcc, QStringLiteral("Yes"));
    // The compiler variant is still "clang" from the step above, so the external GCC takes
    // precedence over it.
    EXPECT_TRUE(system->compilesWithGCC(cFile, kDebug));
    EXPECT_TRUE(system->runsRanlib(cFile, kDebug));
    EXPECT_TRUE(system->usesModuleMapper(cFile, kDebug));
    // The same unset option as above, but with an external GCC it is reported as not set and its
    // default is not handed out.
    EXPECT_FALSE(system->propertyValueIfSet(cFile, option("gcc_fast_math"), kDebug, text));
}

TEST(TaviskPathTest, RelativePathsJoinTheBaseDirectory)
{
    // An absolute path comes back as it is and the base directory plays no part.
    EXPECT_EQ(TaviskGCCProjectSystem::makeAbsolutePath(QStringLiteral("/abs/x.c"), QStringLiteral("/base")),
              "/abs/x.c");
    // The result is normalised: ".." takes "app" off the base and "." disappears, which leaves
    // "/base/src/x.c".
    EXPECT_EQ(TaviskGCCProjectSystem::makeAbsolutePath(QStringLiteral("../src/./x.c"), QStringLiteral("/base/app")),
              "/base/src/x.c");
}
