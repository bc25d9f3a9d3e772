#include "ConfigurationPropertyValues.h"
#include "HException.h"
#include "ProjectElement.h"
#include "PropertyChangeRecord.h"
#include "PropertyClass.h"
#include "SolutionFixture.h"
#include "TemplateConfigurationLookup.h"
#include "XMLElement.h"

#include <map>


namespace {
const QString kCommon = QStringLiteral("Common");

const char *const kConfigurations = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Configs" target="8" version="2">
  <configuration Name="Common" batch_build_configurations="debug;*Release"/>
  <configuration Name="Debug"/>
  <configuration Name="Release"/>
  <configuration Name="Flash Release"/>
  <configuration Name="flash release"/>
  <configuration Name="THUMB" hidden="Yes"/>
  <configuration Name="Windows" Platform="W32"/>
  <configuration Name="Hosted" Platform="W32" hidden="Yes"/>
  <configuration Name="Flash" hidden="Yes" inherited_configurations="Base"/>
  <configuration Name="Base" hidden="Yes"/>
  <configuration Name="ARM Flash Debug" inherited_configurations="THUMB;Flash;Debug"/>
  <project Name="App">
    <configuration Name="Common" project_type="Executable"/>
    <configuration Name="Loader" hidden="Yes" target_loader="x"/>
    <configuration Name="Plain"/>
    <file file_name="main.c"/>
  </project>
</solution>
)";

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Template configurations held in a small XML document of "configuration" elements with "property" children.
class FakeTemplates : public TemplateConfigurationLookup
{
public:
    void define(const QString &name, const std::vector<std::pair<const char *, const char *>> &properties)
    {
        auto *configuration = new XMLElement("configuration");
        configuration->attributes().set("Name", name.toUtf8().constData());
        for (const auto &property : properties) {
            auto *child = new XMLElement("property");
            child->attributes().set("name", property.first);
            child->attributes().set("value", property.second);
            configuration->appendChild(child);
        }
        definitions[name].reset(configuration);
    }
    XMLElement *templateConfiguration(unsigned, const QString &name) override
    {
        auto it = definitions.find(name);
        return it == definitions.end() ? nullptr : it->second.get();
    }
    std::map<QString, std::unique_ptr<XMLElement>> definitions;
};
}

class ConfigurationTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        solutionFile = writeFile(QStringLiteral("configs.duz"), kConfigurations);
        openSolution();
        app = project(QStringLiteral("App"));
    }
    QStringList names(unsigned flags) { return sorted(system->configurationNames(app, flags)); }

    ProjectElement *app = nullptr;
};

TEST_F(ConfigurationTest, NamesByVisibilityAndPlatform)
{
    const QStringList visible{"ARM Flash Debug", "Debug", "Flash Release", "Release", "flash release"};
    const QStringList hidden{"Base", "Flash", "Hosted", "THUMB"};
    EXPECT_EQ(names(4), visible);
    EXPECT_EQ(names(2), hidden);
    EXPECT_EQ(names(5), sorted(visible + QStringList(kCommon)));
    EXPECT_EQ(names(6), sorted(visible + hidden));
    EXPECT_EQ(names(8), QStringList("Plain")) << "a target property that is not registered is ordinary";
    system->addPropertyClass(propertyClass("c_defines"), true, 0);
    ProjectElement *loader = StandardProjectSystem::configurationElement(app, QStringLiteral("Loader"));
    loader->setAttribute(QStringLiteral("c_defines"), QStringLiteral("x"));
    loader->removeAttribute(QStringLiteral("target_loader"));
    EXPECT_EQ(names(8), QStringList({"Loader", "Plain"}));
    EXPECT_EQ(system->configurationNames(StandardProjectSystem::configurationElement(app, kCommon), 4).size(), 5);
    EXPECT_FALSE(system->isLoaderConfiguration(nullptr));
}

TEST_F(ConfigurationTest, OnlyHiddenConfigurationsGiveCommonAlone)
{
    writeFile(QStringLiteral("hidden.duz"), R"(<!DOCTYPE Halvane_Project_File>
<solution Name="H" target="8" version="2"><configuration Name="X" hidden="Yes"/></solution>
)");
    solutionFile = path("hidden.duz");
    openSolution();
    EXPECT_EQ(system->configurationNames(nullptr, 4), QStringList(kCommon));
}

TEST_F(ConfigurationTest, BatchBuildSelection)
{
    const struct {
        const char *patterns;
        QStringList expected;
    } cases[] = {
        {"debug;*Release", {"Debug", "Flash Release", "Release"}},
        {"Common", {"Common"}},
        {"Common;Debug", {"Debug"}},
        {"Debug;Debug", {"Debug", "Debug"}},
        {"Missing;[DR]*", {"Debug", "Release"}},
        {"Debu?", {}},
    };
    PropertyClass *batch = propertyClass("batch_build_configurations");
    for (const auto &c : cases) {
        system->setElementPropertyValue(system->solution, batch, kCommon, QString::fromLatin1(c.patterns));
        EXPECT_EQ(system->matchingConfigurations(app, kCommon), c.expected) << c.patterns;
    }
}

