/*
 * Checks the rows shown for an element of an opened solution, their order, values and read-only
 * state, and the three rows that describe a file on disk. names() keeps the order of the list,
 * unlike a sorted helper, since some expectations rest on which row comes last or follows another.
 * One test replaces the fixture's system with a subclass and opens the solution again on it.
 */
#include "DateTexts.h"
#include "FileInformationValues.h"
#include "Path.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "PropertyValue.h"
#include "PropertyValueList.h"
#include "PropertyValueProvider.h"
#include "SimplePropertyValue.h"
#include "SolutionFixture.h"

#include <QFileInfo>
#include <QMap>

#include <memory>

namespace {
// Shows the Debug configurations' own values in place of the regular rows.
class PlainDebugSystem : public StandardProjectSystem
{
public:
    using StandardProjectSystem::StandardProjectSystem;
    // Null counts as not plain, so being asked without a configuration element leaves the regular
    // rows in place.
    bool isPlainConfiguration(ProjectElement *configuration) override
    {
        return configuration && configuration->attribute(QStringLiteral("Name")) == QLatin1String("Debug");
    }
};

class FixedRowProvider : public PropertyValueProvider
{
public:
    explicit FixedRowProvider(PropertyClass *propertyClass) : propertyClass(propertyClass) {}
    void appendPropertyValues(ProjectElement *, const QString &, PropertyValueList *list) override
    {
        list->append(new SimplePropertyValue(propertyClass, QStringLiteral("provided")));
    }
    PropertyClass *propertyClass;
};
}

class ElementPropertyValuesTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        openSolution();
    }
    QStringList names(ProjectElement *element, const char *configuration = "Debug")
    {
        std::unique_ptr<PropertyValueList> list(
            system->elementPropertyValues(element, QString::fromLatin1(configuration)));
        QStringList result;
        for (PropertyValue *value : *list)
            result.append(value->propertyClass()->name());
        return result;
    }
};

TEST_F(ElementPropertyValuesTest, DynamicFoldersShowTheirSettingsAndTheirFilesNoBaseRows)
{
    ProjectElement *generated = system->findFolder(project(QStringLiteral("App")), QStringLiteral("Generated"));
    std::unique_ptr<PropertyValueList> folder(system->elementPropertyValues(generated, QStringLiteral("Debug")));
    QStringList folderNames;
    for (PropertyValue *value : *folder)
        folderNames.append(value->propertyClass()->name());
    const int path = folderNames.indexOf("path");
    // With -1 the index arithmetic below would read other rows, so the test stops here. One name
    // was added per row, so an index into folderNames fits the list too.
    ASSERT_GE(path, 0);
    EXPECT_EQ(folderNames.mid(path, 4), (QStringList{"path", "filter", "recurse", "exclude"}));
    EXPECT_EQ(folder->at(path + 1)->value(), "*.c");
    EXPECT_EQ(folder->at(path + 1)->propertyClass()->longDescription(),
              "Dynamic folder filter specification - ; seperated wildcards.");

    // value(0) gives null for an empty list, which the next line reports. This file comes from the
    // dynamic folder; the one taken directly from App below must have the row that this one lacks.
    ProjectElement *file = StandardProjectSystem::fileElements(generated).value(0);
    ASSERT_TRUE(file);
    EXPECT_FALSE(names(file).contains("build_exclude_from_build"));
    EXPECT_TRUE(names(StandardProjectSystem::fileElements(project(QStringLiteral("App"))).value(0))
                    .contains("build_exclude_from_build"));
}

TEST_F(ElementPropertyValuesTest, ProvidersAppendAfterTheElementsRows)
{
    // The system is given a pointer to this local, so it is removed again before the test ends.
    // The second expectation also shows that the regular rows do not end in c_optimization by
    // themselves.
    FixedRowProvider provider(propertyClass("c_optimization"));
    system->addPropertyValueProvider(&provider);
    EXPECT_EQ(names(system->solution).last(), "c_optimization");
    system->removePropertyValueProvider(&provider);
    EXPECT_NE(names(system->solution).last(), "c_optimization");
}

