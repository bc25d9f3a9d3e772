// The environment options dialog: its pages end with "Keyboard" and "Color Schemes", it reopens on
// the page it closed on, Cancel writes nothing back, OK applies the scheme page so that the scheme
// reaches the open editors, and the Keyboard page checks the key map for clashes.
#include <ide/mainwindow/tests/window/MainWindowFixture.h>

#include <editor/schemes/EditorColorSchemeOptions.h>
#include <editor/widget/CodeEdit.h>
#include <gui/buttons/ColorToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/progress/CorvelProgressBar.h>
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3WidgetStack.h>
#include <gui/shell/KeyboardShortcutsWidget.h>
#include <ide/mainwindow/MainWindowGlobals.h>
#include <ide/options/EnvironmentOptionsDialog.h>
#include <settings/ColorSchemes.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <WindowScreenshot.h>

namespace {
// Starts each test with the colour scheme setting at the standard "Light Modern" and keeps a
// pointer to that setting, so a test can compare what the dialog wrote with a known value.
class EnvironmentOptionsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The schemes live in a singleton that is kept from test to test, so the file is read only
        // when nothing has been loaded yet.
        if (ColorSchemes::instance().schemes().isEmpty()) {
            ASSERT_TRUE(loadColorSchemes(ColorSchemes::instance(), QUENMARK_INSTALL_DIR "/bin/color-schemes.xml"));
        }
        scheme = settings.builtinValue("Text Editor/Color Scheme V4");
        ASSERT_NE(scheme, nullptr);
        scheme->setValue(ColorSchemes::encodeColorScheme(standard("Light Modern")));
    }
    void TearDown() override
    {
        // The current scheme would otherwise carry over into the next test; the loaded schemes may
        // stay.
        ColorSchemes::instance().setCurrentScheme(ColorScheme());
        MainWindowTest::TearDown();
    }
    static ColorScheme standard(const char *name)
    {
        // The function returns a value, so it cannot use a fatal assertion: an unknown name is
        // recorded as a failure and a default scheme is returned.
        ColorScheme found;
        EXPECT_TRUE(ColorSchemes::instance().findScheme(QLatin1String(name), found)) << name;
        return found;
    }
    static QStringList pageButtons(EnvironmentOptionsDialog &dialog)
    {
        QStringList names;
        QLayout *layout = dialog.pageButtonFrame()->layout();
        // Reads the names in layout order, which is the order the user sees. Spacers have no
        // widget, and the cast of a null pointer drops them.
        for (int i = 0; i < layout->count(); ++i)
            if (auto *button = qobject_cast<QAbstractButton *>(layout->itemAt(i)->widget()))
                names << button->text();
        return names;
    }
    static EditorColorSchemeOptions *schemePage(EnvironmentOptionsDialog &dialog)
    {
        // Null when another page is in view, which is why the callers check it.
        return qobject_cast<EditorColorSchemeOptions *>(dialog.pageStack()->visibleWidget());
    }
    // Picks the standard scheme on the page, as its combo box does.
    static void pick(EditorColorSchemeOptions *page, const char *name)
    {
        // findText() gives -1 for an unknown name. The assertion then leaves only this helper, not
        // the test that called it.
        const int index = page->schemeCombo()->findText(QLatin1String(name));
        ASSERT_GE(index, 0) << name;
        page->schemeCombo()->setCurrentIndex(index);
        // Qt emits activated() only for a choice made by the user and not from setCurrentIndex(),
        // so the signal is sent by hand.
        emit page->schemeCombo()->activated(index);
    }

    EnvironmentPropertyValue *scheme = nullptr;
};
} // namespace

