/*
 * Checks how stored property values turn into command-line words and into the rows of the
 * properties window. A test stores texts on the solution, a project or a file under a
 * configuration name, asks the project system for the result and compares the words joined with
 * "|", so order and word borders show in one string. Later tests feed generic property classes
 * parsed from XML, record the command added after linking, and list an element's properties as a
 * table or as rows.
 */
#include "ConfigurationFixture.h"
#include "GenericPropertyClass.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "PropertyType.h"
#include "PropertyValue.h"
#include "PropertyValueList.h"
#include "XMLDocument.h"

namespace {
// The separator goes between words only, so an empty list and a list holding one empty word both
// give an empty text.
QString joined(const QStringList &list)
{
    return list.join(QLatin1Char('|'));
}
}

class PropertyValueListTest : public ConfigurationFixture
{
protected:
    ProjectElement *app() const { return project(QStringLiteral("App")); }
};

TEST_F(PropertyValueListTest, ContributionsRunOutermostFirstWithinEachElementCommonFirst)
{
    set(system->solution, "c_preprocessor_definitions", "Common", "A");
    set(system->solution, "c_preprocessor_definitions", "Debug", "B");
    set(app(), "c_preprocessor_definitions", "Common", "C");
    set(app(), "c_preprocessor_definitions", "Debug", "D");
    set(sourceFile(), "c_preprocessor_definitions", "Debug", "E");
    // The solution gives A then B, the project C then D, and the file only E. A compiler that lets
    // the last definition win thus sees the most specific one last.
    EXPECT_EQ(joined(system->getDefineOptions(sourceFile(), "Debug", 2, true, false)), "-DA|-DB|-DC|-DD|-DE");
    // "Common" alone ignores the named configurations.
    EXPECT_EQ(joined(system->getDefineOptions(sourceFile(), "Common", 2, true, false)), "-DA|-DC");
}

TEST_F(PropertyValueListTest, InheritedConfigurationsComeBetweenCommonAndTheOwnValueInReverseOrder)
{
    set(app(), "c_preprocessor_undefinitions", "ARM Debug", "X");
    set(app(), "c_preprocessor_undefinitions", "ARM", "Y");
    set(app(), "c_preprocessor_undefinitions", "Debug", "Z");
    set(app(), "c_preprocessor_undefinitions", "Common", "W");
    set(system->solution, "c_preprocessor_undefinitions", "Common", "W");
    // W appears twice because the solution and the project both store it: equal values are not
    // merged. Within the project the order is Common (W), Debug (Z), ARM (Y) and last the
    // configuration's own X.
    EXPECT_EQ(joined(system->getUndefineOptions(app(), "ARM Debug", 0, false, false)), "-UW|-UW|-UZ|-UY|-UX");
}

TEST_F(PropertyValueListTest, SplittingQuotingAndMacros)
{
    struct Case
    {
        const char *value;
        // When true, a backslash takes the next character literally, so "X=1\;Y" stays one word.
        // When false, the same text splits at the semicolon and the backslash stays at the end of
        // the first word.
        bool escapedSplit;
        // Puts a backslash before each double quote of the value, as S="hi" shows.
        bool escapeQuotes;
        const char *words;
    };
    // Empty parts vanish, so ";;" gives no words, but the blank after the semicolon in "A; B" is
    // kept. A backslash at the very end has nothing to escape and stays. The macro list needs its
    // own "\;" so that Pair holds "x;y", and that semicolon does not split the definition using
    // it.
    const Case cases[] = {
        {"A; B", true, false, "-DA|-D B"},
        {"X=1\\;Y", true, false, "-DX=1;Y"},
        {"X=1\\;Y", false, false, "-DX=1\\|-DY"},
        {"a\\\\b;c\\n", true, false, "-Da\\b|-Dcn"},
        {"T\\", true, false, "-DT\\"},
        {";;", true, false, ""},
        {"S=\"hi\"", true, true, "-DS=\\\"hi\\\""},
        {"M=$(Pair)", true, false, "-DM=x;y"},
    };
    set(app(), "macros", "Common", "Pair=x\\;y");
    // Each case overwrites the same stored value, so the cases do not add up.
    for (const Case &c : cases) {
        set(app(), "c_preprocessor_definitions", "Common", QString::fromUtf8(c.value));
        EXPECT_EQ(joined(system->getDefineOptions(app(), "Release", 0, c.escapedSplit, c.escapeQuotes)), c.words)
            << c.value;
    }
}