// Every build macro is listed with its help under its group, read-only, valued as the element sees it;
// the pre-link and the post-link output share one macro name and are both listed.
TEST_F(ElementPropertyValuesTest, BuildMacrosAreListedWithTheirHelpAndTheElementsValues)
{
    ProjectElement *app = project(QStringLiteral("App"));
    std::unique_ptr<PropertyValueList> list(system->elementPropertyValues(app, QStringLiteral("Debug")));
    QMap<QString, QStringList> macros;
    for (PropertyValue *value : *list) {
        const PropertyClass *shown = value->propertyClass();
        if (shown->group() != QLatin1String("(Build Macro Values)"))
            continue;
        EXPECT_TRUE(value->isReadOnly()) << shown->name().toStdString();
        macros[shown->shortDescription()] << shown->longDescription() + QLatin1Char('=') + value->value();
    }
    // The two post-link rows fall under one key, so the map has one key fewer than there are
    // classes: 10 classes would give 9 keys.
    EXPECT_EQ(size_t(macros.size() + 1), system->buildMacroClasses.size());
    // Sorted so that the order of the two rows does not matter. Nothing follows the equals sign,
    // so both values are empty for App.
    macros["$(PostLinkOutputFilePath)"].sort();
    EXPECT_EQ(macros.value("$(PostLinkOutputFilePath)"),
              (QStringList{"The full path of the output file of the post link command.=",
                           "The full path of the output file of the pre link command.="}));
    // Takes all that follows the first equals sign, so "help=Debug" gives "Debug" and a value may
    // itself contain one.
    EXPECT_EQ(macros.value("$(ProjectDir)").value(0).section(QLatin1Char('='), 1), path("app"));
    EXPECT_EQ(macros.value("$(Configuration)").value(0).section(QLatin1Char('='), 1), "Debug");
}

TEST_F(ElementPropertyValuesTest, APlainConfigurationShowsItsOwnValuesOnly)
{
    system->closeSolution();
    system = std::make_unique<PlainDebugSystem>(&macros, QString(), QStringList(), false, QString(), &helpers,
                                                QStringLiteral("/opt/quenmark"));
    // Classes added to the old system do not carry over, so the two whose values the test expects
    // are added here, before the solution opens.
    system->addOwnedClass(new PropertyClass(QStringLiteral("c_defines"), 0, QString(), QString(), QString(),
                                            QString(), QString(), 0));
    system->addOwnedClass(new PropertyClass(QStringLiteral("c_optimization"), 0, QString(), QString(), QString(),
                                            QString(), QString(), 0));
    openSolution();
    ProjectElement *app = project(QStringLiteral("App"));
    // The whole list is compared, so no regular row may show beside the two values.
    EXPECT_EQ(names(app), (QStringList{"c_defines", "c_optimization"}));
    EXPECT_TRUE(names(app, "Common").contains("project_type"));
    EXPECT_TRUE(names(app, "Release").contains("project_type")) << "no configuration element of that name";
}

TEST_F(ElementPropertyValuesTest, FileInformationGivesTheNormalisedPathAndTheFilesTimes)
{
    const QString file = writeFile(QStringLiteral("notes.txt"), "text");
    // The path is given with a detour through "sub/..", while the full_path row must equal the
    // plain path.
    std::unique_ptr<PropertyValueList> list(
        fileInformationValues(*system, Path(directory.path() + QStringLiteral("/sub/../notes.txt"))));
    QStringList rows;
    for (PropertyValue *value : *list) {
        rows.append(value->propertyClass()->name() + QLatin1Char('=') + value->value());
        EXPECT_TRUE(value->isReadOnly());
    }
    EXPECT_EQ(rows, (QStringList{"full_path=" + file,
                                 "date_created=" + QTx::formatDateTime(QFileInfo(file).birthTime()),
                                 "date_modified=" + QTx::formatDateTime(QFileInfo(file).lastModified())}));

    // A missing file still gives three rows; the last, date_modified, then shows a fixed text
    // instead of a time.
    list.reset(fileInformationValues(*system, Path(path(QStringLiteral("gone.txt")))));
    ASSERT_EQ(list->size(), 3);
    EXPECT_EQ(list->at(2)->value(), "(not available)");
}