TEST_F(EnvironmentOptionsTest, PagesEndWithKeyboardAndColorSchemesAndTheLastPageIsRemembered)
{
    const QStringList before = scheme->stringListValue();
    {
        EnvironmentOptionsDialog dialog(window.get());
        EXPECT_EQ(dialog.objectName(), "$ide_environment_options_dialog");
        EXPECT_EQ(dialog.windowTitle(), "Options");
        const QStringList names = pageButtons(dialog);
        ASSERT_GE(names.size(), 2);
        EXPECT_EQ(names.mid(names.size() - 2), (QStringList{"Keyboard", "Color Schemes"}));
        QStringList propertyPages = names.mid(0, names.size() - 2);
        EXPECT_FALSE(propertyPages.contains("(Internal)"));
        QStringList sorted = propertyPages;
        std::sort(sorted.begin(), sorted.end());
        // Compares the property pages with a sorted copy of themselves, so the test does not
        // depend on which pages the settings have.
        EXPECT_EQ(propertyPages, sorted);

        dialog.showPage(QStringLiteral("Color Schemes"));
        EditorColorSchemeOptions *page = schemePage(dialog);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->initialized);
        dialog.resize(800, 600);
        dialog.show();
        saveWindowScreenshot(&dialog);

        // Cancel leaves the setting alone, whatever the page holds.
        pick(page, "Dark");
        // The page still holds "Dark" at this point, so an unchanged setting shows that reject()
        // does not go through update().
        dialog.reject();
        EXPECT_TRUE(scheme->stringListValue() == before);
        EXPECT_EQ(EnvironmentOptionsDialog::lastShownPage(), "Color Schemes");
    }
    // Every open acceptor is applied, so the first dialog is gone before the next one applies.
    EnvironmentOptionsDialog again(window.get());
    // The first dialog is already destroyed; the page name reaches this one through the static
    // member.
    again.showLastPage();
    EXPECT_EQ(again.currentPageName(), "Color Schemes");
    again.showPage(QStringLiteral("Keyboard"));
    // Accepting from "Keyboard" also applies the Color Schemes page, because update() does not
    // care which page is in view.
    again.accept();
    EXPECT_EQ(EnvironmentOptionsDialog::lastShownPage(), "Keyboard");
    EXPECT_TRUE(scheme->stringListValue() == before) << "an unchanged page writes back the setting it read";
}

TEST_F(EnvironmentOptionsTest, TheOptionsCommandOpensOnThePageAnyDialogLastClosedOn)
{
    {
        // This dialog is made directly and not by the window's command, and it is cancelled, so
        // the remembered page depends on neither the opener nor OK.
        EnvironmentOptionsDialog earlier(window.get());
        earlier.showPage(QStringLiteral("Keyboard"));
        earlier.reject();
    }
    QString opened;
    // Has to be set up before the command runs: the dialog opens and closes inside
    // toolOptionsClicked(), so the captured locals are filled in when that call returns.
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<EnvironmentOptionsDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        opened = dialog->currentPageName();
        EXPECT_TRUE(dialog->pageButton(QStringLiteral("Keyboard"))->isChecked());
        saveWindowScreenshot(dialog);
        // Leaves on a different page than the one it opened on, so the last check cannot pass on
        // the old value.
        dialog->showPage(QStringLiteral("Color Schemes"));
        dialog->reject();
    });
    window->toolOptionsClicked();
    EXPECT_EQ(opened, "Keyboard");
    EXPECT_EQ(EnvironmentOptionsDialog::lastShownPage(), "Color Schemes");
}

