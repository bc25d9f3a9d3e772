/*
 * Checks how the project system finds the files that describe a link, namely the memory map, the
 * section placement and the linker script, and how these enter the link's inputs. The fixture
 * swaps in a project system with two adjustable hooks, and tests set properties on App, create
 * files and call the locate operations through one helper. Each locate operation returns whether
 * it succeeded, puts the name in an output string, and reports a missing file only when it is
 * given a builder. The last test checks the same choices through buildInputs.
 */
#include "ConfigurationFixture.h"

#include <QDir>

namespace {
// A toolchain whose linker may insist on a script and that names its own script directories.
class ScriptSearchingSystem : public StandardProjectSystem
{
public:
    using StandardProjectSystem::StandardProjectSystem;
    // Tests switch this through needsScript while the solution is open, so both kinds of linker
    // are covered without reloading.
    bool usesBrannocLinker(ProjectElement *, const QString &) override { return needsScript; }
    QStringList linkerSearchPaths(ProjectElement *, const QString &) override { return directories; }

    bool needsScript = false;
    QStringList directories;
};

using Locate = bool (StandardProjectSystem::*)(ProjectElement *, const QString &, QString &, Builder *);

// The two texts differ only in their document type, with nothing else to tell a memory map from a
// placement file.
const QByteArray kMemoryMapText = "<!DOCTYPE Board_Memory_Definition_File>\n<Root/>\n";
const QByteArray kPlacementText = "<!DOCTYPE Linker_Placement_File>\n<Root/>\n";
}

class LinkDescriptionFilesTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        auto searching = std::make_unique<ScriptSearchingSystem>(&macros, QString(), QStringList(), false,
                                                                 QString(), &helpers, QStringLiteral("/opt/quenmark"));
        // The plain pointer is taken before ownership moves to system. It gives access to the
        // hooks, which the base type does not have, and is valid only as long as system keeps this
        // object.
        hooks = searching.get();
        // Replaces the project system of the base set-up, so the solution has to be opened after
        // this.
        system = std::move(searching);
        openSolution();
        ASSERT_NE(app(), nullptr);
    }

    ProjectElement *app() const { return project(QStringLiteral("App")); }
    void set(const char *name, const QString &value)
    {
        // Set in Common, while lookups ask for Debug, so the tests rely on Debug inheriting the
        // value.
        system->setElementPropertyValue(app(), propertyClass(name), QStringLiteral("Common"), value);
    }
    // Runs one of the locate operations for App in Debug, so $(Configuration) in a property
    // becomes "Debug". Without a builder the operation is expected to stay silent.
    bool locate(Locate operation, QString &found, Builder *builder = nullptr)
    {
        return (system.get()->*operation)(app(), QStringLiteral("Debug"), found, builder);
    }

    ScriptSearchingSystem *hooks = nullptr;
};

