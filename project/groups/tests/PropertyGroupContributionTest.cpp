#include "ConfigurationFixture.h"
#include "PropertyType.h"
#include "PropertyValue.h"
#include "PropertyValueList.h"
#include "PropertyValueGroupClass.h"
#include "PropertyValueGroupFile.h"
#include "XMLDocument.h"

namespace {
const char *const kGroups = R"x(<property_groups><group name="Board" default="Disco">
  <groupEntry name="Disco">
    <cdefine name="DISCO"/><cdefine name="REV" value="2" configuration="Debug"/>
    <!-- the children after a comment count too -->
    <cinclude value="$(ProjectDir)/disco"/>
    <cinclude value="dbg" configuration="Debug"/>
    <cinclude value="common" configuration="Common"/>
    <cinclude/>
    <cinclude value="plain" property="opt_flag"/>
    <cinclude value="never" property="unregistered_flag"/>
    <library name="libdisco.a"/><library/>
    <package name="Disco_BSP"/><package name="CMSIS"/>
    <macro name="ignored"/>
  </groupEntry>
  <groupEntry name="Nucleo"><cinclude value="nucleo"/></groupEntry>
</group></property_groups>)x";

QString joined(const QStringList &list)
{
    return list.join(QLatin1Char('|'));
}
}

class PropertyGroupContributionTest : public ConfigurationFixture
{
protected:
    void SetUp() override
    {
        ConfigurationFixture::SetUp();
        option("opt_flag", PropertyType::String);
        option("package_dependencies", PropertyType::StringList);
        option("linker_additional_files", PropertyType::StringList);
        writeFile("app/groups.xml", kGroups);
        set(app(), "property_groups_file_path", "Common", "$(ProjectDir)/groups.xml");
    }
    PropertyValueGroupClass *board()
    {
        return system->findPropertyGroup(path("app/groups.xml"), QStringLiteral("Board"), false, 0);
    }
    ProjectElement *app() const { return project(QStringLiteral("App")); }
    QStringList includes(const QString &configuration)
    {
        QStringList list;
        system->addPropertyGroupIncludes(app(), configuration, list);
        return list;
    }
};

TEST_F(PropertyGroupContributionTest, IncludeConditions)
{
    const QString disco = "-I" + path("app") + "/disco";
    EXPECT_EQ(joined(includes("Debug")), disco + "|-Idbg|-Icommon|-Iplain");
    EXPECT_EQ(joined(includes("ARM Debug")), disco + "|-Idbg|-Icommon|-Iplain") << "Debug is inherited";
    EXPECT_EQ(joined(includes("Release")), disco + "|-Icommon|-Iplain");
    set(app(), "opt_flag", "Common", "x");
    EXPECT_EQ(joined(includes("Release")), disco + "|-Icommon");
    system->setElementPropertyValue(app(), board(), "Common", "Nucleo");
    EXPECT_EQ(joined(includes("Release")), "-Inucleo");
    system->setElementPropertyValue(app(), board(), "Common", "Nothing");
    EXPECT_TRUE(includes("Release").isEmpty());
}

TEST_F(PropertyGroupContributionTest, TheElementsGroupFileAndGroupsForItsTarget)
{
    PropertyValueGroupFile *file = system->findPropertyGroupFile(app(), "Debug");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path, path("app/groups.xml"));
    EXPECT_EQ(system->findPropertyGroup(app(), "Debug", "Board", false), board());

    const unsigned target = system->targetId(app(), "Debug");
    writeFile("app/targets.xml", QStringLiteral(R"(<property_groups><group name="Chip" target="%1"/>)"
                                                R"(<group name="Chip" target="%2" short="ours"/></property_groups>)")
                                     .arg(target + 1)
                                     .arg(target)
                                     .toUtf8());
    set(app(), "property_groups_file_path", "Common", "$(ProjectDir)/targets.xml");
    PropertyValueGroupClass *chip = system->findPropertyGroup(app(), "Debug", "Chip", false);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->target(), target);
    EXPECT_EQ(system->findPropertyGroup(app(), "Debug", "Board", false), nullptr);
    set(app(), "property_groups_file_path", "Common", "None");
    EXPECT_EQ(system->findPropertyGroupFile(app(), "Debug"), nullptr);
}

TEST_F(PropertyGroupContributionTest, DefinesAndLibraries)
{
    QStringList defines{"-DFIRST"};
    system->addPropertyGroupDefines(app(), "Debug", defines);
    EXPECT_EQ(joined(defines), "-DFIRST|-DDISCO|-DREV=2");
    set(app(), "linker_additional_files", "Common", "$(ProjectDir)/extra.a");
    EXPECT_EQ(joined(system->linkLibraries(app(), "Release")), "libdisco.a||" + path("app") + "/extra.a");
}

TEST_F(PropertyGroupContributionTest, PackagesOfEveryProject)
{
    set(app(), "package_dependencies", "Common", "CMSIS;;CMSIS;$(Pack)");
    QStringList packages;
    system->addPackageDependencies(app(), "Debug", packages);
    EXPECT_EQ(joined(packages), "CMSIS|$(Pack)") << "the group file is named with a project macro";
    set(app(), "property_groups_file_path", "Common", path("app/groups.xml"));
    packages.clear();
    system->addPackageDependencies(app(), "Debug", packages);
    EXPECT_EQ(joined(packages), "CMSIS|$(Pack)|Disco_BSP|CMSIS");

    set(system->solution, "property_groups_file_path", "Common", path("app/groups.xml"));
    QStringList all;
    system->collectPackageDependencies(system->solution, "Debug", all);
    EXPECT_EQ(joined(all), "CMSIS|$(Pack)|Disco_BSP|CMSIS|Disco_BSP|CMSIS|Disco_BSP|CMSIS");
}

TEST_F(PropertyGroupContributionTest, ValueTableListsTheGroupsToo)
{
    EXPECT_FALSE(system->getPropertyValueTable(app(), "Debug").contains("Board")) << "no project macros";
    set(app(), "property_groups_file_path", "Common", path("app/groups.xml"));
    system->setElementPropertyValue(app(), board(), "Debug", "Nucleo");
    const QMap<QString, QString> table = system->getPropertyValueTable(app(), "Debug");
    EXPECT_EQ(table.value("Board"), "Nucleo");
    EXPECT_EQ(table.value("opt_flag"), "");
    EXPECT_EQ(system->getPropertyValueTable(app(), "Release").value("Board"), "Disco");
}

TEST_F(PropertyGroupContributionTest, FlatteningKeepsTheSelectionsAsPlainValues)
{
    system->flattenPropertyGroups(app(), "Common");
    EXPECT_TRUE(system->getElementPropertyValue(app(), propertyClass("property_groups_file_path"), "Common").isNull());
    EXPECT_TRUE(system->getElementPropertyValue(app(), propertyClass("macros"), "Common").contains("Board=Disco"));
    EXPECT_TRUE(includes("Debug").isEmpty()) << "no group file is selected any more";
}

TEST_F(PropertyGroupContributionTest, PropertiesWindowRowsOfTheGroups)
{
    PropertyValueList values(1);
    set(app(), "project_type", "Common", "Staging");
    system->addPropertyGroupValues(app(), "Debug", &values);
    ASSERT_EQ(values.size(), 1) << "the project's own groups show for every project type";
    EXPECT_EQ(values[0]->propertyValue(), "Disco");
    EXPECT_TRUE(values[0]->autoDelete());
}
