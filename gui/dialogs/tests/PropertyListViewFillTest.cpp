// Filling a property list: groups and their order, favourites, filter words, the state headings,
// the in-place refresh, and how column 1 shows a value of each type.
#include <dialogs/PropertyListView.h>
#include <dialogs/PropertyListViewItem.h>

#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValueList.h>
#include <settings/SimplePropertyValue.h>

#include <QFont>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Keeps the favourites in a plain list instead of the application's settings, so a test can set
// them before filling and read back what the view tried to store. Turning favoritesGrouping() on
// is what lets the fill build the favourites group.
class FavoritesView : public PropertyListView
{
public:
    FavoritesView() : PropertyListView(nullptr, "favorites-view") {}
    bool favoritesGrouping() const override { return true; }
    QStringList favorites() const override { return stored; }
    void setFavorites(const QStringList &list) override { stored = list; }
    QStringList stored;
};

// Owns the classes and values that the tests fill views from. Views and rows hold raw pointers to
// both, so a test's local view is gone before the fixture's members are. Tests refer to sample
// classes by their position in the vector, which is the order of the addClass() calls.
class PropertyListFill : public ::testing::Test
{
protected:
    PropertyClass *addClass(const char *name, const char *page, const char *group, const char *shortText,
                            int type = PropertyType::String)
    {
        classes.emplace_back(std::make_unique<PropertyClass>(
            QString::fromLatin1(name), type, QString::fromLatin1(page), QString::fromLatin1(group),
            QString::fromLatin1(shortText), QStringLiteral("About %1").arg(QLatin1String(shortText)), QString(), 0));
        // The pointer stays good when the vector grows, because the vector moves the owning
        // pointers and not the classes themselves.
        return classes.back().get();
    }
    PropertyValue *add(PropertyClass *propertyClass, const char *text)
    {
        auto *value = new SimplePropertyValue(propertyClass, QString::fromLatin1(text));
        values.append(value);
        return value;
    }
    // The order gives the indexes used below: 0 is optimization, 1 defines, 2 output, 3 version.
    // The output class has an empty group on purpose; it is listed under "(Miscellaneous)".
    void fillSample()
    {
        add(addClass("optimization", "Code", "Compiler", "Optimization Level"), "Level 2");
        add(addClass("defines", "Code", "Preprocessor", "Preprocessor Definitions"), "NDEBUG");
        add(addClass("output", "Build", "", "Output Directory"), "out");
        add(addClass("version", "Code", "(Information)", "Tool Version"), "12");
    }
    static QStringList tree(Q3ListView &view)
    {
        // The view may put off sorting until it is painted, which does not happen here, so the
        // order is forced before the items are walked.
        view.sort();
        QStringList lines;
        // Gives one line per top-level item, its text followed by its rows, as in "Compiler:
        // Optimization Level, Warnings". Deeper levels are not visited.
        for (Q3ListViewItem *group = view.firstChild(); group; group = group->nextSibling()) {
            QStringList rows;
            for (Q3ListViewItem *row = group->firstChild(); row; row = row->nextSibling())
                rows << row->text(0);
            lines << group->text(0) + QLatin1String(": ") + rows.join(QLatin1String(", "));
        }
        return lines;
    }

    // Declared before the values so that it is destroyed after them; a value points to its class.
    std::vector<std::unique_ptr<PropertyClass>> classes;
    PropertyValueList values{0};
};

} // namespace

TEST_F(PropertyListFill, GroupsComeInTheirOrderAndFavoritesGatherOnce)
{
    fillSample();
    FavoritesView view;
    view.stored = QStringList{QStringLiteral("defines")};
    populatePropertyList(&view, &values, QString(), QString(), false, QString(), false);
    // The groups in brackets come first and the named ones after them. There is no "Preprocessor"
    // line because its single row has moved to the favourites, not been copied there.
    EXPECT_EQ(tree(view), (QStringList{"(Favorites): Preprocessor Definitions", "(Information): Tool Version",
                                       "(Miscellaneous): Output Directory", "Compiler: Optimization Level"}));
    EXPECT_TRUE(view.isGrouped());
    EXPECT_EQ(view.classRows().size(), 4);

    populatePropertyList(&view, &values, QString(), QString(), true, QString(), false);
    EXPECT_EQ(tree(view).first(), "(Information): Tool Version") << "no favourites group when told so";

    // The output class is no project value, so toggling it must leave the stored list with
    // "defines" alone.
    view.setCurrentItem(view.classRows().value(classes[2].get()));
    view.toggleFavorite();
    EXPECT_EQ(view.stored, QStringList{"defines"}) << "only project values become favourites";
}

