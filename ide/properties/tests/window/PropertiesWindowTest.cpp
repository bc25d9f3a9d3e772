// The properties window over a main window: the display mode kept in the settings and switched by
// the header, the search box, the kept selection, favourites, the description pane, the owners
// that hand lists in and the explorer's elements with their configuration choice.
#include "ExampleInExplorer.h"

#include <mainwindow/tests/window/ARMWindowFixture.h>

#include <gui/dialogs/PropertyListViewItem.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/ConfigurationComboBox.h>
#include <gui/lists/ProjectItem.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>
#include <properties/ConfigurationComboText.h>
#include <properties/PropertiesWindow.h>
#include <properties/PropertiesWindowPropertyListView.h>
#include <settings/ARMHalvaneEnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValueList.h>
#include <settings/SimplePropertyValue.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

#include <WindowScreenshot.h>

// Drives one properties window over the main window from ARMWindowTest, either directly through
// setProperties and showProjectProperties or by mouse clicks on explorer rows. Two made-up
// property classes in two groups feed sample(), and topRows() and rowOf() read back what the
// window then shows. The display mode, the favourites and the details pane are held in settings,
// so the tests change a setting or click a control and then look at both the setting and the rows.
// Tests that replace the window store the new one in the same pointer, which the helpers read at
// each call.
class PropertiesWindowTest : public ARMWindowTest
{
protected:
    // The base goes first because it provides the main window and the settings used here. The
    // window is made after the settings are written, since its constructor already takes its
    // button states from them.
    void SetUp() override
    {
        ARMWindowTest::SetUp();
        // The choices come from the installation's descriptions, which these settings do not read.
        choices("Environment/Properties Windows/Property Display Format", {"Alphabetically", "Categorically"});
        choices("Environment/Properties Windows/Favorites Grouped", {"No", "Yes"});
        // These three values are the common starting point: grouped display, favourites group off
        // and no favourite named. With them the sample list shows as "Compiler(1)" and
        // "Preprocessor(1)".
        setSetting("Environment/Properties Windows/Property Display Format", "Categorically");
        setSetting("Environment/Properties Windows/Favorites Grouped", "No");
        setSetting("Environment/Project Explorer/Favorite Properties", QString());
        properties = new PropertiesWindow(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow",
                                          arm.get(), "$ide_properties_window");
        // The two classes differ in group and name so that a search can tell them apart: "op" is
        // found in Optimization Level but not in Preprocessor Definitions, while "preprocessor"
        // fits just the second.
        level = addClass("optimization", "Compiler", "Optimization Level");
        defines = addClass("defines", "Preprocessor", "Preprocessor Definitions");
    }

    // The example solution in the explorer, on screen beside the IDE's one properties window.
    ProjectElement *exampleOnScreen(const QTemporaryDir &example)
    {
        copyExampleTo(example.path());
        // The result may be null when the example does not load, so callers assert it before they
        // use it.
        ProjectElement *project = openExampleInExplorer(arm.get(), example.filePath("hello.duz"));
        // The explorer finds the properties window through this global, so it has to be set before
        // a row is clicked.
        propertiesWindow = properties;
        arm->resize(1024, 768);
        arm->show();
        properties->show();
        return project;
    }
    // A click on the element's explorer row, its parents opened first; whether the row became current.
    bool clickInExplorer(ProjectElement *element)
    {
        // An element without a row gives false here, which the caller's assertion reports.
        ProjectElementItem *row = projectWindow->itemForElement(element);
        if (!row)
            return false;
        // A row under a closed parent has no place on screen to click, so the walk opens the chain
        // up to the top level.
        for (Q3ListViewItem *above = row->parent(); above; above = above->parent())
            above->setOpen(true);
        // Scrolling and then handling the pending events settles the layout, so that the rectangle
        // asked for next is where the row really is.
        projectWindow->listView()->ensureItemVisible(row);
        QApplication::processEvents();
        QTest::mouseClick(projectWindow->listView()->viewport(), Qt::LeftButton, {},
                          projectWindow->listView()->itemRect(row).center());
        // Reported as a result rather than asserted, because a fatal GoogleTest assertion can
        // stand only in a function that returns void.
        return projectWindow->listView()->currentItem() == row;
    }
    // The short form works on the fixture's own settings; the static one takes the settings
    // object, for tests that make a separate one for a session.
    void choices(const char *key, const QStringList &list) { choices(settings, key, list); }
    static void choices(EnvironmentSettings &in, const char *key, const QStringList &list)
    {
        // The list of choices belongs to the setting's property class, not to its value. The key
        // must name a known setting, as the result is used unchecked.
        in.builtinValue(QLatin1String(key))->propertyClass()->setEnumeration(list);
    }
    // A new window, as the next session opens it, showing the list at the width.
    Q3Header *openWindow(PropertyValueList *list, int width = 400)
    {
        // The old pointer is overwritten and not deleted, so a caller deletes the previous window
        // first. The settings current at this moment are the ones the new window opens with.
        properties = new PropertiesWindow(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow",
                                          arm.get(), "$ide_properties_window");
        properties->setGeometry(0, 0, width, 300);
        properties->show();
        properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("T"), list, false);
        // Lets the layout run, so that the section sizes of the returned header are final. The
        // header belongs to the window and must not be used after the window is deleted.
        QApplication::processEvents();
        return properties->propertyView()->header();
    }
    PropertyClass *addClass(const char *name, const char *group, const char *shortText)
    {
        // The fixture keeps ownership and hands out a plain pointer. That pointer stays good when
        // the vector grows, since only the unique_ptrs move. The long description is built from
        // the short text, so "Preprocessor Definitions" gives "About Preprocessor Definitions.",
        // which the search test looks for in the pane.
        classes.emplace_back(std::make_unique<PropertyClass>(
            QString::fromLatin1(name), PropertyType::String, QString(), QString::fromLatin1(group),
            QString::fromLatin1(shortText), QStringLiteral("About %1.").arg(QLatin1String(shortText)), QString(),
            0));
        return classes.back().get();
    }
    // Owned by the window, which deletes it when it shows another.
    PropertyValueList *sample()
    {
        // Kind 1 has a low byte that is not zero, which hands the list over to the window. Each
        // call therefore has to make a new list; showing the same one twice would use a deleted
        // object.
        auto *list = new PropertyValueList(1);
        // Both properties get the same text, as the tests that use this list look at names, groups
        // and descriptions and not at the values.
        for (PropertyClass *propertyClass : {level, defines}) {
            auto *value = new SimplePropertyValue(propertyClass, QStringLiteral("Level 2"));
            value->setAutoDelete(true);
            list->append(value);
        }
        return list;
    }
    QStringList topRows() const
    {
        // Sorting first makes the sibling order the one on display, so the result can be compared
        // as an ordered list. A group row "Compiler" with one property under it is written as
        // "Compiler(1)"; an empty view gives an empty list.
        properties->propertyView()->sort();
        QStringList rows;
        for (Q3ListViewItem *item = properties->propertyView()->firstChild(); item; item = item->nextSibling())
            rows << item->text(0) + QLatin1Char('(') + QString::number(item->childCount()) + QLatin1Char(')');
        return rows;
    }
    PropertyListViewItem *rowOf(PropertyClass *propertyClass) const
    {
        // Null when the shown list has no row for the class, which some tests check for. The row
        // is looked up anew at each call, so the helper can be used again after a refill.
        return properties->propertyView()->classRows().value(propertyClass);
    }

    // Owns the classes that level, defines and the sample values point to.
    std::vector<std::unique_ptr<PropertyClass>> classes;
    // Points to the window under test. A test that deletes it without making another sets this to
    // null.
    PropertiesWindow *properties = nullptr;
    PropertyClass *level = nullptr;
    PropertyClass *defines = nullptr;
};

