/*
 * Checks which rows a value list holds for one configuration of an element, and which class of
 * value object stands behind certain rows. Each test works on the freshly opened solution, and
 * listOf goes from an element and a configuration name to the list.
 */
#include "DynamicFolderPropertyValue.h"
#include "ProjectElement.h"
#include "ProjectPropertyValue.h"
#include "PropertyClass.h"
#include "PropertyValueList.h"
#include "SolutionFixture.h"

#include <memory>

namespace {
class PropertyValueListsTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        openSolution();
    }
    // The element must already have a child for the configuration, since a lookup without one
    // gives null and the expectation fails. The caller owns the returned list.
    std::unique_ptr<PropertyValueList> listOf(ProjectElement *element, const char *configuration)
    {
        ProjectElement *configurationElement =
            StandardProjectSystem::configurationElement(element, QString::fromLatin1(configuration));
        EXPECT_TRUE(configurationElement);
        return std::unique_ptr<PropertyValueList>(system->createPropertyValueList(element, configurationElement));
    }
    static QStringList names(const PropertyValueList &list)
    {
        QStringList result;
        for (PropertyValue *value : list)
            result.append(value->propertyClass()->name());
        return result;
    }
};
}

TEST_F(PropertyValueListsTest, OneValuePerSetPropertyWithoutTheConfigurationsOwn)
{
    auto list = listOf(project(QStringLiteral("App")), "Debug");
    EXPECT_EQ(names(*list), QStringList({"c_defines", "c_optimization"}));
    // Building the list also reports each value to the helpers, as configuration and property
    // name, in row order.
    EXPECT_EQ(helpers.valuesSet, QStringList({"Debug:c_defines", "Debug:c_optimization"}));
    EXPECT_EQ(list->first()->value(), QLatin1String("APP_DEBUG"));
    auto common = listOf(project(QStringLiteral("App")), "Common");
    EXPECT_EQ(names(*common), QStringList({"macros", "project_directory", "project_type"}));
    // Writing these two makes the project's files resolve again.
    EXPECT_TRUE(dynamic_cast<ProjectMacrosProjectPropertyValue *>(common->at(0)));
    EXPECT_TRUE(dynamic_cast<ProjectDirectoryProjectPropertyValue *>(common->at(1)));
    // The project type gets another class of value object, as it does not move any files.
    EXPECT_FALSE(dynamic_cast<ProjectDirectoryProjectPropertyValue *>(common->at(2)));
}

TEST_F(PropertyValueListsTest, FolderFiltersDescribeTheirKindOfFolder)
{
    ProjectElement *app = project(QStringLiteral("App"));
    auto plain = listOf(system->findFolder(app, QStringLiteral("Source Files")), "Common");
    ASSERT_EQ(names(*plain), QStringList({"filter"}));
    EXPECT_EQ(plain->first()->propertyClass()->longDescription(),
              QLatin1String("A filter used when adding new files to the project."));
    EXPECT_FALSE(dynamic_cast<DynamicFolderPropertyValue *>(plain->first()));

    ProjectElement *generated = system->findFolder(app, QStringLiteral("Generated"));
    // The folder's own settings are no configuration's: there is no inherited value to go back to.
    std::unique_ptr<PropertyValueList> own(system->elementPropertyValues(generated, QStringLiteral("Common")));
    int folderRows = 0;
    for (PropertyValue *value : *own)
        if (dynamic_cast<DynamicFolderPropertyValue *>(value)) {
            ++folderRows;
            EXPECT_TRUE(value->isInherited()) << value->propertyClass()->name().toStdString();
        }
    // The four folder rows appear although listOf is not used here: they come from the folder
    // itself, before a configuration child is created for it below.
    EXPECT_EQ(folderRows, 4);
    // Storing the filter on the Common child is what makes it a row of the configuration's list.
    system->createElement(generated, QStringLiteral("Common"), 4)
        ->setAttribute(QStringLiteral("filter"), QStringLiteral("*.c"));
    auto dynamic = listOf(generated, "Common");
    ASSERT_EQ(names(*dynamic), QStringList({"filter"}));
    EXPECT_EQ(dynamic->first()->propertyClass()->longDescription(),
              QLatin1String("Dynamic folder filter specification - ; seperated wildcards."));
    // The value is the folder's own, not its configuration's.
    EXPECT_EQ(dynamic->first()->value(), QLatin1String("*.c"));
    // The write goes to the attribute on the folder element. The Common child made above still
    // holds "*.c", which is why the row does not count as inherited afterwards.
    dynamic->first()->setValue(QStringLiteral("*.h"));
    EXPECT_EQ(generated->attribute(QStringLiteral("filter")), QLatin1String("*.h"));
    // A filter its configuration still holds is that configuration's own, to be dropped.
    EXPECT_FALSE(dynamic->first()->isInherited());
}
