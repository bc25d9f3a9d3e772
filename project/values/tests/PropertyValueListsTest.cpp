#include "DynamicFolderPropertyValue.h"
#include "ProjectElement.h"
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
    EXPECT_EQ(helpers.valuesSet, QStringList({"Debug:c_defines", "Debug:c_optimization"}));
    EXPECT_EQ(list->first()->value(), QLatin1String("APP_DEBUG"));
    auto common = listOf(project(QStringLiteral("App")), "Common");
    EXPECT_EQ(names(*common), QStringList({"macros", "project_directory", "project_type"}));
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
    system->createElement(generated, QStringLiteral("Common"), 4)
        ->setAttribute(QStringLiteral("filter"), QStringLiteral("*.c"));
    auto dynamic = listOf(generated, "Common");
    ASSERT_EQ(names(*dynamic), QStringList({"filter"}));
    EXPECT_EQ(dynamic->first()->propertyClass()->longDescription(),
              QLatin1String("Dynamic folder filter specification - ; seperated wildcards."));
    // The value is the folder's own, not its configuration's.
    EXPECT_EQ(dynamic->first()->value(), QLatin1String("*.c"));
    dynamic->first()->setValue(QStringLiteral("*.h"));
    EXPECT_EQ(generated->attribute(QStringLiteral("filter")), QLatin1String("*.h"));
}
