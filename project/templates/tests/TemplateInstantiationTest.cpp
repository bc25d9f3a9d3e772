/*
 * Exercises template instantiation against an open solution: items become folders, files,
 * properties and configurations, and refused or unusual items become progress messages. Most tests
 * hand apply() a fragment of XML; it writes a template file, loads it, finds the template T and
 * applies it to the project in created. The test then inspects the project, the solution and the
 * collected messages. These last for the whole test, so repeated apply() calls build on earlier
 * results unless created is pointed at a new project.
 */
#include "ProjectElement.h"
#include <project/tests/CollectingLoadProgress.h>
#include "ProjectTemplates.h"
#include "SolutionFixture.h"
#include "XMLElement.h"

#include <QDir>
#include <QFile>

namespace {
// The configuration that receives a property when its item names none.
const QString kCommon = QStringLiteral("Common");

class TemplateInstantiationTest : public SolutionFixture
{
protected:
    // The solution must be open before a project can be created under it. The project's directory
    // is made here as well, because tests place files and a link in it.
    void SetUp() override
    {
        SolutionFixture::SetUp();
        openSolution();
        created = system->createProject(system->solution, QStringLiteral("New"), QStringLiteral("new"),
                                        QStringLiteral("Executable"));
        QDir().mkpath(path(QStringLiteral("new")));
    }

    // Applies a template of the given items, with configuration templates beside it.
    void apply(const QByteArray &items, const QStringList &configurations = {}, const QStringList &choices = {},
               bool withProgress = true, const QByteArray &attributes = "type=\"Executable\"")
    {
        // The file is rewritten and a new collection loaded on each call, so a test can apply
        // different items in turn. The configuration templates are read from the member at this
        // point and must be set before the call.
        writeFile(QStringLiteral("templates.xml"),
                  "<projects><project template_name=\"T\" " + attributes + ">" + items + "</project>" +
                      configurationTemplates + "</projects>");
        ProjectTemplates templates(&macros, path(QStringLiteral("templates.xml")));
        XMLElement *element = templates.findTemplate(QStringLiteral("T"), 0);
        // A failed ASSERT returns from apply() only; the calling test goes on with no template
        // applied.
        ASSERT_TRUE(element);
        templates.applyTemplate(system.get(), system->solution, created, element, configurations, choices,
                                withProgress ? &progress : nullptr);
    }
    // An unset property and one set to nothing both compare equal to QString(), so a test that
    // needs the difference asks hasAttribute() instead.
    QString value(ProjectElement *element, const char *name, const QString &configuration = kCommon)
    {
        return system->getElementPropertyValue(element, propertyClass(name), configuration);
    }
    // Configurations are children of the same element, so they are skipped to leave the other
    // children in tree order.
    QStringList childNames(ProjectElement *element)
    {
        QStringList names;
        for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
             child = StandardProjectSystem::nextSiblingElement(child))
            if (!StandardProjectSystem::isConfiguration(child))
                names.append(StandardProjectSystem::elementName(child));
        return names;
    }

    ProjectElement *created = nullptr;
    CollectingLoadProgress progress;
    QByteArray configurationTemplates;
};
}

TEST_F(TemplateInstantiationTest, UnknownPropertyIsReportedOnlyWithProgress)
{
    apply("<property name=\"no_such\" value=\"1\"/>");
    EXPECT_EQ(progress.messages(),
              QStringList({"Can't find property for attribute 'no_such' in Project 'New' Configuration 'Common'"}));
    apply("<property name=\"no_such\" value=\"1\"/>", {}, {}, false);
    EXPECT_EQ(progress.messages().size(), 1);
    EXPECT_FALSE(StandardProjectSystem::hasAttribute(StandardProjectSystem::configurationElement(created, kCommon),
                                                     QStringLiteral("no_such")));
}

TEST_F(TemplateInstantiationTest, ConfigurationMacroRepeatsPropertiesOverTheList)
{
    // The $(Configuration) item runs once per listed configuration, giving Debug and Release the
    // value and leaving Common without one. Flash is not in the list but is named outright, so it
    // is set all the same.
    apply("<property name=\"c_optimization\" value=\"Size\" configuration=\"$(Configuration)\"/>"
          "<property name=\"c_defines\" value=\"FLASH\" configuration=\"Flash\"/>"
          "<property name=\"c_defines\" value=\"$(ProjectName)\" expand=\"yes\"/>",
          {QStringLiteral("Debug"), QStringLiteral("Release")});
    EXPECT_EQ(value(created, "c_optimization", QStringLiteral("Debug")), QLatin1String("Size"));
    EXPECT_EQ(value(created, "c_optimization", QStringLiteral("Release")), QLatin1String("Size"));
    EXPECT_EQ(value(created, "c_optimization"), QString());
    EXPECT_EQ(value(created, "c_defines", QStringLiteral("Flash")), QLatin1String("FLASH"));
    EXPECT_EQ(value(created, "c_defines"), QLatin1String("New"));
}