// The memory map and the section placement file are found the same way.
TEST_F(LinkDescriptionFilesTest, MemoryMapAndSectionPlacementFiles)
{
    // What differs between the two lookups: the operation, its property, a valid file text, the
    // title of the reported step and the first words of the warning.
    struct Twin
    {
        Locate operation;
        const char *property;
        QByteArray text;
        const char *step;
        const char *missing;
    };
    const Twin twins[] = {
        {&StandardProjectSystem::locateMemoryMapFile, "linker_memory_map_file", kMemoryMapText,
         "Locating Memory Map File", "Memory map file"},
        {&StandardProjectSystem::locateSectionPlacementFile, "linker_section_placement_file", kPlacementText,
         "Locating Section Placement File", "Section placement file"},
    };
    for (const Twin &twin : twins) {
        SCOPED_TRACE(twin.property);
        RecordingBuilder builder;
        // Starts with a value that no lookup gives, so the next check shows that an empty property
        // clears the name.
        QString found = QStringLiteral("unchanged");
        EXPECT_FALSE(locate(twin.operation, found, &builder)) << "an empty property is no failure";
        EXPECT_EQ(found, "");

        writeFile("app/board/Debug.xml", twin.text);
        set(twin.property, "board/$(Configuration).xml");
        EXPECT_TRUE(locate(twin.operation, found, &builder));
        EXPECT_EQ(found, path("app") + "/board/Debug.xml") << "taken relative to the project directory";
        set(twin.property, path("app/board/Debug.xml"));
        EXPECT_TRUE(locate(twin.operation, found, &builder));
        EXPECT_EQ(found, path("app/board/Debug.xml"));
        set(twin.property, "/board/Debug.xml");
        // No such file is at the root, although one lies at app/board/Debug.xml. The name is still
        // handed back after the failure.
        EXPECT_FALSE(locate(twin.operation, found)) << "an absolute name is not looked for below the project";
        EXPECT_EQ(found, "/board/Debug.xml");
        QDir().mkpath(path("app/board/dir.xml"));
        set(twin.property, "board/dir.xml");
        EXPECT_FALSE(locate(twin.operation, found)) << "a directory is no file";

        set(twin.property, "$(Configuration)/missing.xml");
        EXPECT_FALSE(locate(twin.operation, found));
        // The last lookups failed without a builder, and the earlier ones with a builder succeeded
        // or had an empty property, so no line has been recorded yet.
        EXPECT_TRUE(builder.lines.isEmpty()) << "nothing is reported without a builder";
        EXPECT_FALSE(locate(twin.operation, found, &builder));
        EXPECT_EQ(found, path("app") + "/Debug/missing.xml");
        // The warning quotes the property as it was typed, with $(Configuration), whereas the
        // returned name has it replaced.
        EXPECT_EQ(builder.lines, (QStringList{QStringLiteral("begin ") + twin.step,
                                              QStringLiteral("warning ") + twin.missing +
                                                  " '$(Configuration)/missing.xml' does not exist.",
                                              "end"}));

        // A file element of the type wins over the property, missing or not.
        ProjectElement *file = system->addFile(app(), QStringLiteral("board/Debug.xml"));
        // The property still names the missing file, so only the added file element can make this
        // succeed.
        EXPECT_TRUE(locate(twin.operation, found));
        EXPECT_EQ(found, path("app/board/Debug.xml"));
        // Removed so that the next round starts without a file element in App left over from this
        // one.
        system->removeElement(file, true);
    }
}

TEST_F(LinkDescriptionFilesTest, LinkerScriptNeedsItsSwitchOrTheToolchain)
{
    // A script that is part of the project but excluded from the build must not be used; otherwise
    // the first lookup below would succeed.
    ProjectElement *excluded = system->addFile(app(), QStringLiteral("ld/excluded.ld"));
    system->setElementPropertyValue(excluded, propertyClass("build_exclude_from_build"), "Common", "Yes");
    writeFile("app/ld/app.ld", "");
    set("link_linker_script_file", "ld/app.ld");
    RecordingBuilder builder;
    QString found = QStringLiteral("unchanged");
    EXPECT_FALSE(locate(&StandardProjectSystem::locateLinkerScript, found, &builder));
    // With no switch and no demand from the linker the name is left untouched, unlike the memory
    // map lookup, which clears it.
    EXPECT_EQ(found, "unchanged");
    EXPECT_TRUE(builder.lines.isEmpty());

    // The linker's demand alone is enough here, and below the switch alone is enough.
    hooks->needsScript = true;
    EXPECT_TRUE(locate(&StandardProjectSystem::locateLinkerScript, found, &builder));
    EXPECT_EQ(found, path("app") + "/ld/app.ld");
    hooks->needsScript = false;
    set("link_use_linker_script_file", "Yes");
    EXPECT_TRUE(locate(&StandardProjectSystem::locateLinkerScript, found, &builder));

    ProjectElement *script = system->addFile(app(), QStringLiteral("ld/project.ld"));
    set("link_use_linker_script_file", "No");
    EXPECT_TRUE(locate(&StandardProjectSystem::locateLinkerScript, found, &builder))
        << "a project file needs no switch";
    // The script in the project also wins over ld/app.ld, which the property still names.
    EXPECT_EQ(found, path("app/ld/project.ld"));
    system->removeElement(script, true);
    EXPECT_TRUE(builder.lines.isEmpty());
}