TEST_F(PropertyValueListTest, LanguageVariantsFollowTheBuildAction)
{
    set(app(), "c_preprocessor_definitions", "Common", "ALL");
    set(app(), "c_preprocessor_definitions_c_only", "Common", "C");
    set(app(), "c_preprocessor_definitions_cpp_only", "Common", "CXX");
    set(app(), "c_preprocessor_definitions_asm_only", "Common", "ASM");
    // The first number is the build action: 2 adds the C list, 3 the C++ list and 4 the assembler
    // list, after the shared definitions. Actions 5 and 7 get the shared ones alone.
    const std::pair<int, const char *> cases[] = {
        {2, "-DALL|-DC"}, {3, "-DALL|-DCXX"}, {4, "-DALL|-DASM"}, {5, "-DALL"}, {7, "-DALL"}};
    for (const auto &c : cases)
        EXPECT_EQ(joined(system->getDefineOptions(app(), "Debug", c.first, true, false)), c.second) << c.first;
}

TEST_F(PropertyValueListTest, IncludeDirectories)
{
    // Nothing is stored yet, so this is the property's default, ".".
    EXPECT_EQ(joined(system->getPathList(app(), "Debug", 2, true, false)), "-I.");
    set(app(), "c_user_include_directories", "Common", "");
    // A stored empty text replaces the default instead of falling back to it.
    EXPECT_EQ(joined(system->getPathList(app(), "Debug", 2, true, false)), "");
    set(app(), "c_user_include_directories", "Common", "/opt/x/../inc/;../inc;/my dir//inc");
    // "/opt/x/../inc/" loses the "x/.." pair but keeps its final slash, "../inc" has nothing to
    // cancel and stays, and the double slash becomes one. The blank does not split the path.
    EXPECT_EQ(joined(system->getPathList(app(), "Debug", 2, true, false)), "-I/opt/inc/|-I../inc|-I/my dir/inc");
    // The quotes go around the path only, after -I.
    EXPECT_EQ(joined(system->getPathList(app(), "Debug", 2, true, true)),
              "-I\"/opt/inc/\"|-I\"../inc\"|-I\"/my dir/inc\"");
}

TEST_F(PropertyValueListTest, IncludeAndMacroFilesAppendToTheCallersList)
{
    set(app(), "c_include_files", "Common", "$(ProjectDir)/force.h");
    set(app(), "c_macros_files", "Debug", "m.h");
    QStringList list{QStringLiteral("first")};
    system->getIncludeFileList(app(), "Debug", 2, list);
    system->getMacroFileList(app(), "Debug", 2, list);
    // The caller's "first" must survive both calls. The names carry no option prefix, and "m.h"
    // stays relative as written.
    EXPECT_EQ(joined(list), "first|" + path("app") + "/force.h|m.h");
}

TEST_F(PropertyValueListTest, ValuesHoldingMacroIntroducersExpandToAnEnd)
{
    // An introducer without an end, a home directory holding "$(" and a macro that refers to
    // itself all come back as text.
    macros.setMacro(QStringLiteral("HOME"), QStringLiteral("/home/$(HOME)"), QString());
    set(app(), "c_preprocessor_definitions", "Common", "A=$(;B=$(HOME);C=$(Self)");
    set(app(), "macros", "Common", "Self=$(Self)x");
    const QStringList words = system->getDefineOptions(app(), "Debug", 0, true, false);
    // The unfinished "$(" in the first definition must not swallow the semicolons after it. The
    // size is asserted because the next lines index the list.
    ASSERT_EQ(words.size(), 3);
    // Only the beginning of each word is fixed here; how much of the unresolved text follows is
    // left open.
    EXPECT_TRUE(words[0].startsWith("-DA=")) << words[0].toStdString();
    EXPECT_TRUE(words[1].startsWith("-DB=/home/")) << words[1].toStdString();
    EXPECT_TRUE(words[2].startsWith("-DC=")) << words[2].toStdString();
    set(app(), "build_intermediate_directory", "Common", "$(ProjectDir)/$(");
    EXPECT_TRUE(system->getExpandedPropertyValue(app(), propertyClass("build_intermediate_directory"), "Debug")
                    .startsWith(path("app")));
    // The directory's own text names the macro that stands for it, so expanding it must stop
    // instead of going round.
    system->corvelDirText = QStringLiteral("/opt/$(CorvelDir)/$(");
    set(app(), "c_preprocessor_definitions", "Common", "D=$(CorvelDir)");
    EXPECT_TRUE(system->getDefineOptions(app(), "Debug", 0, true, false).value(0).startsWith("-DD=/opt/"));
}

TEST_F(PropertyValueListTest, LinkPatchCommandGetsTheTargetPath)
{
    RecordingBuilder builder;
    system->addLinkPatchCommand(app(), "Debug", "/out/app.elf", &builder);
    // Without a stored command the builder is not called at all.
    EXPECT_TRUE(builder.lines.isEmpty());
    set(app(), "linker_patch_build_command", "Common", "patch \"$(TargetPath)\" --name \"a b\"");
    system->addLinkPatchCommand(app(), "Debug", "/out/my app.elf", &builder);
    // The command runs in the project's directory. Its quotes group words and are then dropped, so
    // the target path with a blank stays one argument.
    EXPECT_EQ(joined(builder.lines), "run " + path("app") + " patch|/out/my app.elf|--name|a b");

    // A failed command's output file is deleted: the patch command names none, so a failing
    // script of the user's stays.
    struct OutputBuilder : RecordingBuilder {
        // Keeps the output name alone, in place of the line the base class records.
        void runCommand(const QString &, const QStringList &, const QString &output) override { outputs << output; }
        QStringList outputs;
    } outputs;
    set(app(), "linker_patch_build_command", "Common", "./fail.sh");
    system->addLinkPatchCommand(app(), "Debug", "/out/app.elf", &outputs);
    // One empty entry means the command ran once without an output file; an empty list would mean
    // it never ran.
    EXPECT_EQ(outputs.outputs, QStringList{QString()});
}