TEST_F(TemplateInstantiationTest, ExistingValuesAreKeptAndHiddenCreatesAConfiguration)
{
    // Set before the template is applied: a value already on the project wins over the template's.
    system->setElementPropertyValue(created, propertyClass("c_optimization"), kCommon, QStringLiteral("Keep"));
    apply("<property name=\"c_optimization\" value=\"Template\"/>"
          "<property name=\"hidden\" value=\"Yes\" configuration=\"Flash\"/>"
          "<property name=\"hidden\" value=\"No\" configuration=\"Common\"/>"
          "<property name=\"c_defines\" value_win32=\"ONLY_WIN32\"/>");
    EXPECT_EQ(value(created, "c_optimization"), QLatin1String("Keep"));
    ProjectElement *flash = StandardProjectSystem::configurationElement(created, QStringLiteral("Flash"));
    ASSERT_TRUE(flash);
    EXPECT_EQ(StandardProjectSystem::getAttribute(flash, QStringLiteral("hidden")), QLatin1String("Yes"));
    EXPECT_EQ(StandardProjectSystem::getAttribute(StandardProjectSystem::configurationElement(created, kCommon),
                                                  QStringLiteral("hidden")),
              QLatin1String("No"));
    // value_win32 only lets the item through; the value used is "value".
    EXPECT_TRUE(StandardProjectSystem::hasAttribute(StandardProjectSystem::configurationElement(created, kCommon),
                                                    QStringLiteral("c_defines")));
    // The item has no value attribute, so c_defines exists on Common with empty text; checking the
    // text alone would not show that the item got through.
    EXPECT_EQ(value(created, "c_defines"), QString());
}

TEST_F(TemplateInstantiationTest, ChoicesSelectFromTheListOrTheDefault)
{
    // Both choose elements are named board. With board=B the outer one takes B, yet the folder is
    // expected to hold a.c: the selection is not carried into a folder's items, so the inner
    // choose falls back to its default A.
    const QByteArray items = R"(<choose name="board" default="A">
        <choice name="A"><property name="c_defines" value="BOARD_A"/></choice>
        <choice name="B"><property name="c_defines" value="BOARD_B"/>
          <folder name="Boards"><choose name="board" default="A">
            <choice name="A"><file name="a.c"/></choice><choice name="B"><file name="b.c"/></choice>
          </choose></folder>
        </choice>
      </choose>)";
    apply(items, {}, {QStringLiteral("other=X"), QStringLiteral("board=B")});
    EXPECT_EQ(value(created, "c_defines"), QLatin1String("BOARD_B"));
    EXPECT_EQ(childNames(system->findFolder(created, QStringLiteral("Boards"))), QStringList({"a.c"}));
    // A new project is needed for the next case because existing values are kept: the BOARD_B
    // already on the first project would hide the default's BOARD_A.
    ProjectElement *second = system->createProject(system->solution, QStringLiteral("Second"), QStringLiteral("new"),
                                                   QStringLiteral("Executable"));
    created = second;
    apply(items);
    EXPECT_EQ(value(second, "c_defines"), QLatin1String("BOARD_A"));
    created = system->createProject(system->solution, QStringLiteral("Third"), QStringLiteral("new"),
                                    QStringLiteral("Executable"));
    // An entry without "=" still counts as an answer for board, but an empty one. No choice has
    // that name and the default is not used, so c_defines stays unset.
    apply(items, {}, {QStringLiteral("board")});
    EXPECT_EQ(value(created, "c_defines"), QString());
    // Only the text between the first and a second "=" names the choice.
    created = system->createProject(system->solution, QStringLiteral("Fourth"), QStringLiteral("new"),
                                    QStringLiteral("Executable"));
    apply(items, {}, {QStringLiteral("board=B=extra")});
    EXPECT_EQ(value(created, "c_defines"), QLatin1String("BOARD_B"));
}