// The header's handler is called directly, with no window on screen. Section 1, the value column,
// chooses the alphabetical display and section 0 the grouped one. In the alphabetical display both
// properties sit under a single "(Information)" row, hence its count of 2.
TEST_F(PropertiesWindowTest, HeaderClicksSwitchTheDisplayAndTheSettingKeepsIt)
{
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("Target Properties"),
                              sample(), false);
    EXPECT_EQ(properties->propertyView()->columnText(0), "Target Properties");
    EXPECT_EQ(topRows(), (QStringList{"Compiler(1)", "Preprocessor(1)"}));
    EXPECT_TRUE(properties->groupedButton()->isChecked());

    properties->headerClicked(1);
    EXPECT_EQ(settings.builtinValue("Environment/Properties Windows/Property Display Format")->value(),
              "Alphabetically");
    EXPECT_EQ(topRows(), QStringList{"(Information)(2)"});
    EXPECT_TRUE(properties->alphabeticButton()->isChecked());
    EXPECT_FALSE(properties->groupedButton()->isChecked());

    properties->headerClicked(0);
    EXPECT_EQ(settings.builtinValue("Environment/Properties Windows/Property Display Format")->value(),
              "Categorically");
    EXPECT_EQ(topRows(), (QStringList{"Compiler(1)", "Preprocessor(1)"}));
}

// The header and the tool strip only write the settings; a window made afterwards, as after a
// restart, opens the way they were left.
TEST_F(PropertiesWindowTest, TheHeaderAndTheStripButtonsChangeSettingsThatANewWindowOpensWith)
{
    // This setting is not prepared in SetUp, so it gets its choices here, and it is off before the
    // window is made so that the description pane starts hidden.
    choices("Environment/Properties Windows/Show Details", {"No", "Yes"});
    setSetting("Environment/Properties Windows/Show Details", "No");
    // Deleted on its own, its list saving the column widths, a dock window must not crash.
    delete properties;
    properties = new PropertiesWindow(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow", arm.get(),
                                      "$ide_properties_window");
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("T"), sample(), false);
    arm->show();
    properties->setGeometry(0, 0, 400, 300);
    properties->show();
    // The clicks below need real positions, so the main window must be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(arm.get()));
    EXPECT_FALSE(properties->descriptionPane()->isVisibleTo(properties));

    Q3Header *header = properties->propertyView()->header();
    // A section without width has no centre to click, and the failure would then look like a
    // header that does not react.
    ASSERT_GT(header->sectionRect(1).width(), 0);
    // This is the real click, through the header's viewport, that the test above replaces with a
    // direct call.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->sectionRect(1).center());
    EXPECT_EQ(settings.builtinValue("Environment/Properties Windows/Property Display Format")->value(),
              "Alphabetically");
    EXPECT_EQ(topRows(), QStringList{"(Information)(2)"});
    // The button has to do two things at once: write the setting and show the pane in the open
    // window.
    QTest::mouseClick(properties->descriptionButton(), Qt::LeftButton);
    EXPECT_TRUE(settingOn("Environment/Properties Windows/Show Details"));
    EXPECT_TRUE(properties->descriptionPane()->isVisibleTo(properties));
    EXPECT_EQ(properties->descriptionPane()->document()->documentMargin(), 0) << "the text starts at the pane's edge";

    // Made after both settings changed and never shown. That is why its pane is asked with
    // isVisibleTo, which tells whether the pane would show if its window did. It is a local
    // object, so it goes before the main window it was given as parent.
    PropertiesWindow again(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow", arm.get(),
                           "$ide_properties_window_2");
    EXPECT_TRUE(again.alphabeticButton()->isChecked());
    EXPECT_FALSE(again.groupedButton()->isChecked());
    EXPECT_TRUE(again.descriptionButton()->isChecked());
    EXPECT_TRUE(again.descriptionPane()->isVisibleTo(&again));

    // The click lands in the first window, so the second one can change its button only by
    // following the setting.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->sectionRect(0).center());
    EXPECT_EQ(settings.builtinValue("Environment/Properties Windows/Property Display Format")->value(),
              "Categorically");
    EXPECT_TRUE(again.groupedButton()->isChecked()) << "every window follows the setting";
    EXPECT_EQ(topRows(), (QStringList{"Compiler(1)", "Preprocessor(1)"}));

    // Once the user sizes a column, the name column keeps the width it was given.
    properties->propertyView()->setColumnWidthMode(0, Q3ListView::Maximum);
    // Reports section 0 as going from 100 to 120 pixels, as a drag would. The column was put in
    // Maximum mode just before, so Manual afterwards can come only from this call.
    properties->headerSizeChange(0, 100, 120);
    EXPECT_EQ(properties->propertyView()->columnWidthMode(0), Q3ListView::Manual);
}