// Two commands sharing a key: the Keyboard page holds its own controls and nothing more, and the
// key map check still names the clash.
TEST_F(EnvironmentOptionsTest, TheKeyboardPageShowsItsControlsAndTheCheckReportsASharedKey)
{
    ASSERT_NE(ideActions, nullptr);
    auto *save = qobject_cast<Q3Action *>(ideActions->actionByName("FileSave"));
    auto *copy = qobject_cast<Q3Action *>(ideActions->actionByName("EditCopy"));
    ASSERT_TRUE(save && copy);
    // The actions belong to the global ideActions, so their real keys are kept here and put back
    // after the dialog has closed.
    const QKeySequence saveKey = save->accel(), copyKey = copy->accel();
    const QKeySequence shared(QStringLiteral("Ctrl+Alt+Shift+F11"));
    save->setAccel(shared);
    copy->setAccel(shared);
    const QList<Q3Action *> users = ideActions->actionsUsingKey(shared, true, false);
    ASSERT_EQ(users.size(), 2);
    // Built from the order in which actionsUsingKey() lists the two, the second conflicting with
    // the first, so the test does not assume which command comes first.
    const QString clash = users[1]->objectName() + " conflicts with " + users[0]->objectName() + " (Ctrl+Alt+Shift+F11)";

    QStringList labels, buttons;
    QString firstRowButton, title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<EnvironmentOptionsDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->showPage(QStringLiteral("Keyboard"));
        QWidget *page = dialog->pageStack()->visibleWidget();
        ASSERT_NE(qobject_cast<KeyboardShortcutsWidget *>(page), nullptr);
        saveWindowScreenshot(dialog);
        for (QLabel *label : page->findChildren<QLabel *>())
            labels << label->text();
        for (QPushButton *button : page->findChildren<QPushButton *>())
            buttons << button->text();
        // If the page's first layout item is not a row of its own, firstRowButton stays empty and
        // the check further down fails.
        if (QLayout *row = page->layout()->itemAt(0)->layout())
            for (int i = 0; i < row->count(); ++i)
                if (auto *button = qobject_cast<QPushButton *>(row->itemAt(i)->widget()))
                    firstRowButton = button->text();
        // A second handler, set up while the options dialog is open, because the message box comes
        // up during the checkClicked call and has to be closed for that call to return.
        closeWhenShown([&](QWidget *box) {
            auto *message = qobject_cast<QMessageBox *>(box);
            ASSERT_NE(message, nullptr);
            title = message->windowTitle();
            text = message->text();
            icon = message->icon();
        });
        // The page offers no control for the check; it is one of the page's slots.
        EXPECT_TRUE(QMetaObject::invokeMethod(page, "checkClicked"));
        dialog->reject();
    });
    window->toolOptionsClicked();
    // A failed assertion inside the lambdas leaves only the lambda, so the keys are restored in
    // that case too.
    save->setAccel(saveKey);
    copy->setAccel(copyKey);

    // findChildren() follows the object tree and not the layout, so both sides are compared
    // sorted. Comparing whole lists makes an extra label or button fail as well.
    labels.sort();
    buttons.sort();
    EXPECT_EQ(labels, (QStringList{"&Commands:", "&Press shortcut keys:", "Shor&tcut for selected command:",
                                   "Shortcut c&urrently used by:"}));
    EXPECT_EQ(buttons, (QStringList{"&Remove", "A&ssign", "R&eset"}));
    EXPECT_EQ(firstRowButton, "R&eset") << "the reset row comes first";
    EXPECT_EQ(title, "Keymap Check");
    EXPECT_EQ(icon, QMessageBox::Warning);
    // Looks for the clash as a whole line, since the report may name other clashes of the key map
    // too.
    EXPECT_TRUE(text.split('\n').contains(clash)) << text.toStdString();
}

TEST_F(EnvironmentOptionsTest, AChosenAndEditedSchemeReachesTheOpenEditors)
{
    QTemporaryDir dir;
    showWindow();
    // From here the window follows the settings.
    window->restoreWindowState();
    auto *editor = dynamic_cast<CodeEdit *>(window->openFile(Path(writeTestFile(dir, "a.txt", "x\n"))));
    ASSERT_NE(editor, nullptr);
    // Created after the window has taken up its settings, so only updates from here on are
    // counted.
    QSignalSpy updated(window.get(), &CorvelWindow::colorSchemeUpdated);
    const QColor background("#123456");
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<EnvironmentOptionsDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->showPage(QStringLiteral("Color Schemes"));
        EditorColorSchemeOptions *page = schemePage(*dialog);
        ASSERT_NE(page, nullptr);
        pick(page, "Dark");
        // The rows are indexed by the same enum as the scheme's entries. The colour is changed
        // after the pick, so the page ends up with "Dark" plus one entry of its own.
        page->entryRows()[ColorScheme::EditorBackground].foreground->setColor(background);
        dialog->accept();
    });
    window->toolOptionsClicked();

    ColorScheme expected = standard("Dark");
    expected.entries[ColorScheme::EditorBackground].color = background;
    // Picking and editing changed only the page; the setting gets the result when accept() runs
    // update().
    EXPECT_TRUE(scheme->stringListValue() == ColorSchemes::encodeColorScheme(expected));
    // The edited scheme keeps the name it was picked under, so the name alone does not show that
    // an entry differs.
    EXPECT_EQ(ColorSchemes::instance().currentScheme().name, "Dark");
    EXPECT_GE(updated.count(), 1);
    QApplication::processEvents();
    const QImage shot = editor->grab().toImage();
    // The pixel lies 40 from the right edge and 4 from the top. The file's only text is a single
    // "x" at the start of the line, so plain background is expected there.
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 40, 4)), background) << "the editor is drawn in the new scheme";
}

