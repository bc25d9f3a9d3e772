#pragma once
// The options steps of the IDE's main walk: Tools > Options lists every page's settings, the search
// box narrows them, and a setting changed there (the status bar's clock) takes effect at once and
// comes back after a restart.
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/tests/window/MainWindowFixture.h>
#include <options/EnvironmentOptionsDialog.h>
#include <startup/tests/window/AssembledIdeFixture.h>

#include <gui/dialogs/EnvironmentPropertyOptionsWidget.h>
#include <gui/dialogs/PropertyListView.h>
#include <gui/dialogs/PropertyListViewItem.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/labels/CorvelLabel.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <gui/q3/Q3WidgetStack.h>
#include <gui/shell/KeyboardShortcutsWidget.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QStatusBar>
#include <WindowScreenshot.h>

namespace optionssteps {

inline QStringList pageButtons(EnvironmentOptionsDialog *dialog)
{
    QStringList names;
    QLayout *layout = dialog->pageButtonFrame()->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (auto *button = qobject_cast<QAbstractButton *>(layout->itemAt(i)->widget()))
            names << button->text().simplified();
    return names;
}

inline QList<PropertyListViewItem *> propertyRows(PropertyListView *view)
{
    QList<PropertyListViewItem *> rows;
    for (Q3ListViewItemIterator it(view); *it; ++it)
        if ((*it)->rtti() == PropertyListViewItem::Rtti && (*it)->isVisible())
            rows << static_cast<PropertyListViewItem *>(*it);
    return rows;
}

inline PropertyListViewItem *rowOf(PropertyListView *view, const QString &key)
{
    for (PropertyListViewItem *row : propertyRows(view))
        if (row->propertyValue()->propertyClass()->name() == key)
            return row;
    return nullptr;
}

inline EnvironmentPropertyOptionsWidget *shownPropertyPage(EnvironmentOptionsDialog *dialog)
{
    return qobject_cast<EnvironmentPropertyOptionsWidget *>(dialog->pageStack()->visibleWidget());
}

// Clicks the page's button, as the user does.
inline void clickPage(EnvironmentOptionsDialog *dialog, const QString &page)
{
    QAbstractButton *button = dialog->pageButton(page);
    ASSERT_NE(button, nullptr) << page.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses the text in the row's choice list with the keyboard, after a click on its edit button.
inline void chooseValue(PropertyListView *view, PropertyListViewItem *row, const QString &choice)
{
    view->setCurrentItem(row);
    view->ensureItemVisible(row);
    row->editProperty();
    CorvelListBox *choices = row->choiceList();
    ASSERT_NE(choices, nullptr);
    while (choices->currentText() != choice && choices->currentItem() + 1 < int(choices->count()))
        QTest::keyClick(choices, Qt::Key_Down);
    ASSERT_EQ(choices->currentText(), choice);
    QTest::keyClick(choices, Qt::Key_Return);
}

// Tools > Options: every settings page is there, with its settings, before "Keyboard" and
// "Color Schemes"; the search box narrows every page at once and the description follows the
// selected row; "Show Time" of the status bar is switched on there, and the clock shows once OK closes
// the dialog. The Keyboard page lists the commands and follows the search box too.
inline void changeASettingInTheOptionsDialog(CorvelWindow *window)
{
    ASSERT_FALSE(window->timeLabel->isVisible()) << "the clock is off by default";
    bool inspected = false;
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<EnvironmentOptionsDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        const QStringList pages = pageButtons(dialog);
        EXPECT_EQ(pages, (QStringList{"Building", "Debug", "Environment", "Languages", "Source Control",
                                      "Text Editor", "Windows", "Keyboard", "Color Schemes"}));
        for (const QString &page : pages.mid(0, pages.size() - 2)) {
            clickPage(dialog, page);
            EnvironmentPropertyOptionsWidget *widget = shownPropertyPage(dialog);
            ASSERT_NE(widget, nullptr) << page.toStdString();
            const QList<PropertyListViewItem *> rows = propertyRows(widget->propertyView());
            EXPECT_FALSE(rows.isEmpty()) << page.toStdString();
            for (PropertyListViewItem *row : rows) {
                EXPECT_EQ(row->propertyValue()->propertyClass()->page(), page);
                EXPECT_FALSE(row->text(0).isEmpty()) << row->propertyValue()->propertyClass()->name().toStdString();
            }
            EXPECT_EQ(widget->descriptionLabel()->text(), "<b>(No Property)</b>");
        }
        clickPage(dialog, "Environment");
        dialog->resize(900, 650);
        QApplication::processEvents();
        saveWindowScreenshot(dialog, "options-environment");

        QTest::keyClicks(dialog->searchBox()->lineEdit(), "show time");
        PropertyListView *view = shownPropertyPage(dialog)->propertyView();
        const QList<PropertyListViewItem *> found = propertyRows(view);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.first()->text(0), "Show Time");
        EXPECT_EQ(static_cast<Q3ListViewItem *>(found.first())->parent()->text(0), "Status Bar");
        clickPage(dialog, "Text Editor");
        EXPECT_TRUE(propertyRows(shownPropertyPage(dialog)->propertyView()).isEmpty()) << "every page is narrowed";
        clickPage(dialog, "Environment");

        PropertyListViewItem *clock = rowOf(view, "Environment/General/Status Bar/Show Time");
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->settingText(), "No");
        chooseValue(view, clock, "Yes");
        EXPECT_EQ(clock->settingText(), "Yes");
        EXPECT_EQ(shownPropertyPage(dialog)->descriptionLabel()->text(),
                  "<b>Show Time</b><p>Whether to show time.</p>");
        QApplication::processEvents();
        saveWindowScreenshot(dialog, "options-changed");