TEST_F(PropertiesWindowTest, TheNameColumnsWidthTheUserGaveComesBackInTheNextSession)
{
    arm->show();
    // The lambda goes through the member pointer when it is called, so the same code fills the
    // first window and the one made after the simulated restart.
    const auto open = [this] {
        properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("T"), sample(),
                                  false);
        properties->setGeometry(0, 0, 400, 300);
        properties->show();
        QApplication::processEvents();
    };
    open();
    // On a narrow dock, the long names leave the values two fifths of the width.
    Q3ListView *view = properties->propertyView();
    Q3Header *header = view->header();
    // The list is set again at this width, so the fitting starts from the narrow window.
    properties->resize(250, 300);
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("T"), sample(), false);
    QApplication::processEvents();
    const int longest = view->fontMetrics().horizontalAdvance("Preprocessor Definitions");
    // Makes sure that the cap is really at work. With a viewport of 240 pixels the names may take
    // 144 and the values keep at least 96, so the longest name must need more than 144 for the
    // next checks to mean anything.
    ASSERT_GT(longest, view->viewport()->width() * 3 / 5);
    EXPECT_EQ(view->columnWidthMode(0), Q3ListView::Maximum);
    EXPECT_GE(header->sectionSize(1), view->viewport()->width() * 2 / 5);
    // The value column has to end exactly at the header's right edge, with neither a gap nor a
    // part out of view.
    EXPECT_EQ(header->sectionPos(1) + header->sectionSize(1), header->width());
    // Made wide enough, with no refill, the names show whole and the values fill the rest.
    properties->resize(800, 300);
    QApplication::processEvents();
    // The column was capped a moment ago, so this passes only when the resize alone fits the names
    // again.
    EXPECT_GE(header->sectionSize(0), longest);
    EXPECT_EQ(header->sectionPos(1) + header->sectionSize(1), header->width());
    properties->resize(400, 300);
    QApplication::processEvents();
    // A user narrows the names below the longest one.
    const int fitted = header->sectionSize(0);
    // A width that automatic fitting would not arrive at. If the names were fitted to 180 pixels,
    // 140 is given, and finding 140 later shows that it was remembered and not computed.
    const int given = fitted - 40;
    header->resizeSection(0, given);
    // The section was resized by the program, so the window is told of the change directly, with
    // the old and the new width, as it would be after a drag.
    properties->headerSizeChange(0, fitted, given);
    // The window goes with the main window at the end of a session; the next one opens it anew.
    delete properties;
    // The window gets the same names as the one before, as it would in the next session.
    properties = new PropertiesWindow(QStringLiteral("Properties &Window"), QIcon(), "PropertiesWindow", arm.get(),
                                      "$ide_properties_window");
    open();
    EXPECT_EQ(properties->propertyView()->header()->sectionSize(0), given);
    // First another list, then another width, as either could start the fitting of the names
    // again.
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("U"), sample(), false);
    properties->resize(420, 300);
    QApplication::processEvents();
    EXPECT_EQ(properties->propertyView()->header()->sectionSize(0), given) << "a refill or resize keeps it";
}

// Stands in for the desktop's browser.
class WebPages : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name, so the text must match the slot below and the class
    // needs Q_OBJECT. The handler holds for the whole program as long as this object lives.
    WebPages() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Without this a later https link in the same test program would still be sent to an object
    // that is gone.
    ~WebPages() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    // Holds the addresses in the order of the clicks, so a link opened twice would show as two
    // entries.
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// Descriptions may name a web page: a click opens it outside and leaves the description in place.
TEST_F(PropertiesWindowTest, ALinkInTheDescriptionOpensOutsideAndTheDescriptionStays)
{
    // Set before the list is shown, so that the pane gets this text when the row is chosen. Each
    // test builds its own classes, so the change does not reach the others.
    level->setLongDescription(QStringLiteral("See <a href=\"https://example.org/levels\">the levels</a>."));
    // Has to be in place before the click, or the link would go to the desktop's own browser.
    WebPages pages;
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("T"), sample(), false);
    // The pane must be showing, because the test looks for the link on its surface and clicks
    // there.
    properties->showDetails(true);
    properties->setGeometry(0, 0, 400, 300);
    properties->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(properties));
    properties->propertyView()->setCurrentItem(rowOf(level));
    QTextBrowser *pane = properties->descriptionPane();
    ASSERT_TRUE(pane->toPlainText().contains("the levels"));
    // A negative x stands for a link not found yet; it ends both loops below and is what the
    // assertion after them looks at.
    QPoint link(-1, -1);
    // Searches the pane from the top left in steps of two pixels, since the link's place depends
    // on the font. The click goes one pixel further in than the first hit: a hit at (24, 6) is
    // clicked at (25, 7), away from the very edge of the text.
    for (int y = 0; y < pane->viewport()->height() && link.x() < 0; y += 2)
        for (int x = 0; x < pane->viewport()->width() && link.x() < 0; x += 2)
            if (!pane->anchorAt(QPoint(x, y)).isEmpty())
                link = QPoint(x + 1, y + 1);
    ASSERT_GE(link.x(), 0) << "the link is on screen";
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, link);
    EXPECT_EQ(pages.opened, QList<QUrl>{QUrl("https://example.org/levels")});
    // By default QTextBrowser loads a clicked link into itself, which would replace the
    // description.
    EXPECT_TRUE(pane->toPlainText().contains("the levels")) << "not replaced by an empty page";
}

