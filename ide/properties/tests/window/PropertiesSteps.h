#pragma once
// The properties steps of the IDE's main walk over the example: the Properties Window shows the
// solution, project or file clicked in the Project Explorer with readable values, and a value edited
// there changes the project, marks the solution changed and is saved with it.
#include <mainwindow/CorvelWindow.h>
#include <options/tests/window/OptionsSteps.h>
#include <startup/tests/window/AssembledIdeFixture.h>

#include <gui/lists/ConfigurationComboBox.h>
#include <gui/q3/Q3Header.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectWindow.h>
#include <properties/PropertiesWindow.h>
#include <properties/PropertiesWindowPropertyListView.h>

#include <QTextBrowser>
#include <QToolButton>
#include <ToolRun.h>

namespace propertiessteps {

inline ProjectElementItem *explorerRow(const QString &text)
{
    for (Q3ListViewItemIterator it(projectWindow->listView()); *it; ++it)
        if ((*it)->text(0) == text)
            return dynamic_cast<ProjectElementItem *>(*it);
    return nullptr;
}

// A point on the start of the row's text, past its indent and its open control, in viewport coordinates.
inline QPoint rowTextPoint(Q3ListView *list, Q3ListViewItem *row)
{
    const QRect rectangle = list->itemRect(row);
    const int indent = (row->depth() + (list->rootIsDecorated() ? 1 : 0)) * list->treeStepSize();
    return QPoint(rectangle.left() + indent + list->itemMargin() + 8, rectangle.center().y());
}

// A click on the row's text, as the user selects it, its parents opened first and the row scrolled
// into view once the window has laid itself out.
inline void clickRow(Q3ListView *list, Q3ListViewItem *row)
{
    for (Q3ListViewItem *above = row->parent(); above; above = above->parent())
        above->setOpen(true);
    QApplication::processEvents();
    list->ensureItemVisible(row);
    const QRect rectangle = list->itemRect(row);
    ASSERT_TRUE(rectangle.isValid()) << row->text(0).toStdString() << " is out of view";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowTextPoint(list, row));
}

inline PropertyListViewItem *shownRow(const QString &shortText)
{
    for (PropertyListViewItem *row : optionssteps::propertyRows(propertiesWindow->propertyView()))
        if (row->text(0) == shortText)
            return row;
    return nullptr;
}

// The Properties Window, shown from the menus when it is hidden.
inline void showThePropertiesWindow(CorvelWindow *window)
{
    ASSERT_NE(propertiesWindow, nullptr);
    if (!propertiesWindow->isVisible())
        clickMenuEntry(window, {"View", "Tool Windows", "Properties Window"});
    QApplication::processEvents();
    ASSERT_TRUE(propertiesWindow->isVisible());
}

// A click on each explorer row shows its element's properties, values in full beside their names.
inline void theSelectionsPropertiesAreShown(CorvelWindow *window)
{
    showThePropertiesWindow(window);
    // The rows get the pane's room, as on a small screen.
    if (propertiesWindow->descriptionButton()->isChecked())
        QTest::mouseClick(propertiesWindow->descriptionButton(), Qt::LeftButton);
    EXPECT_FALSE(propertiesWindow->descriptionPane()->isVisible());
    const struct {
        const char *row;
        const char *property;
        const char *value;
    } cases[] = {
        {"Solution 'hello'", "ARM Core Type", "Cortex-M3"},
        {"Project 'Hello'", "Project Type", "Executable"},
        {"Project 'ValueFormat'", "Project Type", "Library"},
        {"main.c", "Exclude From Build", "No"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        ProjectElementItem *row = explorerRow(QString::fromLatin1(c.row));
        ASSERT_NE(row, nullptr);
        clickRow(projectWindow->listView(), row);
        PropertiesWindowPropertyListView *view = propertiesWindow->propertyView();
        EXPECT_EQ(view->columnText(0), QString::fromLatin1(c.row) + " Properties");
        EXPECT_GE(optionssteps::propertyRows(view).size(), 5);
        PropertyListViewItem *shown = shownRow(QString::fromLatin1(c.property));
        ASSERT_NE(shown, nullptr) << c.property;
        EXPECT_EQ(shown->settingText(), c.value);
        // Readable once laid out: the value's column is in the window and wide enough for the value.
        QApplication::processEvents();
        const int valueWidth = view->fontMetrics().horizontalAdvance(shown->settingText());
        EXPECT_LT(view->header()->sectionPos(1), view->viewport()->width() - valueWidth);
        EXPECT_GT(view->header()->sectionSize(1), valueWidth);
        EXPECT_EQ(propertiesWindow->configurationCombo()->currentText(), "Common");
    }
    clickRow(projectWindow->listView(), explorerRow("Project 'Hello'"));
    // The row in view on this small screen.
    propertiesWindow->propertyView()->setCurrentItem(shownRow("Project Type"));
    propertiesWindow->propertyView()->ensureItemVisible(shownRow("Project Type"));
    QApplication::processEvents();
    saveWindowScreenshot(window, "properties-project");
    saveWindowScreenshot(propertiesWindow, "properties-window");

    // Hidden, the window misses a new selection; shown again, it shows it.
    propertiesWindow->hideChecked();
    clickRow(projectWindow->listView(), explorerRow("Project 'ValueFormat'"));
    EXPECT_EQ(propertiesWindow->propertyView()->columnText(0), "Project 'Hello' Properties");
    propertiesWindow->showChecked();
    QApplication::processEvents();
    EXPECT_EQ(propertiesWindow->propertyView()->columnText(0), "Project 'ValueFormat' Properties");
}

// "Always Rebuild" of main.c, switched on in the Properties Window, is the file's value, marks the
// solution changed, and File > Save All writes it into the solution file.
inline void aPropertyEditedThereChangesTheProject(CorvelWindow *window)
{
    showThePropertiesWindow(window);
    StandardProjectSystem *system = window->projectSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isSolutionModified());
    ProjectElementItem *file = explorerRow("main.c");
    ASSERT_NE(file, nullptr);
    clickRow(projectWindow->listView(), file);
    PropertyListViewItem *rebuild = shownRow("Always Rebuild");
    ASSERT_NE(rebuild, nullptr);
    EXPECT_EQ(rebuild->settingText(), "No");
    optionssteps::chooseValue(propertiesWindow->propertyView(), rebuild, "Yes");
    PropertyClass *property = system->findPropertyClass("build_always_rebuild");
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(system->getElementPropertyValue(file->element(), property, "Common"), "Yes");
    EXPECT_EQ(shownRow("Always Rebuild")->settingText(), "Yes");
    EXPECT_TRUE(system->isSolutionModified());
    QApplication::processEvents();
    saveWindowScreenshot(window, "properties-edited");

    clickMenuEntry(window, {"File", "Save All"});
    EXPECT_FALSE(system->isSolutionModified());
    const QByteArray saved = readWholeFile(system->solutionFileName());
    EXPECT_TRUE(saved.contains("build_always_rebuild=\"Yes\"")) << saved.toStdString();
}

} // namespace propertiessteps