TEST_F(TemplateInstantiationTest, FoldersFilesAndDynamicFolders)
{
    writeFile(QStringLiteral("new/gen/x.c"), "");
    apply(R"(<folder name="Source Files" filter="c;h"><file name="main.c"/><file name="$(ProjectName).c"/>
             <file name="$(ProjectName).h" expand="no"/></folder>
             <folder name="Source Files"/>
             <folder name="Generated" path="gen" recurse="No" filter="*.c"/>
             <folder name="Picked" path="gen" choose="yes"><file name="never.c"/></folder>)");
    // The second Source Files item reuses the first folder instead of adding another. Picked has
    // choose="yes" and creates nothing, so its never.c does not appear either.
    EXPECT_EQ(childNames(created), QStringList({"Source Files", "Generated"}));
    ProjectElement *sources = system->findFolder(created, QStringLiteral("Source Files"));
    // File names expand macros unless expand="no" is given: New.c against the literal
    // $(ProjectName).h.
    EXPECT_EQ(childNames(sources), QStringList({"main.c", "New.c", "$(ProjectName).h"}));
    EXPECT_EQ(value(sources, "filter"), QLatin1String("c;h"));
    ProjectElement *generated = system->findFolder(created, QStringLiteral("Generated"));
    EXPECT_TRUE(system->isDynamicFolder(generated));
    EXPECT_EQ(StandardProjectSystem::getAttribute(generated, QStringLiteral("recurse")), QLatin1String("Yes"));
    EXPECT_EQ(childNames(generated), QStringList({"x.c"}));
}

TEST_F(TemplateInstantiationTest, SourceFilesNeedWithSource)
{
    // The source EMPTY does not depend on with_source, so the first call adds e.c, while shown.c
    // has to wait until the project has the attribute.
    const QByteArray items = "<file name=\"shown.c\" source=\"$(SampleDir)/crt0.s\"/><file name=\"e.c\" source=\"EMPTY\"/>";
    apply(items);
    EXPECT_EQ(childNames(created), QStringList({"e.c"}));
    StandardProjectSystem::setAttribute(created, QStringLiteral("with_source"), QStringLiteral("Yes"));
    apply(items);
    // The second call finds e.c in place and does not add it twice; shown.c therefore comes after
    // it, although the template lists it first.
    EXPECT_EQ(childNames(created), QStringList({"e.c", "shown.c"}));
    EXPECT_EQ(StandardProjectSystem::elementText(StandardProjectSystem::findFileByName(created, QStringLiteral("$(SampleDir)/crt0.s"))),
              QLatin1String("$(SampleDir)/crt0.s"));
}

TEST_F(TemplateInstantiationTest, ProjectTypeOverrideIsReported)
{
    // The project was created as Executable, so a Library template changes its type and reports
    // that. The default attributes of apply() repeat Executable and cause no such message.
    apply("", {}, {}, true, "type=\"Library\"");
    EXPECT_EQ(progress.messages(), QStringList({"overriding project type in configuration Common from "
                                                "'Executable' to 'Library'"}));
    EXPECT_EQ(value(created, "project_type"), QLatin1String("Library"));
}

TEST_F(TemplateInstantiationTest, PathsLeavingTheProjectFolderAreRefused)
{
    // The link leads from inside the project directory to /tmp. By its text out/linked.c looks
    // local; it is refused because the link is followed, so the link must exist before the
    // template is applied.
    ASSERT_EQ(QFile::link(QStringLiteral("/tmp"), path(QStringLiteral("new/out"))), true);
    apply(R"(<file name="../escape.c"/><file name="/etc/passwd"/><file name="out/linked.c"/>
             <file name="sub/../../up.c"/><folder name="Up" path="../.."/><import name="../other.duz"/>
             <file name="src/kept.c"/><file name="$(ProjectDir)/inside.c"/>)");
    // A path is judged by where it ends up: sub/../../up.c begins inside the directory but ends
    // above it and is refused, while $(ProjectDir)/inside.c resolves to a place within and is
    // kept.
    EXPECT_EQ(childNames(created), QStringList({"kept.c", "inside.c"}));
    // One message per refused item: four files, one folder and one import.
    EXPECT_EQ(progress.messages().size(), 6) << progress.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(progress.messages().first().contains(QLatin1String("outside the project directory")));
}