TEST_F(PropertiesWindowTest, TheNameColumnsWidthDraggedBeforeTheIDEClosesIsThereAfterARestart)
{
    // Each session's settings are current while its window lives; they are read from their files.
    delete properties;
    // Both sessions are given these same two directories, so the width can pass from the first to
    // the second through the files in them.
    QTemporaryDir root, release;
    auto session = std::make_unique<ARMHalvaneEnvironmentSettings>(false, root.path(), release.path(), QStringList());
    const auto open = [this] { return openWindow(sample()); };
    Q3Header *header = open();
    // Follows from the drag below. With a name column of 160 pixels the press is at x 159 and the
    // release at x 196, and the column must end up 197 wide.
    const int given = header->sectionSize(0) + 37;
    // The user drags the border between the name and value columns.
    QWidget *area = header->viewport();
    // One pixel inside the right edge of the name column and half way down, where the header takes
    // a press as the start of a resize and not as a click.
    const QPoint border(header->sectionSize(0) - 1, header->height() / 2);
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, border);
    // Built by hand so that it carries the left button as held down, which makes the move part of
    // a drag.
    QMouseEvent move(QEvent::MouseMove, border + QPoint(37, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, border + QPoint(37, 0));
    // Checks that the drag did resize the column; otherwise the restart below would have nothing
    // to bring back.
    ASSERT_EQ(header->sectionSize(0), given);

    // The IDE closes while the window is still there.
    arm->close();
    // The window goes after the close here, so its own saving must not spoil the width that the
    // close has already dealt with.
    delete properties;
    // The first session's object is still alive at this point, so whatever the second one reads
    // must have been written to the files by now.
    auto next = std::make_unique<ARMHalvaneEnvironmentSettings>(false, root.path(), release.path(), QStringList());
    arm->show();
    EXPECT_EQ(open()->sectionSize(0), given);
    // A window saves its column widths when it is deleted, so it has to go while its session's
    // settings still exist.
    delete properties;
    properties = nullptr;
    next.reset();
    session.reset();
    // Both session objects are gone, so the fixture's settings become the current ones again
    // before the tear-down and whatever it reads.
    settings.makeCurrent();
}

// Until the user sizes it, the name column follows its names in every session: the widths a window
// leaves behind (after a header click, or capped on a narrow dock) do not hold it in the next one,
// whether the settings are written while the window is open or after it went.
TEST_F(PropertiesWindowTest, ANameColumnTheUserNeverSizedFollowsItsNamesAfterARestart)
{
    delete properties;
    // Not part of sample(). It joins the list in the second session alone, so that a width kept
    // from the first one would cut the name off.
    PropertyClass *longer = addClass("every", "Compiler", "Preprocessor Definitions Of Every Configuration");
    // The two runs differ in what happens first at the end of the session: the main window closing
    // with the properties window still there, or the properties window going and the settings
    // after it.
    for (const bool writtenWhileOpen : {true, false}) {
        SCOPED_TRACE(writtenWhileOpen ? "settings written while the window is open" : "window gone first");
        QTemporaryDir root, release;
        auto session =
            std::make_unique<ARMHalvaneEnvironmentSettings>(false, root.path(), release.path(), QStringList());
        // A new settings object does not have the choices that SetUp gave to the fixture's one,
        // and the header click below changes this setting.
        choices(*session, "Environment/Properties Windows/Property Display Format",
                {"Alphabetically", "Categorically"});
        arm->show();
        Q3Header *header = openWindow(sample(), 250);
        Q3ListView *view = properties->propertyView();
        // The first session must leave a width that is too small for its names; otherwise keeping
        // it by mistake would go unnoticed.
        ASSERT_LT(header->sectionSize(0), view->fontMetrics().horizontalAdvance("Preprocessor Definitions"))
            << "capped on the narrow dock";
        // The centre of the section is well away from its border, so this is a plain click.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->sectionRect(0).center());
        ASSERT_EQ(view->columnWidthMode(0), Q3ListView::Maximum) << "a click sizes nothing";

        if (writtenWhileOpen)
            arm->close();
        delete properties;
        // In this run the settings are destroyed after the window. In the other one they live to
        // the end of the pass, so there the close has to do the writing.
        if (!writtenWhileOpen)
            session.reset();
        auto next = std::make_unique<ARMHalvaneEnvironmentSettings>(false, root.path(), release.path(), QStringList());
        arm->show();
        auto *list = sample();
        auto *value = new SimplePropertyValue(longer, QStringLiteral("X"));
        value->setAutoDelete(true);
        list->append(value);
        header = openWindow(list, 800);
        view = properties->propertyView();
        const int wanted = view->fontMetrics().horizontalAdvance(longer->shortDescription());
        // The name has to fit below the cap, or a column that is rightly capped would fail the
        // check on its width. With a viewport of 780 pixels the limit is 468.
        ASSERT_LT(wanted, view->viewport()->width() * 3 / 5);
        EXPECT_EQ(view->columnWidthMode(0), Q3ListView::Maximum);
        EXPECT_GE(header->sectionSize(0), wanted) << "the longer name shows whole";
        delete properties;
        properties = nullptr;
        next.reset();
        // Does nothing in the second run, where the pointer has been emptied already.
        session.reset();
    }
    settings.makeCurrent();
}