TEST_F(PropertyValueListTest, GenericOptionsGiveTheirWords)
{
    std::vector<std::unique_ptr<GenericPropertyClass>> owned;
    QList<GenericPropertyClass *> classes;
    // The list holds plain pointers, while "owned" keeps the classes alive until the test ends.
    // The order of these calls is the order of the resulting words.
    const auto add = [&](const char *xml) {
        XMLDocument document;
        EXPECT_TRUE(document.parse(xml));
        owned.push_back(std::make_unique<GenericPropertyClass>(document.root));
        classes.append(owned.back().get());
        return owned.back().get();
    };
    GenericPropertyClass *all = add(R"(<property name="w_all" type="Enumeration" default="On"><value value="On" option="-Wall;-Wextra"/>)"
        R"(<value value="Off" option=""/></property>)");
    add(R"(<property name="w_clang" type="Enumeration" variant="clang" default="On">)"
        R"(<value value="On" option="-Weverything"/></property>)");
    // The text in "append" is added to every word of the option, giving "-fa=App" and "-fb=App".
    // The raw string needs the x delimiter because the macro's closing parenthesis is followed by
    // a quote.
    add(R"x(<property name="w_dir" type="Enumeration" default="On" append="$(ProjectName)">)x"
        R"x(<value value="On" option="-fa=;-fb="/></property>)x");
    QStringList words;
    system->appendOptions(classes, app(), "Debug", words, "gcc");
    // "-Wall;-Wextra" gives two words, and the property for the clang variant is skipped for gcc.
    EXPECT_EQ(joined(words), "-Wall|-Wextra|-fa=App|-fb=App");
    system->setElementPropertyValue(app(), all, "Common", "Off");
    words.clear();
    system->appendOptions(classes, app(), "Debug", words, "clang");
    // "Off" has an empty option, which adds no word rather than an empty one.
    EXPECT_EQ(joined(words), "-Weverything|-fa=App|-fb=App");
}

TEST_F(PropertyValueListTest, ValueTableListsEveryRegisteredPropertyByName)
{
    set(app(), "c_preprocessor_definitions", "Debug", "D");
    const QMap<QString, QString> table = system->getPropertyValueTable(app(), "Debug");
    EXPECT_EQ(table.value("c_preprocessor_definitions"), "D");
    EXPECT_EQ(table.value("c_user_include_directories"), ".");
    // Properties without a stored value have an entry too, as the default "." above shows.
    EXPECT_EQ(table.size(), system->nameRegistry.size());
}

TEST_F(PropertyValueListTest, PropertiesWindowRowsByElementKind)
{
    const auto names = [&](ProjectElement *element) {
        std::unique_ptr<PropertyValueList> list(system->elementPropertyValues(element, "Debug"));
        QStringList result;
        for (PropertyValue *value : *list)
            result.append(value->propertyClass()->name());
        return result;
    };
    // The applicable properties come first, then the rows of the element's kind.
    const QStringList file = names(sourceFile());
    const int fullPath = file.indexOf("full_path");
    // Must hold before fullPath serves as an index below; it also fails when the row is missing,
    // where indexOf gives -1.
    ASSERT_GT(fullPath, 0);
    EXPECT_LT(file.indexOf("build_exclude_from_build"), fullPath);
    EXPECT_EQ(file.value(fullPath + 1), "file_name");
    EXPECT_LT(file.indexOf("file_name"), file.indexOf("code_completion_options"));
    std::unique_ptr<PropertyValueList> fileValues(system->elementPropertyValues(sourceFile(), "Debug"));
    // An index taken from the names fits this second list because both are built for the same file
    // and configuration.
    EXPECT_EQ(fileValues->at(fullPath)->propertyValue(), path("app/src/main.c"));

    const QStringList project = names(app());
    EXPECT_EQ(project.mid(project.indexOf("project_type"), 3),
              (QStringList{"project_type", "project_directory", "full_project_directory"}));
    EXPECT_TRUE(project.contains("post_build_command_control"));
    EXPECT_TRUE(project.contains("linker_output_format"));
    const QStringList folder = names(StandardProjectSystem::parentElement(sourceFile()));
    EXPECT_EQ(folder.mid(folder.indexOf("filter"), 2), (QStringList{"filter", "project_inhibit_indexing"}));
    EXPECT_TRUE(names(system->solution).contains("name"));
}
