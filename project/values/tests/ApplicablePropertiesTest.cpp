/*
 * Checks which property classes the project system lists for an element in the "Debug"
 * configuration. Each test starts from a fresh solution with one "Executable" project, app, adds
 * the elements it needs and compares the class names that names() reads from
 * applicablePropertyValues. Some tests then change a property, register classes or swap the whole
 * system to see rows come and go. build() stands apart from SetUp so that the host test can run it
 * again on its own system.
 */
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "PropertyType.h"
#include "PropertyValue.h"
#include "PropertyValueList.h"
#include "SolutionFixture.h"
#include "ToolListOptionsFile.h"

#include <memory>

namespace {
const QString kDebug = QStringLiteral("Debug");

// The base lists as a GCC host system gives them: target-only classes left out.
class HostProjectSystem : public StandardProjectSystem
{
public:
    using StandardProjectSystem::StandardProjectSystem;
    bool isHostProjectSystem() override { return true; }
};
}

class ApplicablePropertiesTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        build();
    }

    void build()
    {
        system->newSolution(directory.path(), QStringLiteral("S"), 0);
        app = system->createProject(system->solution, QStringLiteral("App"), directory.path(),
                                    QStringLiteral("Executable"));
    }

    // Sorted, so that tests can compare whole lists without depending on the order in which rows
    // are added. The returned list belongs to the caller, hence the unique_ptr.
    QStringList names(ProjectElement *element)
    {
        std::unique_ptr<PropertyValueList> values(system->applicablePropertyValues(element, kDebug));
        QStringList result;
        for (PropertyValue *value : *values)
            result.append(value->propertyClass()->name());
        result.sort();
        return result;
    }
    ProjectElement *project(const char *type)
    {
        return system->createProject(system->solution, QString::fromLatin1(type), directory.path(),
                                     QString::fromLatin1(type));
    }

    ProjectElement *app = nullptr;
};

// The table is a sample: a case fails when a name in present is missing or one in absent is
// listed, and other rows go unnoticed. A .c file, for instance, must offer the C tidy checks and
// not the C++ ones, while a .cpp file has both. The comparisons after the table cover lists short
// enough to spell out in full.
TEST_F(ApplicablePropertiesTest, ListsByElementKindAndType)
{
    ProjectElement *library = project("Library");
    ProjectElement *staging = project("Staging");
    ProjectElement *combining = project("Combining");
    const struct {
        ProjectElement *element;
        std::vector<const char *> present;
        std::vector<const char *> absent;
    } cases[] = {
        {system->addFile(app, QStringLiteral("main.c")),
         {"external_c_compile_command", "build_object_file_name", "c_only_additional_options",
          "c_preprocessor_definitions_c_only", "clang_tidy_checks_c", "asm_generate_listing_file"},
         {"clang_tidy_checks_cpp", "analyze_command_cpp_options", "c_preprocessor_definitions_cpp_only"}},
        {system->addFile(app, QStringLiteral("util.cpp")),
         {"clang_tidy_checks_c", "clang_tidy_checks_cpp", "analyze_command_cpp_options", "is_cpp_project"},
         {"c_only_additional_options"}},
        {system->addFile(app, QStringLiteral("start.s")),
         {"external_assemble_command", "c_preprocessor_definitions_asm_only", "default_code_section"},
         {"asm_generate_listing_file", "clang_tidy_checks_c", "analyze_command"}},
        {system->addFile(library, QStringLiteral("lib.c")), {"build_exclude_from_build"}, {"stage_command"}},
        {system->addFolder(library, QStringLiteral("Src"), QString()),
         {"c_additional_options", "build_intermediate_directory", "unity_build_file_name",
          "unity_build_exclude_filter"},
         {"archive_post_build_command", "linker_additional_files"}},
        {library, {"archive_post_build_command", "build_output_file_name", "external_archive_command"},
         {"linker_additional_files", "debug_command_arguments"}},
        {app,
         {"linker_section_placement_file", "debug_target_connection", "external_load_address",
          "property_groups_file_path", "linker_printf_fmt_level"},
         {"link_linker_script_file", "archive_post_build_command"}},
    };
    for (const auto &c : cases) {
        const QStringList list = names(c.element);
        for (const char *name : c.present)
            EXPECT_TRUE(list.contains(QString::fromLatin1(name))) << name;
        for (const char *name : c.absent)
            EXPECT_FALSE(list.contains(QString::fromLatin1(name))) << name;
    }

    // An exact match; the expected names stand in sorted order because names() sorts.
    EXPECT_EQ(names(system->addFile(staging, QStringLiteral("a.bin"))),
              QStringList({"build_exclude_from_build", "stage_command", "stage_command_wd", "stage_output_filepath",
                           "stage_set_readonly"}));
    EXPECT_EQ(names(system->addFolder(combining, QStringLiteral("F"), QString())),
              QStringList({"build_always_rebuild", "build_exclude_from_build", "file_codec", "file_type"}));
    // Case counts in the type: "executable" is not taken for "Executable", and the project is left
    // with three general rows.
    EXPECT_EQ(names(project("executable")), QStringList({"build_always_rebuild", "build_exclude_from_build",
                                                         "file_codec"}));
    EXPECT_TRUE(names(StandardProjectSystem::configurationElement(app, QStringLiteral("Common"))).isEmpty());
}