TEST_F(PropertiesWindowTest, SearchSelectionAndOwnersAcrossRefills)
{
    // The owner key also decides about the configuration box: it shows for "project-settings" and
    // is hidden for "target-properties".
    const QString key = QStringLiteral("project-settings");
    properties->setProperties(key, arm.get(), QStringLiteral("A"), sample(), false);
    EXPECT_TRUE(properties->configurationCombo()->isVisibleTo(properties));
    // Found whatever the case of the letters, since the group and the name are written with a
    // capital. The group that has no match left disappears with its row.
    properties->searchBox()->lineEdit()->setText(QStringLiteral("preprocessor"));
    EXPECT_EQ(topRows(), QStringList{"Preprocessor(1)"});

    // The row is chosen while the filter is on, so the refill below has to bring back both the
    // filter and the selection.
    properties->propertyView()->setCurrentItem(rowOf(defines));
    // The same owner again: the search text stays, and so does the selected property.
    properties->setProperties(key, arm.get(), QStringLiteral("A"), sample(), false);
    EXPECT_EQ(properties->searchBox()->lineEdit()->text(), "preprocessor");
    EXPECT_EQ(properties->propertyView()->currentItem(), rowOf(defines));
    EXPECT_TRUE(properties->descriptionPane()->toHtml().contains("About Preprocessor Definitions."));
    // The pane also gives the name a property is saved under, which here is the class name
    // "defines" and not the text in the row.
    EXPECT_TRUE(properties->descriptionPane()->toPlainText().contains("Property saved as defines."));

    // Another owner starts without a search.
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("B"), sample(),
                              false);
    EXPECT_EQ(properties->searchBox()->lineEdit()->text(), "");
    EXPECT_FALSE(properties->configurationCombo()->isVisibleTo(properties));
    EXPECT_EQ(topRows(), (QStringList{"Compiler(1)", "Preprocessor(1)"}));

    // The key protects the list on display: an owner that goes away late cannot empty the window
    // after another has taken it over.
    properties->clearProperties(key);
    EXPECT_EQ(properties->ownerKey(), "target-properties") << "another owner's key clears nothing";
    properties->clearProperties(QStringLiteral("target-properties"));
    EXPECT_EQ(properties->ownerKey(), "");
    EXPECT_EQ(properties->shownList(), nullptr);
    EXPECT_EQ(properties->propertyView()->childCount(), 0);
    EXPECT_EQ(properties->descriptionPane()->toPlainText(), "(No Property)");
}

// Only the low byte of a list's kind says that the window owns it.
TEST_F(PropertiesWindowTest, AListIsDeletedWithTheNextOneOnlyWhenItsKindsLowByteSaysSo)
{
    // A property value that raises a flag when it is destroyed. It holds the flag by reference, so
    // the flag must outlive the value.
    struct Watched : SimplePropertyValue {
        Watched(PropertyClass *propertyClass, bool &gone) : SimplePropertyValue(propertyClass), gone(gone) {}
        ~Watched() override { gone = true; }
        bool &gone;
    };
    bool gone = false;
    // 0x100 is not zero, but its low byte is, so this list stays with the test. The sample's kind
    // 1 has the low byte 0x01. A check of the whole number would treat both alike.
    auto *foreign = new PropertyValueList(0x100);
    foreign->append(new Watched(level, gone));
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("T"), foreign, false);
    // Replacing the list is the moment when an owned one would be deleted. It also means that the
    // window no longer shows the foreign list when the test deletes it.
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("T"), sample(), false);
    EXPECT_FALSE(gone) << "a list of kind 0x100 belongs to its maker";
    delete foreign;
    EXPECT_TRUE(gone);
}

TEST_F(PropertiesWindowTest, TypingInTheSearchBoxRefillsAtEachKeyAndKeepsTheFocusThere)
{
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("T"), sample(), true);
    arm->show();
    // A widget has keyboard focus only in the active window, so hasFocus below would be false
    // without this.
    QApplication::setActiveWindow(arm.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(arm.get()));
    properties->find();
    QLineEdit *edit = properties->searchBox()->lineEdit();
    ASSERT_TRUE(edit->hasFocus());
    // The keys add up in the box, so the searches are "o", "op" and "opt". Both names contain an
    // "o"; from "op" on, only Optimization Level is left.
    const struct {
        const char *key;
        QStringList rows;
    } keys[] = {{"o", {"Compiler(1)", "Preprocessor(1)"}}, {"p", {"Compiler(1)"}}, {"t", {"Compiler(1)"}}};
    for (const auto &typed : keys) {
        QTest::keyClicks(edit, QLatin1String(typed.key));
        EXPECT_EQ(topRows(), typed.rows) << edit->text().toStdString();
        // The keys are sent straight to the edit and would arrive without focus too, so the focus
        // is checked separately after each refill.
        EXPECT_TRUE(edit->hasFocus()) << typed.key;
    }
}

TEST_F(PropertiesWindowTest, FavoritesGatherOnlyWhileTheGroupIsOn)
{
    // Names a favourite by its class name while the favourites group is off, which must leave the
    // rows as they were.
    setSetting("Environment/Project Explorer/Favorite Properties", QStringLiteral("defines"));
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("T"), sample(),
                              false);
    EXPECT_EQ(topRows(), (QStringList{"Compiler(1)", "Preprocessor(1)"}));
    properties->favoritesButton()->click();
    EXPECT_TRUE(settingOn("Environment/Properties Windows/Favorites Grouped"));
    // The Preprocessor group is gone because its one property has moved to the favourites; a
    // property is not listed in both.
    EXPECT_EQ(topRows(), (QStringList{"(Favorites)(1)", "Compiler(1)"}));
    properties->sortAlphabetic();
    EXPECT_EQ(topRows(), QStringList{"(Information)(2)"}) << "the state display has no favourites";
}

