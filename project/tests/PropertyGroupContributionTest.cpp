/*
 * Checks what the selected entry of a property group adds to a project: include paths, defines,
 * libraries, packages and a row in the value table. FixedGroups stands in for the group files and
 * hands the system one parsed group, Board, with the entries Disco and Nucleo. The tests change
 * the project's value for that group or for an option, call one of the system's collecting methods
 * and compare the resulting words in order.
 */
#include "ConfigurationFixture.h"
#include "PropertyGroupSource.h"
#include "PropertyType.h"
#include "PropertyValueGroupClass.h"
#include "XMLDocument.h"

namespace {
// The includes of Disco cover one condition each: none, a configuration, Common, no value, a
// registered property and an unregistered one. Only Debug, or a configuration inheriting it, gets
// dbg and REV.
const char *const kGroups = R"x(<group name="Board" default="Disco">
  <groupEntry name="Disco">
    <cdefine name="DISCO"/><cdefine name="REV" value="2" configuration="Debug"/>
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
</group>)x";

// Hands out one parsed group for any file, and keeps the file names asked for.
class FixedGroups : public PropertyGroupSource
{
public:
    FixedGroups()
    {
        // EXPECT is used because an ASSERT cannot return from a constructor. The group is built
        // from the document's root, so document is declared first and outlives it.
        EXPECT_TRUE(document.parse(kGroups));
        group = std::make_unique<PropertyValueGroupClass>(document.root, false);
    }
    QList<PropertyValueGroupClass *> groups(const QString &fileName, bool) override
    {
        files.append(fileName);
        // The pointer stays owned by this object, and the same group comes back on each call, so a
        // value set for it in a test applies to later queries.
        return {group.get()};
    }

    XMLDocument document;
    std::unique_ptr<PropertyValueGroupClass> group;
    QStringList files;
};

QString joined(const QStringList &list)
{
    // The separator makes an empty entry visible, as two bars in a row.
    return list.join(QLatin1Char('|'));
}
}

class PropertyGroupContributionTest : public ConfigurationFixture
{
protected:
    void SetUp() override
    {
        ConfigurationFixture::SetUp();
        // Registering opt_flag is what lets the include that names it take part; unregistered_flag
        // is left out on purpose, and its include never appears.
        option("opt_flag", PropertyType::String);
        option("package_dependencies", PropertyType::StringList);
        option("linker_additional_files", PropertyType::StringList);
        system->propertyGroupSource = &groups;
    }
    ProjectElement *app() const { return project(QStringLiteral("App")); }
    QStringList includes(const QString &configuration)
    {
        QStringList list;
        system->addPropertyGroupIncludes(app(), configuration, list);
        return list;
    }

    FixedGroups groups;
};

TEST_F(PropertyGroupContributionTest, IncludeConditions)
{
    const QString disco = "-I" + path("app") + "/disco";
    EXPECT_EQ(joined(includes("Debug")), disco + "|-Idbg|-Icommon|-Iplain");
    EXPECT_EQ(joined(includes("ARM Debug")), disco + "|-Idbg|-Icommon|-Iplain") << "Debug is inherited";
    EXPECT_EQ(joined(includes("Release")), disco + "|-Icommon|-Iplain");
    set(app(), "opt_flag", "Common", "x");
    // The include tied to opt_flag states no value to match, so it counted while the option was
    // empty and drops out once it is x.
    EXPECT_EQ(joined(includes("Release")), disco + "|-Icommon");
    // The group is itself a property class, so the entry is chosen by setting it like any other
    // property.
    system->setElementPropertyValue(app(), groups.group.get(), "Common", "Nucleo");
    EXPECT_EQ(joined(includes("Release")), "-Inucleo");
    system->setElementPropertyValue(app(), groups.group.get(), "Common", "Nothing");
    // A value that names no entry contributes nothing and does not fall back to the default Disco.
    EXPECT_TRUE(includes("Release").isEmpty());
}

TEST_F(PropertyGroupContributionTest, DefinesAndLibraries)
{
    QStringList defines{"-DFIRST"};
    system->addPropertyGroupDefines(app(), "Debug", defines);
    // Words already in the list stay in front. A define without a value gets no equals sign.
    EXPECT_EQ(joined(defines), "-DFIRST|-DDISCO|-DREV=2");
    set(app(), "linker_additional_files", "Common", "$(ProjectDir)/extra.a");
    // Group libraries come before the project's own files. The library element without a name
    // leaves an empty entry, unlike the include without a value, which is dropped.
    EXPECT_EQ(joined(system->linkLibraries(app(), "Release")), "libdisco.a||" + path("app") + "/extra.a");
}

TEST_F(PropertyGroupContributionTest, PackagesOfEveryProject)
{
    set(app(), "package_dependencies", "Common", "CMSIS;;CMSIS;$(Pack)");
    set(app(), "property_groups_file_path", "Common", "$(ProjectDir)/groups.xml");
    QStringList packages;
    system->addPackageDependencies(app(), "Debug", packages);
    // The project's own list loses its blank and its repeated CMSIS and keeps $(Pack) unexpanded.
    // The group's packages are then appended unchecked, so CMSIS turns up a second time.
    EXPECT_EQ(joined(packages), "CMSIS|$(Pack)|Disco_BSP|CMSIS");
    QStringList includeWords;
    system->addPropertyGroupIncludes(app(), "Debug", includeWords);
    // One request from each of the two calls above; asserted because both entries are indexed
    // next.
    ASSERT_EQ(groups.files.size(), 2);
    EXPECT_FALSE(groups.files[0].startsWith(path("app"))) << "packages see no project macros";
    EXPECT_EQ(groups.files[1], path("app") + "/groups.xml");

    QStringList all;
    system->collectPackageDependencies(system->solution, "Debug", all);
    // App's four names come first, followed by the group's two packages for each of two more
    // projects, with repeats kept.
    EXPECT_EQ(joined(all), "CMSIS|$(Pack)|Disco_BSP|CMSIS|Disco_BSP|CMSIS|Disco_BSP|CMSIS");
}

TEST_F(PropertyGroupContributionTest, ValueTableListsTheGroupsToo)
{
    system->setElementPropertyValue(app(), groups.group.get(), "Debug", "Nucleo");
    const QMap<QString, QString> table = system->getPropertyValueTable(app(), "Debug");
    EXPECT_EQ(table.value("Board"), "Nucleo");
    EXPECT_EQ(table.value("opt_flag"), "");
    // The value was set in Debug only, so Release still shows the group's default entry.
    EXPECT_EQ(system->getPropertyValueTable(app(), "Release").value("Board"), "Disco");
}
