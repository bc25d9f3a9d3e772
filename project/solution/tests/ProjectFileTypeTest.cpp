/*
 * Checks how a project system classifies files and projects: their type, source language, build
 * action, exclusion from the build and the library variants chosen by linker options. Each test
 * starts from a fresh solution with one executable project named App, adds files or folders to it
 * and sets options through set. Options go into the Common configuration unless a test names
 * another, while the answers are asked for in Debug, so most expectations also depend on Debug
 * inheriting from Common. File types are cached per file, which makes the order of writing a file,
 * asking for its type and changing options matter.
 */
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "SolutionFixture.h"

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kDebug = QStringLiteral("Debug");

// A project system with the object, library and executable extensions of the GCC toolchains.
class GccLikeProjectSystem : public StandardProjectSystem
{
public:
    using StandardProjectSystem::StandardProjectSystem;
    // These three suffixes are what makes x.o, libm.a and app.elf come out as object file, library
    // and executable in the first test.
    QString objectFileExtension() override { return QStringLiteral(".o"); }
    QString libraryFileExtension() override { return QStringLiteral(".a"); }
    QString executableFileExtension(ProjectElement *, const QString &) override { return QStringLiteral(".elf"); }
};
}

// A solution built in memory with one project; files are added by each test.
class ProjectFileTypeTest : public SolutionFixture
{
protected:
    // The base part runs first, because the macros, helpers and directory it provides go into the
    // system made here. That system replaces any the base has set up.
    void SetUp() override
    {
        SolutionFixture::SetUp();
        system = std::make_unique<GccLikeProjectSystem>(&macros, QString(), QStringList(), false, QString(),
                                                        &helpers, QStringLiteral("/opt/quenmark"));
        system->newSolution(directory.path(), QStringLiteral("S"), 0);
        app = system->createProject(system->solution, QStringLiteral("App"), directory.path(),
                                    QStringLiteral("Executable"));
    }

    // Sets an option in Common by default. Tests pass kDebug for build_exclude_from_build, so the
    // exclusion holds for that one configuration.
    void set(ProjectElement *element, const char *name, const QString &value, const QString &configuration = kCommon)
    {
        system->setElementPropertyValue(element, propertyClass(name), configuration, value);
    }
    QString type(ProjectElement *file) { return system->fileType(file, kDebug); }
    // The flags matter for headers: with ClassifyHeadersAsSources a header gets a compile action
    // instead of none.
    int action(ProjectElement *element, unsigned flags = 0) { return system->buildActionFor(element, kDebug, flags); }

    ProjectElement *app = nullptr;
};