TEST_F(ConfigurationTest, InheritedListsDefiningConfigurationAndChangeChecks)
{
    const QString armFlashDebug = QStringLiteral("ARM Flash Debug");
    InheritedConfigurationsProjectPropertyValue inherited(system.get(), system->inheritedConfigurationsClass,
                                                          armFlashDebug, app);
    EXPECT_EQ(inherited.propertyValue(), "THUMB;Flash;Debug");
    PublicConfigurationsProjectPropertyValue publicList(system.get(), system->nameClass, kCommon, app);
    EXPECT_EQ(sorted(publicList.propertyValue().split(';')).size(), 5);

    PropertyClass *defines = propertyClass("c_defines");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-10);
    system->setElementPropertyValue(app, defines, QStringLiteral("Base"), QStringLiteral("B"));
    EXPECT_TRUE(system->isPropertyUnchangedSince(app, defines, armFlashDebug, before))
        << "Base is inherited by Flash, not by ARM Flash Debug itself";
    system->setElementPropertyValue(app, defines, QStringLiteral("Flash"), QStringLiteral("F"));
    EXPECT_FALSE(system->isPropertyUnchangedSince(app, defines, armFlashDebug, before));
    ProjectElement *main = system->findFileByName(app, QStringLiteral("main.c"));
    EXPECT_FALSE(system->isPropertyUnchangedSince(main, defines, armFlashDebug, before)) << "changed on the project";
    EXPECT_TRUE(system->isPropertyUnchangedSince(system->solution, defines, armFlashDebug, before));
    EXPECT_TRUE(system->isPropertyUnchangedSince(nullptr, defines, armFlashDebug, before));
    EXPECT_TRUE(
        system->isPropertyUnchangedSince(app, defines, armFlashDebug, QDateTime::currentDateTime().addSecs(10)));

    EXPECT_EQ(system->definingConfiguration(app, defines, armFlashDebug), "Flash");
    EXPECT_EQ(system->definingConfiguration(app, defines, QStringLiteral("Flash")), "Flash");
    EXPECT_EQ(system->definingConfiguration(app, defines, QStringLiteral("Release")), QString());
    system->setElementPropertyValue(app, defines, kCommon, QStringLiteral("C"));
    EXPECT_EQ(system->definingConfiguration(app, defines, QStringLiteral("Release")), kCommon);
    EXPECT_EQ(system->definingConfiguration(main, defines, QStringLiteral("Release")), QString());

    inherited.setPropertyValue(QStringLiteral("Debug;Base"));
    EXPECT_EQ(system->inheritedConfigurations(app, armFlashDebug), QStringList({"Debug", "Base"}));
}

TEST_F(ConfigurationTest, SettingTheConfigurationListsCreatesAndRemoves)
{
    PrivateConfigurationsProjectPropertyValue privateList(system.get(), system->nameClass, kCommon, app);
    privateList.setPropertyValue(QStringLiteral("THUMB;Extra"));
    EXPECT_EQ(sorted(privateList.propertyValue().split(';')), QStringList({"Extra", "THUMB"}));
    EXPECT_EQ(StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Extra"))
                  ->attribute(QStringLiteral("hidden")),
              "Yes");
    EXPECT_EQ(system->findProjectNamed(QStringLiteral("App")), app);
    EXPECT_EQ(system->findProjectNamed(QStringLiteral("Nope")), nullptr);
}

TEST_F(ConfigurationTest, TemplateConfigurationsLandOnTheSolutionOnceAndCyclesEndWithAnError)
{
    FakeTemplates templates;
    templates.define(QStringLiteral("Debug"), {{"inherited_configurations", "Shared"}, {"c_defines", "DEBUG"},
                                               {"c_optimization", "None"}, {"empty", ""}});
    templates.define(QStringLiteral("Shared"), {{"c_optimization", "Size"}});
    ProjectElement *debug = StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Debug"));
    debug->setAttribute(QStringLiteral("c_defines"), QStringLiteral("OTHER"));
    ASSERT_TRUE(system->applyTemplateConfiguration(templates, system->solution, app, QStringLiteral("Debug")));
    EXPECT_EQ(debug->attribute(QStringLiteral("c_defines")), "OTHER");
    EXPECT_EQ(StandardProjectSystem::configurationElement(app, QStringLiteral("Debug"))
                  ->attribute(QStringLiteral("c_defines")),
              "DEBUG");
    EXPECT_EQ(debug->attribute(QStringLiteral("c_optimization")), "None");
    EXPECT_FALSE(StandardProjectSystem::hasAttribute(debug, QStringLiteral("empty")));
    EXPECT_EQ(StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Shared"))
                  ->attribute(QStringLiteral("c_optimization")),
              "Size");
    EXPECT_EQ(system->inheritedConfigurations(app, QStringLiteral("Debug")), QStringList("Shared"));
    EXPECT_FALSE(system->applyTemplateConfiguration(templates, system->solution, app, QStringLiteral("Missing")));

    templates.define(QStringLiteral("Ring A"), {{"inherited_configurations", "Ring B"}});
    templates.define(QStringLiteral("Ring B"), {{"inherited_configurations", "Shared;Ring A"}});
    EXPECT_THROW(system->applyTemplateConfiguration(templates, system->solution, app, QStringLiteral("Ring A")),
                 HException);
    // Reaching one definition along two paths is no cycle.
    templates.define(QStringLiteral("Diamond"), {{"inherited_configurations", "Debug;Shared"}});
    EXPECT_TRUE(system->applyTemplateConfiguration(templates, system->solution, app, QStringLiteral("Diamond")));
}