        // The Keyboard page lists the commands, which the search box narrows while the page is shown.
        dialog->searchBox()->lineEdit()->clear();
        clickPage(dialog, "Keyboard");
        auto *keyboard = qobject_cast<KeyboardShortcutsWidget *>(dialog->pageStack()->visibleWidget());
        ASSERT_NE(keyboard, nullptr);
        ASSERT_TRUE(keyboard->initialized);
        EXPECT_GT(keyboard->commandList()->count(), 100);
        QTest::keyClicks(dialog->searchBox()->lineEdit(), "file save");
        int shown = 0;
        for (int i = 0; i < keyboard->commandList()->count(); ++i)
            if (!keyboard->commandList()->item(i)->isHidden()) {
                ++shown;
                const QString command = keyboard->commandList()->item(i)->text();
                EXPECT_TRUE(command.contains("file", Qt::CaseInsensitive) &&
                            command.contains("save", Qt::CaseInsensitive))
                    << command.toStdString();
            }
        EXPECT_GE(shown, 1);
        saveWindowScreenshot(dialog, "options-keyboard");
        dialog->searchBox()->lineEdit()->clear();
        clickPage(dialog, "Environment");
        inspected = true;
        dialog->accept();
    });
    clickMenuEntry(window, {"Tools", "Options"});
    ASSERT_TRUE(inspected);
    QApplication::processEvents();
    EXPECT_TRUE(window->timeLabel->isVisible()) << "the setting took effect";
    EXPECT_EQ(EnvironmentOptionsDialog::lastShownPage(), "Environment");
    saveWindowScreenshot(window, "options-clock");
}

// After a restart the setting changed in the dialog holds, in the settings, on its page and in the window.
inline void theChangedSettingHoldsAfterARestart(CorvelWindow *window)
{
    EXPECT_TRUE(window->timeLabel->isVisible());
    bool inspected = false;
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<EnvironmentOptionsDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        clickPage(dialog, "Environment");
        PropertyListViewItem *clock =
            rowOf(shownPropertyPage(dialog)->propertyView(), "Environment/General/Status Bar/Show Time");
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(clock->settingText(), "Yes");
        inspected = true;
        dialog->reject();
    });
    clickMenuEntry(window, {"Tools", "Options"});
    EXPECT_TRUE(inspected);
}

} // namespace optionssteps