TEST_F(PropertyListFill, FilterWordsPagesAndGroupsNarrowTheRows)
{
    fillSample();
    PropertyListView view(nullptr, "filter-view");
    // All words have to match, in any order and without regard to case: "LEVEL optim" finds
    // "Optimization Level". "level ndebug" finds nothing, because the two words match different
    // properties. Blanks alone count as no filter. The page, in contrast, is compared exactly, so
    // "code" does not find "Code".
    const struct {
        const char *page;
        const char *filter;
        const char *group;
        int rows;
    } cases[] = {
        {"", "   ", "", 4},
        {"", "LEVEL optim", "", 1},
        // Each word may match the texts or the value.
        {"", "definitions ndebug", "", 1},
        {"", "level ndebug", "", 0},
        {"Code", "", "", 3},
        {"code", "", "", 0},
        {"", "", "Compiler", 1},
    };
    // One view serves all rows, so each fill must also remove what the one before it left.
    for (const auto &c : cases) {
        populatePropertyList(&view, &values, QString::fromLatin1(c.page), QString::fromLatin1(c.filter), false,
                             QString::fromLatin1(c.group), false);
        EXPECT_EQ(view.classRows().size(), c.rows) << c.page << "|" << c.filter << "|" << c.group;
        EXPECT_EQ(view.hasVisibleTopLevelItem(), c.rows > 0);
    }
    // A null list is allowed and empties the view. The last case left one row, so there is
    // something to remove.
    populatePropertyList(&view, nullptr, QString(), QString(), false, QString(), false);
    EXPECT_EQ(view.childCount(), 0);
}

TEST_F(PropertyListFill, RefreshKeepsRowsOfRemainingClassesAndDropsEmptyGroups)
{
    fillSample();
    PropertyListView view(nullptr, "refresh-view");
    populatePropertyList(&view, &values, QString(), QString(), false, QString(), false);
    PropertyListViewItem *kept = view.classRows().value(classes[0].get());

    PropertyValueList next(0);
    // The class is the same as before but the value object is new. The refresh matches rows by
    // class, so the row object stays and is pointed at the new value.
    next.append(new SimplePropertyValue(classes[0].get(), QStringLiteral("Level 3")));
    next.append(new SimplePropertyValue(addClass("warnings", "Code", "Compiler", "Warnings"), QStringLiteral("All")));
    view.updatePropertyValueList(&next);
    EXPECT_EQ(view.classRows().value(classes[0].get()), kept);
    EXPECT_EQ(kept->propertyValue(), next.first());
    // Three of the four old groups have lost their rows and must go as well, not stay behind
    // empty.
    EXPECT_EQ(tree(view), QStringList{"Compiler: Optimization Level, Warnings"});
    // The list is declared after the view and so is destroyed first; clearing here removes the
    // rows while the values they point to still exist.
    view.clear();
}

TEST_F(PropertyListFill, StateFillPutsInformationBeforeOtherValues)
{
    fillSample();
    PropertyListView view(nullptr, "state-view");
    populatePropertyListByState(&view, &values, QString());
    EXPECT_FALSE(view.isGrouped());
    // None of these is a project value: all are information, sorted by name in column 1.
    view.setSorting(1, true);
    EXPECT_EQ(tree(view), QStringList{"(Information): Optimization Level, Output Directory, "
                                      "Preprocessor Definitions, Tool Version"});
    populatePropertyListByState(&view, &values, QStringLiteral("OUT"));
    // The filter ignores case here too, and the heading stays above the one row that is left.
    EXPECT_EQ(tree(view), QStringList{"(Information): Output Directory"});
}

TEST_F(PropertyListFill, SettingColumnFormatsEachType)
{
    PropertyClass *files = addClass("count", "", "", "Count", PropertyType::Integer);
    files->setSuffix(QStringLiteral("files"));
    PropertyClass *special = addClass("limit", "", "", "Limit", PropertyType::Integer);
    // The special text takes the place of the number 0, as the fifth row below shows.
    special->setSpecialValueText(QStringLiteral("Unlimited"));
    QFont font(QStringLiteral("Sans"), 10);
    font.setWeight(75);
    font.setItalic(true);
    // An empty string shows as "None" but an empty string list as nothing. Numbers get thousands
    // separators and then a blank and the suffix, so 1234567 becomes "1,234,567 files" while 999
    // needs no separator. A line break is dropped without a blank in its place, which turns two
    // lines into "onetwo".
    const struct {
        PropertyClass *propertyClass;
        QString text;
        const char *shown;
    } cases[] = {
        {addClass("s", "", "", "S"), QString(), "None"},
        {addClass("l", "", "", "L", PropertyType::StringList), QString(), ""},
        {files, QStringLiteral("1234567"), "1,234,567 files"},
        {files, QStringLiteral("999"), "999 files"},
        {special, QStringLiteral("0"), "Unlimited"},
        {addClass("f", "", "", "F", PropertyType::Font), font.toString(), "Sans, 10pt, Bold Italic"},
        {addClass("m", "", "", "M"), QStringLiteral("one\ntwo"), "onetwo"},
    };
    PropertyListView view(nullptr, "format-view");
    for (const auto &c : cases) {
        // The row lives for one round and leaves the view when it is destroyed; its value stays in
        // the fixture's list and so outlives it.
        PropertyListViewItem row(&view, nullptr, add(c.propertyClass, c.text.toUtf8().constData()), true);
        EXPECT_EQ(row.settingText(), QString::fromLatin1(c.shown)) << c.propertyClass->name().toStdString();
    }
}