TEST_F(EnvironmentOptionsTest, TheSchemesProgressBarColourFillsTheStatusBarsBar)
{
    showWindow();
    window->restoreWindowState();
    CorvelProgressBar *bar = window->progressBar;
    ASSERT_NE(bar, nullptr);
    bar->show();
    // Half of the range, so the fill ends in the middle. In a bar 200 pixels wide the sample below
    // is taken at x = 50, well inside the filled 0 to 100.
    bar->setProgress(50, 100);
    QApplication::processEvents();
    // The middle of the filled left half, clear of the rounded ends.
    const auto filled = [bar] {
        const QImage shot = bar->grab().toImage();
        return QColor(shot.pixel(shot.width() / 4, shot.height() / 2));
    };
    // Taken from the installed scheme and not written out here, so the test follows a change of
    // the shipped colour.
    const QColor shipped = standard("Light Modern").entries[ColorScheme::ProgressBar].color;
    ASSERT_TRUE(shipped.isValid());
    EXPECT_EQ(filled(), shipped);

    // The user gives the scheme's Progress Bar row another colour in Tools > Options.
    const QColor chosen("#2e8b57");
    closeWhenShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<EnvironmentOptionsDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->showPage(QStringLiteral("Color Schemes"));
        EditorColorSchemeOptions *page = schemePage(*dialog);
        ASSERT_NE(page, nullptr);
        // No scheme is picked first: the page shows the "Light Modern" from SetUp, and only this
        // one entry is changed.
        page->entryRows()[ColorScheme::ProgressBar].foreground->setColor(chosen);
        dialog->accept();
    });
    window->toolOptionsClicked();
    QApplication::processEvents();
    EXPECT_EQ(filled(), chosen) << "the bar is drawn in the scheme's colour at once";
    saveWindowScreenshot(window.get());
}

TEST_F(EnvironmentOptionsTest, TheSearchTextFiltersTheKeyboardPageAsItIsTypedAndWhenThePageIsShown)
{
    EnvironmentOptionsDialog dialog(window.get());
    auto *search = dialog.findChild<SearchBox *>("environment-options-search");
    ASSERT_NE(search, nullptr);
    dialog.showPage(QStringLiteral("Color Schemes"));
    // Typed while "Color Schemes" is in view, so the Keyboard page can learn of the text only from
    // the setFilter() call in showPage().
    search->lineEdit()->setText(QStringLiteral("NoCommandIsCalledThis"));
    dialog.showPage(QStringLiteral("Keyboard"));
    auto *commands = dialog.pageStack()->visibleWidget()->findChild<QListWidget *>("commands");
    ASSERT_NE(commands, nullptr);
    ASSERT_GT(commands->count(), 2);
    const auto shown = [commands] {
        QStringList texts;
        // The filter hides rows but leaves them in the list, so count() stays the total and the
        // visible ones have to be picked out.
        for (int i = 0; i < commands->count(); ++i)
            if (!commands->item(i)->isHidden())
                texts << commands->item(i)->text();
        return texts;
    };
    EXPECT_TRUE(shown().isEmpty()) << "a page that comes into view is filtered at once";

    search->lineEdit()->clear();
    // An empty search text must bring every row back.
    EXPECT_EQ(shown().size(), commands->count());
    // Every word must be found, in any case.
    const QString first = commands->item(0)->text();
    ASSERT_GE(first.size(), 6);
    // Cuts two words out of a real command and changes their case: "FileSave" would give "FIL" and
    // "esa". With two spaces between them they match only if the words are looked for separately.
    const QString one = first.left(3).toUpper(), two = first.mid(3, 3).toLower();
    search->lineEdit()->setText(one + QStringLiteral("  ") + two);
    const QStringList matching = shown();
    EXPECT_TRUE(matching.contains(first));
    // Without this, a filter that lets every row through would pass the check before it.
    EXPECT_LT(matching.size(), commands->count());
    for (const QString &text : matching)
        EXPECT_TRUE(text.contains(one, Qt::CaseInsensitive) && text.contains(two, Qt::CaseInsensitive)) << text.toStdString();
}