TEST_F(LinkDescriptionFilesTest, LinkerScriptSearchAndThePreLinkOutput)
{
    set("link_use_linker_script_file", "Yes");
    writeFile("first/other.ld", "");
    writeFile("second/gen.ld", "");
    // Only the second directory holds gen.ld, so the search has to go on after the first one
    // fails.
    hooks->directories = QStringList{path("first"), path("second")};
    set("link_linker_script_file", "gen.ld");
    QString found;
    EXPECT_TRUE(locate(&StandardProjectSystem::locateLinkerScript, found));
    EXPECT_EQ(found, path("second") + "/gen.ld");

    set("link_linker_script_file", "$(Configuration).ld");
    RecordingBuilder builder;
    EXPECT_FALSE(locate(&StandardProjectSystem::locateLinkerScript, found, &builder));
    // A script that is not found comes back as the bare expanded name, without any directory.
    EXPECT_EQ(found, "Debug.ld");
    EXPECT_EQ(builder.lines, (QStringList{"begin Locating Linker Script File",
                                          "warning Linker script file '$(Configuration).ld' does not exist.",
                                          "end"}));

    set("linker_pre_build_command_output_file_name", "$(Configuration).ld");
    builder.lines.clear();
    // Both properties read $(Configuration).ld, so the script's name equals the name of the
    // pre-link output and is accepted although no such file exists yet.
    EXPECT_TRUE(locate(&StandardProjectSystem::locateLinkerScript, found, &builder))
        << "the pre-link command will write it";
    EXPECT_EQ(found, "Debug.ld");
    // No script named and no pre-link output: the empty names must not match, and an empty name is
    // no failure, whether the switch or the linker asks for a script.
    set("link_linker_script_file", "");
    set("linker_pre_build_command_output_file_name", "");
    builder.lines.clear();
    EXPECT_FALSE(locate(&StandardProjectSystem::locateLinkerScript, found, &builder));
    hooks->needsScript = true;
    set("link_use_linker_script_file", "No");
    EXPECT_FALSE(locate(&StandardProjectSystem::locateLinkerScript, found, &builder));
    EXPECT_TRUE(builder.lines.isEmpty()) << builder.lines.join('\n').toStdString();
}

TEST_F(LinkDescriptionFilesTest, LinkInputsTakeTheScriptOrElseThePlacementAndMap)
{
    set("linker_additional_files", "/libs/extra.a");
    QStringList base;
    // The list without any description files serves as the baseline. Its last entry is the
    // additional library.
    system->buildInputs(app(), "Debug", true, false, false, base);
    ASSERT_EQ(base.value(base.size() - 1), "/libs/extra.a");
    // Returns what was added to the baseline just before the library. If the baseline has 2
    // entries and the new list 4, this takes 2 entries from index 1. It holds only while the
    // additions stand together right before one last library.
    const auto inputsBeforeLibraries = [&](bool absolute) {
        QStringList inputs;
        system->buildInputs(app(), "Debug", absolute, false, false, inputs);
        return inputs.mid(base.size() - 1, inputs.size() - base.size());
    };

    writeFile("app/map.xml", kMemoryMapText);
    writeFile("app/place.xml", kPlacementText);
    set("linker_memory_map_file", "map.xml");
    set("linker_section_placement_file", "$(ProjectDir)/place.xml");
    // The placement file comes before the memory map.
    EXPECT_EQ(inputsBeforeLibraries(true), (QStringList{path("app/place.xml"), path("app") + "/map.xml"}));
    EXPECT_EQ(inputsBeforeLibraries(false), (QStringList{"place.xml", "map.xml"}));

    writeFile("app/app.ld", "");
    set("link_use_linker_script_file", "Yes");
    set("link_linker_script_file", "app.ld");
    // The script replaces both files, although their properties are still set.
    EXPECT_EQ(inputsBeforeLibraries(true), QStringList{path("app") + "/app.ld"});

    // A name found in the current directory is related to the project directory from where it lies.
    set("link_use_linker_script_file", "No");
    // Written beside app and not in it, so the name cannot be found from the project directory.
    writeFile("top.xml", kMemoryMapText);
    set("linker_memory_map_file", "top.xml");
    set("linker_section_placement_file", "");
    const QString current = QDir::currentPath();
    // The current directory belongs to the whole process. It is put back right after the call and
    // before the result is checked, so a failed check cannot leave it changed for later tests.
    ASSERT_TRUE(QDir::setCurrent(directory.path()));
    const QStringList relative = inputsBeforeLibraries(false);
    QDir::setCurrent(current);
    // Seen from app, the file in the directory above is ../top.xml; the plain "top.xml" would
    // point into the project.
    EXPECT_EQ(relative, QStringList{"../top.xml"});
}
