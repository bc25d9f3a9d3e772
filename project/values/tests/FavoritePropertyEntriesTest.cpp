/*
 * Checks the entries built from a list of favorite property names: the text "description: value",
 * its cut when it is too long, and which classes are offered for which configuration. SetUp gives
 * both classes a short description, as each entry's text starts with it.
 */
#include "FavoritePropertyEntries.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "SolutionFixture.h"

namespace {
class FavoritePropertyEntriesTest : public SolutionFixture
{
protected:
    void SetUp() override
    {
        SolutionFixture::SetUp();
        openSolution();
        propertyClass("c_defines")->setShortDescription(QStringLiteral("Defines"));
        propertyClass("c_optimization")->setShortDescription(QStringLiteral("Optimization"));
    }
    std::vector<FavoritePropertyEntry> entries(const QString &configuration)
    {
        FavoritePropertyEntries favorites(system.get(), project(QStringLiteral("App")), configuration,
                                          {QStringLiteral("c_defines"), QStringLiteral("c_optimization")});
        return favorites.entries;
    }
};
}

TEST_F(FavoritePropertyEntriesTest, LongLinesAreCutPastFortyTwoCharacters)
{
    ProjectElement *app = project(QStringLiteral("App"));
    const struct
    {
        int length;
        bool cut;
    } cases[] = {{42, false}, {43, true}};
    // At 42 characters the line stays whole. At 43 the value is 34 long, and the text keeps the
    // label, 31 of the x's and three dots, which makes 43 again; whatsThis then holds the full
    // value without the label.
    for (const auto &c : cases) {
        // "Defines: " is nine characters.
        const QString value(c.length - 9, QLatin1Char('x'));
        system->setElementPropertyValue(app, propertyClass("c_defines"), QStringLiteral("Debug"), value);
        FavoritePropertyEntries favorites(system.get(), app, QStringLiteral("Debug"), {QStringLiteral("c_defines")});
        ASSERT_EQ(favorites.entries.size(), 1u);
        const FavoritePropertyEntry &entry = favorites.entries.front();
        if (c.cut) {
            EXPECT_EQ(entry.text, (QStringLiteral("Defines: ") + value).left(40) + QStringLiteral("..."));
            EXPECT_EQ(entry.whatsThis, value);
        } else {
            EXPECT_EQ(entry.text, QStringLiteral("Defines: ") + value);
            EXPECT_TRUE(entry.whatsThis.isEmpty());
        }
    }
}

TEST_F(FavoritePropertyEntriesTest, ClassesThatAreNotConfigurableAreOfferedForCommonOnly)
{
    ProjectElement *app = project(QStringLiteral("App"));
    system->setElementPropertyValue(app, propertyClass("c_optimization"), QStringLiteral("Common"),
                                    QStringLiteral("Size"));
    // The value already stands in "Common", where a class that is not configurable keeps it. From
    // here on "Debug" offers c_defines alone and "Common" offers c_optimization alone.
    propertyClass("c_optimization")->setConfigurable(false);
    std::vector<FavoritePropertyEntry> debug = entries(QStringLiteral("Debug"));
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_EQ(debug.front().text, QLatin1String("Defines: APP_DEBUG"));
    std::vector<FavoritePropertyEntry> common = entries(QStringLiteral("Common"));
    ASSERT_EQ(common.size(), 1u);
    EXPECT_EQ(common.front().text, QLatin1String("Optimization: Size"));
    // An unknown configuration offers nothing, not even the configurable c_defines.
    EXPECT_TRUE(entries(QStringLiteral("NoSuchConfiguration")).empty());
}