TEST_F(ApplicablePropertiesTest, LinkerScriptAndOutputFormSwitches)
{
    system->setElementPropertyValue(app, propertyClass("link_use_linker_script_file"), kDebug,
                                    QStringLiteral("Yes"));
    // The switch swaps rows: without it, app lists the section placement file and not the linker
    // script file, as the table in the test above expects.
    const QStringList list = names(app);
    EXPECT_TRUE(list.contains("link_linker_script_file"));
    EXPECT_FALSE(list.contains("linker_section_placement_file"));
    EXPECT_FALSE(list.contains("linker_section_placement_macros"));

    PropertyClass *output = propertyClass("build_output_file_name");
    // Called for its side effect: listing a project's rows sets the default value of the shared
    // class to suit the project type. The library form is copied before app is listed, since the
    // class holds one default at a time.
    names(project("Library"));
    const QString libraryDefault = output->defaultValue();
    names(app);
    EXPECT_NE(output->defaultValue(), libraryDefault) << "the executable form again";
}

TEST_F(ApplicablePropertiesTest, TargetInterfaceClassesFollowThePlatform)
{
    // The vector owns the classes and the system gets bare pointers, so the vector has to outlive
    // the listings below.
    std::vector<std::unique_ptr<PropertyClass>> classes;
    for (int code : {0, 8, 20, 5}) {
        classes.emplace_back(new PropertyClass(QStringLiteral("target_option_%1").arg(code), PropertyType::String,
                                               QString(), QString(), QString(), QString(), QString(), 0));
        system->addPropertyClass(classes.back().get(), true, code);
    }
    const auto has = [](const QStringList &list, int code) {
        return list.contains(QStringLiteral("target_option_%1").arg(code));
    };
    // Before the test sets a platform, the classes added with 0 and 8 are listed for app and those
    // with 20 and 5 are not.
    QStringList list = names(app);
    EXPECT_TRUE(has(list, 0));
    EXPECT_TRUE(has(list, 8));
    EXPECT_FALSE(has(list, 20));
    EXPECT_FALSE(has(list, 5));
    system->rebuildProjectList(nullptr);
    list = names(system->solution);
    for (int code : {0, 8, 20, 5})
        EXPECT_TRUE(has(list, code)) << code;
    // Set in "Debug", the configuration that names() asks for. With this platform 8 and 20 change
    // places.
    system->setElementPropertyValue(app, system->platformClass, kDebug, QStringLiteral("RISCV"));
    list = names(app);
    EXPECT_FALSE(has(list, 8));
    EXPECT_TRUE(has(list, 20));
}

