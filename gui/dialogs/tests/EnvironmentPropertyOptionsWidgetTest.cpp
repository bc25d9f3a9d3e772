// An options page over property values: the description of the selected row, the search words over
// every value of the page, and the context menu that sets a changed value back to its default.
#include <dialogs/EnvironmentPropertyOptionsWidget.h>
#include <dialogs/PropertyListView.h>
#include <dialogs/PropertyListViewItem.h>

#include <gui/labels/CorvelLabel.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValueList.h>
#include <settings/SimplePropertyValue.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Fixture with a page over three values: two that differ from their defaults and one that equals
// it. The members at the end are declared in dependency order. The page goes first on destruction,
// then the list it was given a pointer to, then the property classes the values point to.
class OptionsPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        level = add("optimization", "Compiler", "Optimization Level", "Level 2", "None");
        defines = add("defines", "Preprocessor", "Preprocessor Definitions", "NDEBUG", "");
        // The text equals the default here, so this value has nothing to reset. It is not kept in
        // a member and is reached as values[2], which makes the order of these calls matter.
        add("tool", "", "Tool Version", "12", "12");
        page = std::make_unique<EnvironmentPropertyOptionsWidget>(nullptr, "Code", &values, QString(), true, 5);
        page->show();
    }
    // Builds the property class and a value that differs from it only where text and defaultText
    // differ. The description is derived from the short text: "Tool Version" becomes "About Tool
    // Version.", which the tests on descriptions and search words count on.
    SimplePropertyValue *add(const char *name, const char *group, const char *shortText, const char *text,
                             const char *defaultText)
    {
        // Each class sits behind its own pointer, so its address stays the same when the vector
        // grows. The values hold that address.
        classes.emplace_back(std::make_unique<PropertyClass>(
            QString::fromLatin1(name), PropertyType::String, QStringLiteral("Code"), QString::fromLatin1(group),
            QString::fromLatin1(shortText), QStringLiteral("About %1.").arg(QLatin1String(shortText)),
            QString::fromLatin1(defaultText), 0));
        auto *value = new SimplePropertyValue(classes.back().get(), QString::fromLatin1(text));
        // Writable, as settings are.
        value->setReadOnly(false);
        values.append(value);
        return value;
    }
    QStringList shownRows() const
    {
        QStringList rows;
        // The iterator also visits the group rows; the rtti check keeps them out of the result.
        for (Q3ListViewItemIterator it(page->propertyView()); *it; ++it)
            if ((*it)->rtti() == PropertyListViewItem::Rtti)
                rows << (*it)->text(0);
        return rows;
    }
    PropertyListViewItem *rowOf(PropertyValue *value) const
    {
        return page->propertyView()->classRows().value(value->propertyClass());
    }
    // The entries of the menu a right click on the current row opens; the one named is chosen.
    QStringList contextMenuOf(PropertyValue *value, const QString &choose = QString())
    {
        // Selecting the row comes first because the request below takes its property from the
        // current row.
        page->propertyView()->setCurrentItem(rowOf(value));
        QStringList entries;
        // Gone with the call, so that a menu that never opened leaves nothing behind.
        QTimer watch;
        watch.setSingleShot(true);
        // The request blocks while the menu is open, so the menu has to be handled from a timer
        // that fires inside its event loop. The captured locals outlive the timer, which is
        // declared after entries and destroyed before it.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions()) {
                entries << action->text();
                // Marking the entry active makes the Return below trigger it. The entries are
                // still all collected, as the loop runs on.
                if (action->text() == choose)
                    menu->setActiveAction(action);
            }
            // With nothing to choose the menu must still be closed, or the blocked request would
            // not return.
            if (choose.isEmpty())
                menu->close();
            else
                QTest::keyClick(menu, Qt::Key_Return);
        });
        // If no menu opens, the request returns before the timer has done anything and the entries
        // stay empty. That empty list is how the tests recognise a missing menu.
        watch.start(50);
        // The row under the click does not matter: the menu is the current row's.
        page->contextMenuRequested(nullptr, QPoint(10, 10), 1);
        QApplication::processEvents();
        return entries;
    }

    std::vector<std::unique_ptr<PropertyClass>> classes;
    PropertyValueList values{0};
    SimplePropertyValue *level = nullptr;
    SimplePropertyValue *defines = nullptr;
    std::unique_ptr<EnvironmentPropertyOptionsWidget> page;
};

} // namespace

// Nothing is selected at first, so the placeholder text comes before any description. A property
// row then shows its short text in bold, followed by its description as a paragraph.
TEST_F(OptionsPage, TheDescriptionFollowsTheSelectedRow)
{
    EXPECT_EQ(page->objectName(), "Code");
    EXPECT_EQ(page->descriptionLabel()->objectName(), "DescriptionLabel");
    EXPECT_EQ(page->descriptionLabel()->text(), "<b>(No Property)</b>");
    page->propertyView()->setCurrentItem(rowOf(defines));
    EXPECT_EQ(page->descriptionLabel()->text(),
              "<b>Preprocessor Definitions</b><p>About Preprocessor Definitions.</p>");
    // A group row describes no property.
    page->propertyView()->setCurrentItem(static_cast<Q3ListViewItem *>(rowOf(defines))->parent());
    EXPECT_EQ(page->descriptionLabel()->text(), "<b>(No Property)</b>");
}

// Words are split at blanks, compared without regard to case and joined by "and", but each may
// match in a different text. "about level" finds "About Optimization Level.", while "level ndebug"
// finds nothing because the two words belong to different rows.
TEST_F(OptionsPage, EverySearchWordMustOccurInTheTextsOrTheValue)
{
    EXPECT_EQ(shownRows().size(), 3);
    const struct {
        const char *filter;
        QStringList rows;
    } cases[] = {
        {"about level", {"Optimization Level"}},
        {"NDEBUG  preprocessor", {"Preprocessor Definitions"}},
        {"level ndebug", {}},
        {"  ", {"Optimization Level", "Preprocessor Definitions", "Tool Version"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        // Each filter replaces the one before, so rows hidden by one case can come back in the
        // next, as the blank filter at the end shows.
        page->setPropertyFilter(QString::fromLatin1(c.filter));
        QStringList rows = shownRows();
        // Sorting frees the check from the order of the groups in the view; the expected lists are
        // written alphabetically for it.
        rows.sort();
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(OptionsPage, OnlyAChangedWritableValueOffersItsDefault)
{
    EXPECT_TRUE(contextMenuOf(values[2]).isEmpty()) << "the value is its default";
    // This value does differ from its default (NDEBUG against empty), so being read-only is the
    // one reason left for the missing menu.
    defines->setReadOnly(true);
    EXPECT_TRUE(contextMenuOf(defines).isEmpty()) << "read-only";
    // Choosing the entry sets "Level 2" back to "None". The value then equals its default, and the
    // same row offers no menu the second time.
    EXPECT_EQ(contextMenuOf(level, "Set to default value"), QStringList{"Set to default value"});
    EXPECT_EQ(level->value(), "None");
    EXPECT_TRUE(contextMenuOf(level).isEmpty());
}