TEST_F(TemplateInstantiationTest, ConfigurationTemplatesLandOnTheSolutionOnce)
{
    // Debug and Base inherit from each other, so following the inheritance has to end although the
    // chain itself does not. No item below is named Base; it arrives through inheritance.
    configurationTemplates = R"(<configurations>
        <configuration name="Debug"><property name="inherited_configurations" value="Base"/></configuration>
        <configuration name="Base"><property name="inherited_configurations" value="Debug"/>
          <property name="build_output_directory" value="template_out"/><property name="extra" value="1"/></configuration>
      </configurations>)";
    apply(R"(<configuration name="$(Configuration) Debug"/><configuration name="Plain"/>
             <configuration name="Made" inherited_configurations="Base;Other"/>)");
    ProjectElement *solutionBase = StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Base"));
    // base_out is the solution's own value and survives the template's template_out; extra was
    // missing there and is filled in.
    EXPECT_EQ(StandardProjectSystem::getAttribute(solutionBase, QStringLiteral("build_output_directory")),
              QLatin1String("base_out"));
    EXPECT_EQ(StandardProjectSystem::getAttribute(solutionBase, QStringLiteral("extra")), QLatin1String("1"));
    // The value that did not replace the solution's is stored on the project's own Base, so the
    // new project still gets what its template asked for.
    ProjectElement *projectBase = StandardProjectSystem::configurationElement(created, QStringLiteral("Base"));
    ASSERT_TRUE(projectBase);
    EXPECT_EQ(StandardProjectSystem::getAttribute(projectBase, QStringLiteral("build_output_directory")),
              QLatin1String("template_out"));
    // Without a configuration list a plain item creates nothing; with inherited configurations it does.
    EXPECT_FALSE(StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Plain")));
    ProjectElement *made = StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Made"));
    ASSERT_TRUE(made);
    EXPECT_EQ(StandardProjectSystem::getAttribute(made, QStringLiteral("inherited_configurations")),
              QLatin1String("Base;Other"));
}

TEST_F(TemplateInstantiationTest, AppliedConfigurationsKeepTheSolutionsValuesAndEndRings)
{
    writeFile(QStringLiteral("templates.xml"), R"(<projects><configurations>
        <configuration name="Debug"><property name="inherited_configurations" value="Shared"/>
          <property name="c_defines" value="DEBUG"/><property name="c_optimization" value="None"/>
          <property name="empty" value=""/></configuration>
        <configuration name="Shared"><property name="c_optimization" value="Size"/></configuration>
        <configuration name="Ring A"><property name="inherited_configurations" value="Ring B"/></configuration>
        <configuration name="Ring B"><property name="inherited_configurations" value="Shared;Ring A"/>
          <property name="ring" value="1"/></configuration>
      </configurations></projects>)");
    ProjectTemplates templates(&macros, path(QStringLiteral("templates.xml")));
    const auto configuration = [](ProjectElement *element, const char *name) {
        return StandardProjectSystem::configurationElement(element, QString::fromLatin1(name));
    };
    ProjectElement *debug = configuration(system->solution, "Debug");
    // The test needs a Debug on the solution with a conflicting c_defines, whether or not the
    // opened solution brings one.
    if (!debug)
        debug = system->createElement(system->solution, QStringLiteral("Debug"), 4);
    StandardProjectSystem::setAttribute(debug, QStringLiteral("c_defines"), QStringLiteral("OTHER"));

    ASSERT_TRUE(templates.applyConfiguration(system.get(), system->solution, created, QStringLiteral("Debug")));
    // Where both sides have a value, the solution keeps OTHER and the project's Debug takes DEBUG.
    // Where the solution has none, as with c_optimization, the solution itself takes the
    // template's.
    EXPECT_EQ(StandardProjectSystem::getAttribute(debug, QStringLiteral("c_defines")), QLatin1String("OTHER"));
    ASSERT_TRUE(configuration(created, "Debug"));
    EXPECT_EQ(StandardProjectSystem::getAttribute(configuration(created, "Debug"), QStringLiteral("c_defines")),
              QLatin1String("DEBUG"));
    EXPECT_EQ(StandardProjectSystem::getAttribute(debug, QStringLiteral("c_optimization")), QLatin1String("None"));
    EXPECT_FALSE(StandardProjectSystem::hasAttribute(debug, QStringLiteral("empty")));
    EXPECT_EQ(StandardProjectSystem::getAttribute(configuration(system->solution, "Shared"),
                                                  QStringLiteral("c_optimization")),
              QLatin1String("Size"));
    EXPECT_EQ(system->inheritedConfigurations(created, QStringLiteral("Debug")), QStringList("Shared"));
    EXPECT_FALSE(templates.applyConfiguration(system.get(), system->solution, created, QStringLiteral("Missing")));
    // Ring A leads to Ring B, which leads back to Ring A. The call has to return and still apply
    // Ring B's own property.
    EXPECT_TRUE(templates.applyConfiguration(system.get(), system->solution, created, QStringLiteral("Ring A")));
    EXPECT_EQ(StandardProjectSystem::getAttribute(configuration(system->solution, "Ring B"), QStringLiteral("ring")),
              QLatin1String("1"));
}