TEST_F(ApplicablePropertiesTest, ThePagesFilter)
{
    // The doubled semicolon makes an empty entry, which must not let through rows with an empty
    // page: the loop below would fail on them. The filter is set on the solution and has to reach
    // app below it.
    system->setElementPropertyValue(system->solution, propertyClass("properties_filter"), kDebug,
                                    QStringLiteral("Debugging;;Code"));
    std::unique_ptr<PropertyValueList> values(system->applicablePropertyValues(app, kDebug));
    // Without any row the loop would check nothing and pass.
    ASSERT_FALSE(values->isEmpty());
    for (PropertyValue *value : *values) {
        const QString page = value->propertyClass()->page();
        EXPECT_TRUE(page == "Debugging" || page == "Code") << page.toStdString();
    }
}

TEST_F(ApplicablePropertiesTest, AHostSystemLeavesTargetClassesOut)
{
    // The solution is closed while its system still exists, as the assignment below destroys that
    // system. app would then point to an element of the old solution, so build() makes a new one.
    system->closeSolution();
    system = std::make_unique<HostProjectSystem>(&macros, QString(), QStringList(), false, QString(), &helpers,
                                                 QStringLiteral("/opt/quenmark"));
    build();
    const QStringList list = names(app);
    for (const char *name : {"default_code_section", "linker_memory_map_file", "linker_map_file",
                             "linker_printf_fmt_level", "debug_target_connection", "external_load_address"})
        EXPECT_FALSE(list.contains(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(list.contains("debug_command_arguments"));
    EXPECT_TRUE(list.contains("debug_working_directory"));
}

TEST_F(ApplicablePropertiesTest, TheOptionSetContributesByTool)
{
    const QString options = writeFile(QStringLiteral("options.xml"),
                                      toolListOptionsFile("  <group name=\"o_board\" default=\"A\"><groupEntry name=\"A\"/></group>\n"));
    system->setElementPropertyValue(system->solution, propertyClass("build_generic_options_file_name"),
                                    QStringLiteral("Common"), options);
    ProjectElement *external = project("Externally Built Executable");
    const QStringList all{"o_asm", "o_board", "o_c", "o_cc", "o_cpp", "o_link"};
    const struct {
        ProjectElement *element;
        QStringList expected;
    } cases[] = {
        {system->addFile(app, QStringLiteral("main.c")), {"o_c", "o_cc"}},
        {system->addFile(app, QStringLiteral("util.cpp")), {"o_cc", "o_cpp"}},
        {system->addFile(app, QStringLiteral("start.s")), {"o_asm"}},
        {system->addFile(external, QStringLiteral("ext.c")), {"o_c", "o_cc"}},
        {system->addFile(external, QStringLiteral("ext.s")), {"o_asm"}},
        {app, all},
        {external, {"o_asm", "o_board", "o_c", "o_cc", "o_link"}},
        {project("Staging"), {}},
    };
    // Keeps just the option set's names, in the sorted order of names(), so the built-in rows do
    // not matter here. The empty expectation for "Staging" means that none of the options is
    // listed.
    for (const auto &c : cases) {
        QStringList found;
        for (const QString &name : names(c.element))
            if (all.contains(name))
                found.append(name);
        EXPECT_EQ(found, c.expected) << system->getElementName(c.element, false).toStdString();
    }

    // The option set's groups are not subject to the pages filter.
    system->setElementPropertyValue(system->solution, propertyClass("properties_filter"), kDebug,
                                    QStringLiteral("Debugging"));
    EXPECT_TRUE(names(app).contains("o_board"));
    // An ordinary option does pass through the filter: o_link is gone while the group o_board
    // stays.
    EXPECT_FALSE(names(app).contains("o_link"));
}