TEST_F(PropertiesWindowTest, ExplorerElementsShowInTheChosenConfiguration)
{
    QTemporaryDir example;
    copyExampleTo(example.path());
    // A private configuration beside the example's public ones.
    QFile solutionFile(example.filePath("hello.duz"));
    // The file is changed before the solution is opened, so that the explorer loads the additional
    // configuration.
    ASSERT_TRUE(solutionFile.open(QIODevice::ReadWrite));
    QByteArray text = solutionFile.readAll();
    // The new line goes in front of the Debug configuration. Its hidden="Yes" is what puts Shared
    // under the private title in the box.
    text.replace("  <configuration Name=\"Debug\"", "  <configuration Name=\"Shared\" hidden=\"Yes\"/>\n  <configuration Name=\"Debug\"");
    // Cuts the old text off, so that the new one is written from the start of the file.
    solutionFile.resize(0);
    solutionFile.write(text);
    solutionFile.close();
    ProjectElement *project = openExampleInExplorer(arm.get(), example.filePath("hello.duz"));
    ASSERT_TRUE(project);
    ProjectItem *item = StandardProjectSystem::itemOfElement(project);
    ASSERT_TRUE(item);

    // With neither a configuration nor a property named, the window falls back to Common and the
    // element's values are shown there.
    properties->showProjectProperties(item, QString(), QString(), false);
    EXPECT_EQ(properties->ownerKey(), "project-settings");
    EXPECT_EQ(properties->shownConfiguration(), "Common");
    EXPECT_EQ(properties->propertyView()->columnText(0), item->text(0) + " Properties");
    EXPECT_EQ(properties->configurationCombo()->currentText(), "Common");
    EXPECT_GT(properties->propertyView()->classRows().size(), 0);

    QStringList entries;
    for (int i = 0; i < properties->configurationCombo()->count(); ++i)
        entries << properties->configurationCombo()->itemText(i);
    // The order matters to the steps below, which use positions: the titles are at 0 and 3, Debug
    // is the first real entry at 1 and Common is at 4.
    EXPECT_EQ(entries, (QStringList{"Public Configurations", "Debug", "Release", "Private Configurations", "Common",
                                    "Shared"}));

    // A value the project takes from the solution names where it comes from.
    properties->showProjectProperties(item, QStringLiteral("Debug"), QStringLiteral("c_preprocessor_definitions"),
                                      false);
    EXPECT_EQ(properties->shownConfiguration(), "Debug");
    EXPECT_EQ(properties->configurationCombo()->currentText(), "Debug");
    // Naming a property in the call also selects its row, and that is what fills the description
    // read next.
    ASSERT_NE(properties->propertyView()->currentPropertyItem(), nullptr);
    const QString description = properties->descriptionPane()->toPlainText();
    EXPECT_TRUE(description.contains("Inherited from hello in configuration Debug.")) << description.toStdString();
    EXPECT_TRUE(description.contains("Property saved as c_preprocessor_definitions."));

    // The titles are bold and cannot be chosen.
    ConfigurationComboBox *combo = properties->configurationCombo();
    // Without flags the user cannot pick these rows, but setCurrentIndex still reaches them. The
    // steps below use that to put the box on a title.
    for (int i : {0, 3}) {
        EXPECT_EQ(combo->model()->flags(combo->model()->index(i, 0)), Qt::NoItemFlags) << entries[i].toStdString();
        EXPECT_TRUE(combo->itemData(i, Qt::FontRole).value<QFont>().bold());
    }
    // Refilled without a name the choice stays; from the title row it goes to the first configuration.
    fillConfigurationComboBox(combo, project, QString());
    EXPECT_EQ(combo->currentText(), "Debug");
    combo->setCurrentIndex(0);
    fillConfigurationComboBox(combo, project, QString());
    EXPECT_EQ(combo->currentText(), "Debug");
    // Debug is also the first configuration, so the earlier checks could pass with a box that
    // falls back to it each time. Release shows that the choice itself is kept.
    combo->setCurrentIndex(entries.indexOf("Release"));
    fillConfigurationComboBox(combo, project, QString());
    EXPECT_EQ(combo->currentText(), "Release");

    // On the title row the box stands for the build configuration, whichever the main window has.
    combo->setCurrentIndex(0);
    arm->setBuildConfiguration(QStringLiteral("Release"));
    EXPECT_EQ(configurationComboText(combo), "Release");
    // The window takes the configuration from the box as if the user had changed it. The box is on
    // a title, so this comes out as the build configuration, Release.
    properties->configurationChanged();
    EXPECT_EQ(properties->shownConfiguration(), "Release");
    // The same title row now has to give another answer, so the build configuration is asked for
    // at each call and not remembered.
    combo->setCurrentIndex(0);
    arm->setBuildConfiguration(QStringLiteral("Debug"));
    EXPECT_EQ(configurationComboText(combo), "Debug");

    // Choosing a configuration in the box shows the element in it.
    arm->show();
    properties->show();
    // The popup has to be open and on screen before its rows have positions that can be clicked.
    combo->showPopup();
    auto *list = qobject_cast<QListWidget *>(combo->view());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(entries.indexOf("Common"))).center());
    EXPECT_EQ(properties->shownConfiguration(), "Common");
    EXPECT_EQ(combo->currentText(), "Common");

    // A configuration the element does not know is shown under the name asked for.
    properties->showProjectProperties(item, QStringLiteral("Profile"), QString(), false);
    EXPECT_EQ(properties->configurationCombo()->currentText(), "Profile");

    // Making one of the explorer's property rows current shows its element in the value's
    // configuration with that property selected.
    // The explorer shows properties in the IDE's one window, while it is on screen.
    propertiesWindow = properties;
    arm->show();
    properties->show();
    choices("Environment/Project Explorer/Properties Display",
            {"Properties Off", "Properties Under Node", "Properties In Folder"});
    setSetting("Environment/Project Explorer/Properties Display", "Properties Under Node");
    ProjectElementItem *projectRow = projectWindow->itemForElement(project);
    // The setting has just changed, so the project's row is told to refresh its properties before
    // the search below looks for property rows.
    projectWindow->updateItemFlags(projectRow, ProjectElementItem::RefreshProperties);
    projectWindow->updateItem(projectRow, ProjectElementItem::RefreshProperties);
    ProjectElementItem *valueRow = nullptr;
    // Stops at the first property row. Which property that is does not matter, because the
    // expectations are taken from the row itself.
    for (Q3ListViewItemIterator each(projectWindow->listView()); *each && !valueRow; ++each)
        if (ProjectElementItem *row = asRow(*each); row && row->itemKind() == ProjectItem::Property)
            valueRow = row;
    ASSERT_NE(valueRow, nullptr);
    // Making the row current by program has to be enough; no click is involved here.
    projectWindow->listView()->setCurrentItem(valueRow);
    EXPECT_EQ(properties->shownConfiguration(), valueRow->propertyConfiguration());
    EXPECT_EQ(properties->ownerKey(), "project-settings");
    ASSERT_NE(properties->propertyView()->currentItem(), nullptr);
    // The explorer row and the window's row are matched through the property class they share.
    EXPECT_EQ(properties->propertyView()->currentItem(), rowOf(valueRow->propertyClass()));

    properties->clearProjectProperties();
    EXPECT_EQ(properties->ownerKey(), "");
    EXPECT_FALSE(properties->configurationCombo()->isVisibleTo(properties));

    // A row without values empties the window, whoever's list it showed.
    properties->setProperties(QStringLiteral("target-properties"), arm.get(), QStringLiteral("T"), sample(), false);
    // A null item empties the window even though the list belongs to another owner, unlike
    // clearProperties, which leaves a list with a different key alone.
    properties->showProjectProperties(nullptr, QString(), QString(), true);
    EXPECT_EQ(properties->ownerKey(), "");
    EXPECT_EQ(properties->propertyView()->childCount(), 0);
    EXPECT_FALSE(properties->configurationCombo()->isVisibleTo(properties));
    // Closed while the temporary directory still exists, since that is removed when the test
    // returns.
    arm->closeSolution();
}