TEST_F(TemplateInstantiationTest, PropertyItemsLeaveCommonInTheLevelList)
{
    configurationTemplates = R"(<configurations><configuration name="Common"><property name="marker" value="seen"/>
        </configuration></configurations>)";
    // The order of the items matters. The property names no configuration and so leaves Common as
    // the current one, which $(Configuration) then stands for although the list passed in is
    // empty. The x delimiter is needed because )" occurs within the text and would end a plain raw
    // string.
    apply(R"x(<property name="c_defines" value="X"/><configuration name="$(Configuration)"/>)x");
    EXPECT_EQ(StandardProjectSystem::getAttribute(StandardProjectSystem::configurationElement(system->solution, kCommon),
                                                  QStringLiteral("marker")),
              QLatin1String("seen"));
}

TEST_F(TemplateInstantiationTest, DeeplyNestedItemsEndWithoutExhaustingTheStack)
{
    // Included files can nest deeper than one parsed file, so the tree is built here.
    auto top = std::make_unique<XMLElement>("folder");
    XMLElement *innermost = top.get();
    // Adds three times the permitted depth below the top folder. With a limit of 100, say, that
    // makes 301 folders, of which 100 should appear in the project.
    for (int i = 0; i < 3 * ProjectTemplates::kMaxNesting; ++i) {
        auto *child = new XMLElement("folder");
        innermost->appendChild(child);
        innermost = child;
    }
    // Walks down the single chain of first children; below the innermost folder the cast gives
    // null and ends the loop.
    for (XMLElement *folder = top.get(); folder; folder = dynamic_cast<XMLElement *>(folder->firstChild))
        folder->setAttribute("name", "f");
    ProjectTemplates templates(&macros, QString());
    templates.instantiateItems(system.get(), created, top.get(), {}, {}, &progress);
    int levels = 0;
    for (ProjectElement *folder = system->findFolder(created, QStringLiteral("f")); folder;
         folder = system->findFolder(folder, QStringLiteral("f")))
        ++levels;
    EXPECT_EQ(levels, ProjectTemplates::kMaxNesting);
    // One message covers the whole skipped remainder, not one per folder.
    EXPECT_EQ(progress.messages(), QStringList({"template items nested too deeply; the deeper ones are skipped"}));
}

TEST_F(TemplateInstantiationTest, InstalledAndPackageFilesMayBeNamed)
{
    // Set before apply(), since the folder and the import below lie outside the project and are
    // accepted for being under this directory.
    macros.setMacro(QStringLiteral("PackagesDir"), path(QStringLiteral("packages")), QString());
    writeFile(QStringLiteral("packages/libs/x.duz"), R"(<!DOCTYPE Halvane_Project_File>
<solution Name="X" target="8" version="2"><project Name="Ext"/></solution>)");
    apply(R"(<file name="$(CorvelDir)/source/crt0.s"/><folder name="Shared" path="$(PackagesDir)/src"/>
             <import name="$(PackagesDir)/libs/x.duz"/><file name="$(CorvelDir)/../outside.c"/>)");
    EXPECT_EQ(childNames(created), QStringList({"crt0.s", "Shared"}));
    // $(CorvelDir)/../outside.c starts with an accepted macro but resolves above that directory,
    // so it is the one item refused: the resolved place counts, not the prefix.
    EXPECT_EQ(progress.messages().size(), 1) << progress.messages().join(QLatin1Char('\n')).toStdString();
    // The imported solution is attached to the open solution and not to created, which is why the
    // child names above do not include it.
    ProjectElement *imported = system->findChildByName(system->solution, QStringLiteral("X"));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->attribute(QStringLiteral("file_name")), QLatin1String("$(PackagesDir)/libs/x.duz"))
        << "the import keeps the name as written";
}