// The suffix is compared without regard to case, so main.C is C and not C++. A name with no
// suffix, such as vector or Makefile, counts as a header. For .xml the document type inside the
// file decides.
TEST_F(ProjectFileTypeTest, FileTypesFollowTheSuffix)
{
    // The XML files are written before their types are asked for, because an answer is cached.
    // Without a known document type, as in plain.xml, or without a file, as for missing.xml, the
    // type is Default.
    writeFile(QStringLiteral("placement.xml"), "<!DOCTYPE Linker_Placement_File>\n<Root/>\n");
    writeFile(QStringLiteral("map.xml"), "<!DOCTYPE Board_Memory_Definition_File>\n<Root/>\n");
    writeFile(QStringLiteral("regs.xml"), "<!DOCTYPE Register_Definition_File>\n<Root/>\n");
    writeFile(QStringLiteral("plain.xml"), "<Root/>\n");
    const struct {
        const char *name;
        const char *type;
    } cases[] = {
        {"main.c", "C"}, {"main.C", "C"}, {"start.S", "Assembly"}, {"start.asm", "Assembly"},
        {"util.HPP", "Header"}, {"util.h", "Header"}, {"mod.cppm", "C++"}, {"mod.CPP", "C++"},
        {"vector", "Header"}, {"Makefile", "Header"}, {"notes.txt", "Default"}, {"x.o", "Object file"},
        {"X.O", "Object file"}, {"libm.a", "Library"}, {"app.elf", "Executable"}, {"flash.ld", "Linker Script"},
        {"placement.xml", "Section Placement"}, {"map.xml", "Memory Map"}, {"regs.xml", "Register Definitions"},
        {"plain.xml", "Default"}, {"missing.xml", "Default"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(type(system->addFile(app, QString::fromLatin1(c.name))), QString::fromLatin1(c.type)) << c.name;
}

// A file_type set on a file wins over its suffix, except for the value Default, which means that
// the suffix decides. The c_files_are_cpp option is applied on top of either result.
TEST_F(ProjectFileTypeTest, TheFileTypeOptionAndCFilesAsCpp)
{
    ProjectElement *script = system->addFile(app, QStringLiteral("flash.icf"));
    set(script, "file_type", QStringLiteral("Linker Script"));
    EXPECT_EQ(type(script), "Linker Script");
    EXPECT_TRUE(script->cachedFileType.isEmpty()) << "a chosen type is never cached";
    ProjectElement *asDefault = system->addFile(app, QStringLiteral("a.c"));
    set(asDefault, "file_type", QStringLiteral("Default"));
    EXPECT_EQ(type(asDefault), "C");
    ProjectElement *empty = system->addFile(app, QStringLiteral("readme.txt"));
    set(empty, "file_type", QString(""));
    EXPECT_EQ(type(empty), QString(""));
    // The suffix .inc plays no part here: the chosen type C is enough for c_files_are_cpp on the
    // project to turn it into C++.
    ProjectElement *chosenC = system->addFile(app, QStringLiteral("b.inc"));
    set(chosenC, "file_type", QStringLiteral("C"));
    set(app, "c_files_are_cpp", QStringLiteral("Yes"));
    EXPECT_EQ(type(chosenC), "C++");
    EXPECT_EQ(type(asDefault), "C++");
    // Since the option is applied after the cache is read, switching it needs no clearing of the
    // cache. a.c was cached as C before the switch and still comes out as C++.
    EXPECT_EQ(asDefault->cachedFileType, "C") << "the cache keeps the derived type";
    set(app, "file_type", QStringLiteral("C"));
    EXPECT_TRUE(type(app).isEmpty()) << "a project has no file type";
}

// Going by the cases, 1 stands for C, 2 for C++, 3 for a header and 0 for anything else, assembly
// included. The chosen type counts and not the suffix, so gen.c marked as Assembly gives 0.
TEST_F(ProjectFileTypeTest, TheSourceLanguageFollowsTheFileType)
{
    const struct {
        const char *name;
        const char *chosenType;
        int language;
    } cases[] = {
        {"main.c", nullptr, 1}, {"util.cpp", nullptr, 2}, {"api.h", nullptr, 3},  {"start.s", nullptr, 0},
        {"notes.txt", nullptr, 0}, {"b.inc", "C++", 2},  {"gen.c", "Assembly", 0},
    };
    for (const auto &c : cases) {
        ProjectElement *file = system->addFile(app, QString::fromLatin1(c.name));
        if (c.chosenType)
            set(file, "file_type", QString::fromLatin1(c.chosenType));
        EXPECT_EQ(system->sourceLanguage(file, kDebug), c.language) << c.name;
    }
    EXPECT_EQ(system->sourceLanguage(app, kDebug), 0) << "a project has no language";
}

// The first question finds no file and caches Default. Writing the file afterwards changes nothing
// until invalidateResolvedPath drops the cached answer; then the document type is read and the
// file is a memory map.
TEST_F(ProjectFileTypeTest, DefaultStaysCachedUntilTheNameIsResolvedAgain)
{
    ProjectElement *map = system->addFile(app, QStringLiteral("late.xml"));
    EXPECT_EQ(type(map), "Default");
    writeFile(QStringLiteral("late.xml"), "<!DOCTYPE Board_Memory_Definition_File>\n<Root/>\n");
    EXPECT_EQ(type(map), "Default");
    map->invalidateResolvedPath();
    EXPECT_EQ(type(map), "Memory Map");
}

// The project type is matched with its case, so executable in lower case gives 0. An externally
// built executable or library gives 5, the same action as a ready object file, until the command
// for its kind is set; then it gives 7 or 8 like a project built here.
TEST_F(ProjectFileTypeTest, BuildActionsOfProjects)
{
    const struct {
        const char *projectType;
        const char *option;
        int action;
    } cases[] = {
        {"Executable", nullptr, 7},
        {"Library", nullptr, 8},
        {"Object file", nullptr, StandardProjectSystem::BuildAction::None},
        {"Staging", nullptr, 9},
        {"Combining", nullptr, 10},
        {"Preprocess", nullptr, 0},
        {"executable", nullptr, 0},
        {"Externally Built Executable", nullptr, 5},
        {"Externally Built Executable", "external_link_command", 7},
        {"Externally Built Executable", "external_cpp_link_command", 5},
        {"Externally Built Library", nullptr, 5},
        {"Externally Built Library", "external_archive_command", 8},
        {"Externally Built Object file", "external_link_command", 0},
    };
    // Each case gets a new project that is removed again, so an option set for one case cannot
    // reach the next.
    for (const auto &c : cases) {
        ProjectElement *project = system->createProject(system->solution, QStringLiteral("P"), directory.path(),
                                                        QString::fromLatin1(c.projectType));
        if (c.option)
            set(project, c.option, QStringLiteral("make"));
        // The C++ link command alone leaves the action at 5, because this project is not a C++
        // one.
        EXPECT_EQ(action(project), c.action) << c.projectType << " " << (c.option ? c.option : "");
        system->removeElement(project, true);
    }
    // A C++ project links with its C++ command, unless the project names a prebuilt output.
    set(app, "project_type", QStringLiteral("Externally Built Executable"));
    set(app, "external_cpp_link_command", QStringLiteral("make"));
    set(app, "is_cpp_project", QStringLiteral("Yes"));
    // The C++ command counts now that is_cpp_project is Yes. Naming the finished file then turns
    // the action back from 7 to 5, although the command is still set.
    EXPECT_EQ(action(app), 7);
    set(app, "external_build_file_name", QStringLiteral("app.elf"));
    EXPECT_EQ(action(app), 5);
}

// Follows one set of files while the project type changes from Executable to externally built,
// Staging and Combining. The options build on each other, so the order of the steps matters:
// util.cpp, once excluded, stays excluded to the end.
TEST_F(ProjectFileTypeTest, BuildActionsOfFiles)
{
    ProjectElement *c = system->addFile(app, QStringLiteral("main.c"));
    ProjectElement *cpp = system->addFile(app, QStringLiteral("util.cpp"));
    ProjectElement *s = system->addFile(app, QStringLiteral("start.s"));
    ProjectElement *header = system->addFile(app, QStringLiteral("api.h"));
    ProjectElement *object = system->addFile(app, QStringLiteral("blob.o"));
    ProjectElement *text = system->addFile(app, QStringLiteral("notes.txt"));
    ProjectElement *folder = system->addFolder(app, QStringLiteral("Plain"), QString());
    ProjectElement *named = system->addFolder(app, QStringLiteral("Docs"), QString());
    // The file_name attribute is what lets a folder be staged like a file below; the folder named
    // Plain has none.
    named->setAttribute(QStringLiteral("file_name"), QStringLiteral("docs"));
    ProjectElement *unresolved = system->addFolder(app, QStringLiteral("Generated"), QString());
    unresolved->setAttribute(QStringLiteral("file_name"), QStringLiteral("$(NoSuchDirectory)"));
    // Under an ordinary executable, C gives 2, C++ gives 3, assembly 4 and a ready object file 5.
    // Headers, text files, folders and the solution give 0.
    EXPECT_EQ(action(c), 2);
    EXPECT_EQ(action(cpp), 3);
    EXPECT_EQ(action(s), 4);
    EXPECT_EQ(action(header), 0);
    EXPECT_EQ(action(header, StandardProjectSystem::ClassifyHeadersAsSources), 3) << "the project holds C++";
    EXPECT_EQ(action(object), 5);
    EXPECT_EQ(action(text), 0);
    EXPECT_EQ(action(folder), 0);
    EXPECT_EQ(action(system->solution), 0);
    set(cpp, "build_exclude_from_build", QStringLiteral("Yes"), kDebug);
    // An excluded file gives 1, not 0. With its only C++ file out of the build the project no
    // longer counts as C++, so the header is classified as C and gives 2 instead of 3.
    EXPECT_EQ(action(cpp), 1);
    EXPECT_EQ(action(header, StandardProjectSystem::ClassifyHeadersAsSources), 2) << "no C++ left in the build";

    set(app, "project_type", QStringLiteral("Externally Built Executable"));
    set(app, "external_c_compile_command", QStringLiteral("cc"));
    // An externally built project compiles just the kinds of file it has a command for: main.c has
    // one, start.s has none. The object file needs no command.
    EXPECT_EQ(action(c), 2);
    EXPECT_EQ(action(s), 0);
    EXPECT_EQ(action(object), 5);
    set(app, "project_type", QStringLiteral("Staging"));
    // Staging takes files of any type, so the text file gives 9 as well. Exclusion still comes
    // first, which keeps util.cpp at 1.
    EXPECT_EQ(action(text), 9);
    EXPECT_EQ(action(cpp), 1);
    EXPECT_EQ(action(named), 9);
    EXPECT_EQ(action(unresolved), 0) << "its name resolves to no file here";
    set(app, "project_type", QStringLiteral("Combining"));
    // Files of a combining project have no action of their own; the project as a whole has one, 10
    // in the test above.
    EXPECT_EQ(action(c), 0);
}

// A compile command makes main.c buildable in an externally built project, as the test above
// shows, but does not make a C file there preprocessable.
TEST_F(ProjectFileTypeTest, PreprocessAndUnityFolderTests)
{
    ProjectElement *folder = system->addFolder(app, QStringLiteral("Unity"), QString());
    ProjectElement *c = system->addFile(folder, QStringLiteral("a.c"));
    ProjectElement *text = system->addFile(app, QStringLiteral("notes.txt"));
    EXPECT_TRUE(system->canPreprocess(c, kDebug));
    EXPECT_FALSE(system->canPreprocess(text, kDebug));
    set(app, "project_type", QStringLiteral("Externally Built Library"));
    set(app, "external_c_compile_command", QStringLiteral("cc"));
    EXPECT_FALSE(system->canPreprocess(c, kDebug));

    set(app, "unity_build_file_name", QStringLiteral("$(ProjectName)_unity.c"));
    // The unity file name is set on the project and reaches the folder from there. The same folder
    // gives false when the last argument is true, and neither the project nor a file can be a
    // unity folder.
    EXPECT_TRUE(system->isUnityBuildFolder(folder, kDebug, false));
    EXPECT_FALSE(system->isUnityBuildFolder(folder, kDebug, true));
    EXPECT_FALSE(system->isUnityBuildFolder(app, kDebug, false));
    EXPECT_FALSE(system->isUnityBuildFolder(c, kDebug, false));
}

// findFile walks the tree from the given element downwards in order and returns the first match,
// so first.xml inside the folder comes before second.xml, which was added later. Given a file it
// can return that file itself, and without a match it returns null.
TEST_F(ProjectFileTypeTest, SpecialFilesAreFoundFirstInTheTreeUnlessExcluded)
{
    const QByteArray map = "<!DOCTYPE Board_Memory_Definition_File>\n<Root/>\n";
    writeFile(QStringLiteral("first.xml"), map);
    writeFile(QStringLiteral("second.xml"), map);
    ProjectElement *folder = system->addFolder(app, QStringLiteral("Maps"), QString());
    ProjectElement *first = system->addFile(folder, QStringLiteral("first.xml"));
    ProjectElement *second = system->addFile(app, QStringLiteral("second.xml"));
    system->addFile(app, QStringLiteral("broken.xml"));
    const QString memoryMap = QStringLiteral("Memory Map");
    EXPECT_EQ(system->findFile(app, kDebug, memoryMap), first);
    EXPECT_EQ(system->findFile(second, kDebug, memoryMap), second);
    EXPECT_EQ(system->findFile(folder, kDebug, QStringLiteral("Section Placement")), nullptr);

    set(first, "build_exclude_from_build", QStringLiteral("Yes"), kDebug);
    // The search passes over the excluded file and goes on to the next one of the same type.
    EXPECT_EQ(system->findFile(app, kDebug, memoryMap), second);
    EXPECT_TRUE(system->isExcludedFromBuild(first, kDebug));
    // A value that is neither "Yes" nor "No" hides the file without excluding it.
    set(second, "build_exclude_from_build", QString(""), kDebug);
    EXPECT_EQ(system->findFile(app, kDebug, memoryMap), nullptr);
    EXPECT_FALSE(system->isExcludedFromBuild(second, kDebug));

    ProjectElement *inside = system->addFile(folder, QStringLiteral("b.c"));
    set(folder, "build_exclude_from_build", QStringLiteral("Yes"), kDebug);
    // Exclusion passes from a folder to the files in it, but not up to the project that holds it.
    EXPECT_TRUE(system->isExcludedFromBuild(folder, kDebug));
    EXPECT_TRUE(system->isExcludedFromBuild(inside, kDebug));
    EXPECT_FALSE(system->isExcludedFromBuild(app, kDebug));
}

// The variant name is put together from the options: floating point, then level, then _nwp when
// width and precision are off, then _wchar. A null in the table leaves that option at its default.
TEST_F(ProjectFileTypeTest, LibraryVariantsFollowTheLinkerOptions)
{
    const struct {
        const char *level, *floatingPoint, *widthPrecision, *wchar;
        const char *printf;
    } printfCases[] = {
        {nullptr, nullptr, nullptr, nullptr, "float_long_long"},
        {"int", "No", "No", "Yes", "int_nwp_wchar"},
        {"long", "Float", nullptr, nullptr, "short_float_long"},
        {"int", "Float", "No", nullptr, "short_float_long"},
        {"long long", "Yes", nullptr, nullptr, "float_long_long"},
        {"long long", "No", "Yes", nullptr, "long_long"},
        {"short", "No", "No", nullptr, "_nwp"},
    };
    // With floating point on, the levels int and long both give long, and switching width and
    // precision off adds no _nwp, as the row with int, Float and No shows. Level short adds no
    // word, so without floating point just _nwp is left.
    for (const auto &c : printfCases) {
        ProjectElement *project = system->createProject(system->solution, QStringLiteral("P"), directory.path(),
                                                        QStringLiteral("Executable"));
        const std::pair<const char *, const char *> options[] = {
            {"linker_printf_fmt_level", c.level},
            {"linker_printf_fp_enabled", c.floatingPoint},
            {"linker_printf_width_precision_supported", c.widthPrecision},
            {"linker_printf_wchar_enabled", c.wchar}};
        for (const auto &option : options)
            if (option.second)
                set(project, option.first, QString::fromLatin1(option.second));
        EXPECT_EQ(system->printfLibraryVariant(project, kDebug), QString::fromLatin1(c.printf)) << c.printf;
        system->removeElement(project, true);
    }
    // For scanf the ending _cc stands for character group matching. Without floating point, level
    // long with matching off gives long, and level short with matching on leaves nothing but _cc.
    EXPECT_EQ(system->scanfLibraryVariant(app, kDebug), "float_long_long_cc");
    set(app, "linker_scanf_fmt_level", QStringLiteral("long"));
    set(app, "linker_scanf_fp_enabled", QStringLiteral("No"));
    set(app, "linker_scanf_character_group_matching_enabled", QStringLiteral("No"));
    EXPECT_EQ(system->scanfLibraryVariant(app, kDebug), "long");
    set(app, "linker_scanf_fmt_level", QStringLiteral("short"));
    set(app, "linker_scanf_character_group_matching_enabled", QStringLiteral("Yes"));
    EXPECT_EQ(system->scanfLibraryVariant(app, kDebug), "_cc");
}

// A null project is allowed and gives false. One C++ file that is part of the build is enough for
// true, and is_cpp_project gives true even when no such file is left.
TEST_F(ProjectFileTypeTest, TheCppProjectTestDetectsIncludedCppFiles)
{
    EXPECT_FALSE(system->usesCPlusPlus(nullptr, kDebug));
    EXPECT_FALSE(system->usesCPlusPlus(app, kDebug));
    ProjectElement *cpp = system->addFile(app, QStringLiteral("util.cpp"));
    EXPECT_TRUE(system->usesCPlusPlus(app, kDebug));
    set(cpp, "build_exclude_from_build", QStringLiteral("Yes"), kDebug);
    EXPECT_FALSE(system->usesCPlusPlus(app, kDebug));
    set(app, "is_cpp_project", QStringLiteral("Yes"));
    EXPECT_TRUE(system->usesCPlusPlus(app, kDebug));
}