TEST_F(PropertiesWindowTest, DockSites)
{
    // No list has been set yet, and the pane already shows the same text that clearing the window
    // brings back.
    EXPECT_EQ(properties->descriptionPane()->toPlainText(), "(No Property)") << "nothing selected yet";
    EXPECT_EQ(properties->defaultDockSite("Standard"), "*DockRightBottom");
    EXPECT_EQ(properties->defaultDockSite("Properties"), "*DockEditLeft");
    EXPECT_EQ(properties->defaultDockSite("Debug"), "DockRightBottom");
}

// A file chosen in the explorer shows its own file name, which the file keeps outside its
// configurations, beside its full path.
TEST_F(PropertiesWindowTest, AFileChosenInTheExplorerShowsItsFileName)
{
    QTemporaryDir example;
    ProjectElement *project = exampleOnScreen(example);
    ASSERT_TRUE(project);
    ProjectElement *main = StandardProjectSystem::findFileByName(project, QStringLiteral("main.c"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(clickInExplorer(main));

    StandardProjectSystem *system = arm->projectSystem();
    // The class is looked up by the name it is saved under, while the row shows its readable name,
    // "File Name".
    PropertyListViewItem *fileName = rowOf(system->findPropertyClass(QStringLiteral("file_name")));
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(fileName->text(0), "File Name");
    EXPECT_EQ(fileName->settingText(), "main.c");
    PropertyListViewItem *fullPath = rowOf(system->fullPathClass);
    ASSERT_NE(fullPath, nullptr);
    // Both paths are made canonical, because the temporary directory may be reached through a link
    // and the two spellings would then differ for the same file.
    EXPECT_EQ(QFileInfo(fullPath->settingText()).canonicalFilePath(),
              QFileInfo(example.filePath("app/main.c")).canonicalFilePath());
    properties->resize(480, 560);
    // Scrolled into view so that the row is in the screenshot.
    properties->propertyView()->ensureItemVisible(fileName);
    QApplication::processEvents();
    saveWindowScreenshot(properties);
    arm->closeSolution();
}

// A size row writes its digits grouped in thousands before its unit, as every other number row does.
TEST_F(PropertiesWindowTest, AProjectsMemorySizesShowGroupedDigitsAndTheirUnit)
{
    QTemporaryDir example;
    ProjectElement *project = exampleOnScreen(example);
    ASSERT_TRUE(project);
    ASSERT_TRUE(clickInExplorer(project));

    // The lookup goes through the project system, because rows are found by the class object and
    // not by its name.
    PropertyListViewItem *stack =
        rowOf(arm->projectSystem()->findPropertyClass(QStringLiteral("arm_linker_stack_size")));
    ASSERT_NE(stack, nullptr);
    // The size 1024 becomes "1,024 bytes", with the comma between the thousands and the rest.
    EXPECT_EQ(stack->settingText(), "1,024 bytes");
    arm->closeSolution();
}

// A project chosen in the explorer lists its build macros in their group, near the top; clicking one
// explains it, so the pre-link and the post-link output, which share a name, can be told apart.
TEST_F(PropertiesWindowTest, AProjectChosenInTheExplorerListsItsBuildMacrosWithTheirHelp)
{
    QTemporaryDir example;
    ProjectElement *project = exampleOnScreen(example);
    ASSERT_TRUE(project);
    ASSERT_TRUE(clickInExplorer(project));

    const QStringList groups = topRows();
    // Compared by its beginning because the text ends with the number of macros, which this test
    // does not fix.
    const auto macroGroup = std::find_if(groups.begin(), groups.end(), [](const QString &group) {
        return group.startsWith(QLatin1String("(Build Macro Values)("));
    });
    ASSERT_NE(macroGroup, groups.end()) << groups.join(' ').toStdString();
    // A distance of 0 or 1 means that the group is the first or the second row.
    EXPECT_LE(macroGroup - groups.begin(), 1) << groups.join(' ').toStdString();

    // topRows() gives only texts, so the row itself has to be found again to walk through its
    // macros.
    Q3ListViewItem *group = properties->propertyView()->firstChild();
    while (group && group->text(0) != QLatin1String("(Build Macro Values)"))
        group = group->nextSibling();
    ASSERT_NE(group, nullptr);
    QStringList explained;
    QStringList unexpanded;
    QString projectDirectory;
    properties->resize(480, 560);
    for (Q3ListViewItem *macro = group->firstChild(); macro; macro = macro->nextSibling()) {
        // Values as the commands get them, with the macros they refer to expanded.
        const QString value = static_cast<PropertyListViewItem *>(macro)->settingText();
        // Collected with its name rather than asserted at once, so that a failure lists the macros
        // that still contain a reference.
        if (value.contains(QLatin1String("$(")))
            unexpanded << macro->text(0) + QLatin1Char('=') + value;
        if (macro->text(0) == QLatin1String("$(ProjectDir)"))
            projectDirectory = value;
        // The loop goes on after a match, because two rows carry this same name and both have to
        // be clicked.
        if (macro->text(0) != QLatin1String("$(PostLinkOutputFilePath)"))
            continue;
        properties->propertyView()->ensureItemVisible(macro);
        QApplication::processEvents();
        QTest::mouseClick(properties->propertyView()->viewport(), Qt::LeftButton, {},
                          properties->propertyView()->itemRect(macro).center());
        // The first line of the pane is the explanation; the lines after it are left out of the
        // comparison.
        explained << properties->descriptionPane()->toPlainText().section(QLatin1Char('\n'), 0, 0);
    }
    // Makes the result independent of the order of the two rows, and "post" sorts before "pre".
    // Comparing the whole list also shows that there are exactly two such rows.
    explained.sort();
    EXPECT_EQ(explained, (QStringList{"The full path of the output file of the post link command.",
                                      "The full path of the output file of the pre link command."}));
    EXPECT_EQ(QFileInfo(projectDirectory).canonicalFilePath(), QFileInfo(example.filePath("app")).canonicalFilePath());
    EXPECT_EQ(unexpanded, QStringList());
    saveWindowScreenshot(properties);
    arm->closeSolution();
}

// A dependency row chosen in the explorer shows the properties of the solution's file of its path;
// an output file the solution does not hold leaves the window empty.
TEST_F(PropertiesWindowTest, ADependencyRowChosenInTheExplorerShowsItsFilesProperties)
{
    QTemporaryDir example;
    ProjectElement *project = exampleOnScreen(example);
    ASSERT_TRUE(project);
    ProjectElementItem *projectRow = projectWindow->itemForElement(project);
    ASSERT_NE(projectRow, nullptr);
    projectRow->setOpen(true);
    StandardProjectSystem *system = arm->projectSystem();
    PropertyClass *fileNameClass = system->findPropertyClass(QStringLiteral("file_name"));
    // The order counts: the listed file fills the window first, so the second case shows that it
    // is emptied and not that it was empty from the start.
    const struct {
        QString path;
        bool listed;
    } cases[] = {{example.filePath("app/main.c"), true}, {example.filePath("app/never-built.elf"), false}};
    for (const auto &each : cases) {
        // The row is added by hand with a path and no element, so the window can find the
        // properties only through the path. As a child of the project's row it belongs to the list
        // view.
        auto *row = new ProjectElementItem(projectRow, nullptr, each.path, ProjectItem::FilePath);
        projectWindow->listView()->ensureItemVisible(row);
        QApplication::processEvents();
        QTest::mouseClick(projectWindow->listView()->viewport(), Qt::LeftButton, {},
                          projectWindow->listView()->itemRect(row).center());
        ASSERT_EQ(projectWindow->listView()->currentItem(), row) << each.path.toStdString();
        // Looked up after the click, as each row chosen changes what the window shows. For the
        // file outside the solution this has to be null.
        PropertyListViewItem *fileName = rowOf(fileNameClass);
        EXPECT_EQ(properties->ownerKey(), each.listed ? "project-settings" : "") << each.path.toStdString();
        if (each.listed) {
            ASSERT_NE(fileName, nullptr);
            EXPECT_EQ(fileName->settingText(), "main.c");
        } else {
            EXPECT_EQ(fileName, nullptr);
        }
    }
    arm->closeSolution();
}

TEST_F(PropertiesWindowTest, ASolutionOpenedAgainShowsItsElementsInCommon)
{
    QTemporaryDir example;
    copyExampleTo(example.path());
    const QString solution = example.filePath("hello.duz");
    // The explorer reaches the properties window the start-up makes through the global.
    propertiesWindow = properties;
    ProjectElement *project = openExampleInExplorer(arm.get(), solution);
    ASSERT_TRUE(project);
    // Leaves a configuration other than the default behind, so that the second load has something
    // to put back.
    properties->showProjectProperties(StandardProjectSystem::itemOfElement(project), QStringLiteral("Debug"),
                                      QString(), false);
    ASSERT_EQ(properties->configurationCombo()->currentText(), "Debug");

    // The load puts the explorer's properties configuration back to the one all configurations share.
    arm->openSolution(solution, true);
    // The elements of the first load are not used after the second one; the project is looked up
    // again in the solution now open.
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_TRUE(system && system->solution);
    project = system->findProject(system->solution, QStringLiteral("Hello"));
    ASSERT_TRUE(project);
    // No configuration is named, so the result shows which one the load left as the current
    // choice. Had Debug survived, it would appear here.
    properties->showProjectProperties(StandardProjectSystem::itemOfElement(project), QString(), QString(), false);
    EXPECT_EQ(properties->shownConfiguration(), "Common");
    EXPECT_EQ(properties->configurationCombo()->currentText(), "Common");
    // The window goes with this test, so the global must not go on pointing to it.
    propertiesWindow = nullptr;
}

#include "PropertiesWindowTest.moc"
