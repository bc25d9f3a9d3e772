// The build-configurations dialog lists, creates, renames and removes the solution's
// configurations and refuses bad names; neither it nor the dynamic-folder dialog gives a value text.
#include <ide/dialogs/tests/window/DialogsSolution.h>
#include <ide/projectexplorer/ConfigurationEditor.h>
#include <ide/projectexplorer/DynamicFolderEditor.h>

#include <WindowScreenshot.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/lists/TitleItemWithButtons.h>
#include <gui/q3/Q3Header.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ConfigurationEditor, RenamesTheSelectedConfigurationInPlace)
{
    ConfigurationEditor dialog(nullptr, nullptr, "ConfigurationEditor");
    EXPECT_EQ(dialog.configurationList()->columnText(0), "Configuration");
    CorvelListView *list = dialog.configurationList();
    EXPECT_EQ(list->frameStyle(), QFrame::Box | QFrame::Plain);
    EXPECT_EQ(list->lineWidth(), 1);
    auto *debug = new CorvelListViewItem(list, nullptr, QStringLiteral("Debug"));
    new CorvelListViewItem(list, debug, QStringLiteral("Release"));
    dialog.show();
    QApplication::processEvents();

    dialog.renameConfiguration();
    EXPECT_FALSE(list->isRenaming()) << "nothing is selected";
    EXPECT_FALSE(debug->renameEnabled(0));

    list->setSelected(debug, true);
    dialog.renameConfiguration();
    ASSERT_TRUE(list->isRenaming());
    EXPECT_TRUE(debug->renameEnabled(0));
    auto *box = list->findChild<QLineEdit *>(QStringLiteral("qt_renamebox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Debug");
    saveWindowScreenshot(&dialog);
    box->setText(QStringLiteral("Debug Flash"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(list->isRenaming());
    EXPECT_EQ(debug->text(0), "Debug Flash");
}

TEST(ConfigurationDialogs, GiveNoValueText)
{
    ConfigurationEditor configurations(nullptr, nullptr, "ConfigurationEditor");
    DynamicFolderEditor folder(nullptr, nullptr);
    EXPECT_EQ(configurations.valueText(), "THIS_SHOULD_NOT_HAPPEN");
    EXPECT_EQ(folder.valueText(), "THIS_SHOULD_NOT_HAPPEN");
}

namespace {
// Answers every message box that opens while the fixture lives with the button at the index, and
// keeps its heading and text.
struct BoxAnswers {
    explicit BoxAnswers(int button)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, button] {
            if (auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
                seen << box->headerLabel()->text() + QStringLiteral(": ") + box->text();
                parents << box->parentWidget();
                box->buttonAt(button)->click();
            }
        });
        poll.start(5);
    }
    QTimer poll;
    QStringList seen;
    QList<QWidget *> parents;
};

QStringList groupRows(TitleItemWithButtons *group)
{
    QStringList texts;
    for (Q3ListViewItem *row = group->firstChild(); row; row = row->nextSibling())
        texts << row->text(0);
    return texts;
}
} // namespace

struct ConfigurationEditorTest : DialogsSolution {
    void SetUp() override
    {
        DialogsSolution::SetUp();
        editor = std::make_unique<ConfigurationEditor>(nullptr, nullptr, "ConfigurationEditor");
        editor->setSolution(system->solution);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    // Types the name into a new row of the group and waits for the dialog to take it.
    void create(int group, const QString &name)
    {
        group == 0 ? editor->createPublicConfiguration() : editor->createPrivateConfiguration();
        QLineEdit *box = renameBox();
        ASSERT_NE(box, nullptr);
        box->setText(name);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The open one: a finished rename's box lingers, hidden, until deferred deletion.
    QLineEdit *renameBox() const
    {
        for (QLineEdit *box : editor->configurationList()->findChildren<QLineEdit *>(QStringLiteral("qt_renamebox")))
            if (box->isVisible())
                return box;
        return nullptr;
    }
    std::unique_ptr<ConfigurationEditor> editor;
};

TEST_F(ConfigurationEditorTest, ListsPublicAndPrivateConfigurationsInTheirOrder)
{
    ASSERT_TRUE(editor->publicGroup() && editor->privateGroup());
    EXPECT_EQ(editor->windowTitle(), "Build Configurations");
    EXPECT_EQ(editor->headerLabel()->text(), "Set Build Configurations");
    QStringList labels;
    for (const QLabel *label : editor->findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Solution: " + StandardProjectSystem::elementName(system->solution))) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(editor->publicGroup()->text(0), "Public Configurations");
    EXPECT_EQ(groupRows(editor->publicGroup()), QStringList({"Debug", "Flash", "Release"})) << "in name order, no Common";
    EXPECT_EQ(groupRows(editor->privateGroup()), QStringList({"Local", "Common"}));
    EXPECT_FALSE(editor->privateGroup()->lastChild()->isEnabled());
    QTest::mouseClick(editor->configurationList()->header(), Qt::LeftButton);
    EXPECT_EQ(groupRows(editor->publicGroup()), QStringList({"Debug", "Flash", "Release"}));
    saveWindowScreenshot(editor.get());

    // Only the remove button of the current row's group is enabled.
    editor->configurationList()->setCurrentItem(editor->privateGroup()->firstChild());
    EXPECT_TRUE(editor->privateGroup()->toolButton(1)->isEnabled());
    EXPECT_FALSE(editor->publicGroup()->toolButton(1)->isEnabled());
}

TEST_F(ConfigurationEditorTest, EachGroupsAddAndRemoveAreItsFirstTwoRowButtons)
{
    const char *const tips[2][2] = {{"Add Public Configuration", "Remove Public Configuration"},
                                    {"Add Private Configuration", "Remove Private Configuration"}};
    TitleItemWithButtons *const groups[2] = {editor->publicGroup(), editor->privateGroup()};
    for (int group = 0; group < 2; ++group) {
        TitleItemWithButtons *title = groups[group];
        ASSERT_EQ(title->buttons().size(), 2);
        for (int kind = 0; kind < 2; ++kind) {
            EXPECT_EQ(title->buttons().at(kind), title->toolButton(kind));
            EXPECT_EQ(title->toolButton(kind)->toolTip(), tips[group][kind]);
        }
    }
    editor->configurationList()->viewport()->repaint();
    CorvelToolButton *add = editor->publicGroup()->toolButton(0);
    ASSERT_TRUE(add->isVisible()) << "the title row shows its buttons";
    QTest::mouseClick(add, Qt::LeftButton);
    QLineEdit *box = renameBox();
    ASSERT_NE(box, nullptr) << "the add button starts naming a new row";
    box->setText(QStringLiteral("Bench"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(groupRows(editor->publicGroup()), QStringList({"Bench", "Debug", "Flash", "Release"}));
}

TEST_F(ConfigurationEditorTest, APublicConfigurationChecksThePrivateOnesItCombinesAndAlwaysCommon)
{
    system->createElement(system->solution, QStringLiteral("Shared"), 2);
    system->setInheritedConfigurations(system->solution, QStringLiteral("Debug"), {QStringLiteral("Shared")});
    editor->refresh();
    Q3ListViewItem *debug = editor->publicGroup()->firstChild();
    ASSERT_EQ(debug->text(0), "Debug");
    const auto choices = [&] {
        QStringList shown;
        for (Q3ListViewItem *row = debug->firstChild(); row; row = row->nextSibling()) {
            auto *choice = static_cast<CorvelListViewItem *>(row);
            shown << row->text(0) + (choice->isChecked() ? "+" : "-") + (row->isEnabled() ? "" : " disabled");
        }
        return shown;
    };
    EXPECT_EQ(choices(), QStringList({"Local-", "Shared+", "Common+ disabled"}));
    EXPECT_EQ(groupRows(editor->privateGroup()), QStringList({"Local", "Shared", "Common"}));

    // Each double-click stores the list; a checked name goes to its end, whatever its place before.
    CorvelListView *list = editor->configurationList();
    const auto doubleClick = [&](int index) {
        Q3ListViewItem *row = debug->firstChild();
        for (int i = 0; i < index; ++i)
            row = row->nextSibling();
        list->ensureItemVisible(row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(row).center());
        return system->getPropertyList(system->solution, QStringLiteral("Debug"));
    };
    EXPECT_EQ(doubleClick(0), QStringList({"Shared", "Local"}));
    EXPECT_EQ(doubleClick(1), QStringList({"Local"}));
    EXPECT_EQ(doubleClick(1), QStringList({"Local", "Shared"}));
    EXPECT_EQ(doubleClick(2), QStringList({"Local", "Shared"})) << "Common cannot be unchecked";
    EXPECT_EQ(choices(), QStringList({"Local+", "Shared+", "Common+ disabled"}));
    EXPECT_EQ(StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Debug"))
                  ->attribute(QStringLiteral("inherited_configurations")),
              "Local;Shared");
    editor->refresh();
    debug = editor->publicGroup()->firstChild();
    EXPECT_EQ(choices(), QStringList({"Local+", "Shared+", "Common+ disabled"})) << "read back from the model";
}

TEST_F(ConfigurationEditorTest, RefusesEachForbiddenCharacterNamingTheFirst)
{
    BoxAnswers answers(0);
    for (QChar c : QStringLiteral("/<>:\"\\|?*")) {
        answers.seen.clear();
        create(0, QStringLiteral("a") + c + QStringLiteral("b/"));
        ASSERT_EQ(answers.seen.size(), 1) << c.toLatin1();
        EXPECT_EQ(answers.seen.first(), QStringLiteral("Invalid Configuration: The character '%1' is not allowed in "
                                                       "configuration names").arg(c));
        EXPECT_EQ(groupRows(editor->publicGroup()), QStringList({"Debug", "Flash", "Release"}));
        EXPECT_EQ(answers.parents.first(), editor.get()) << "the box stands over the editor";
    }
    EXPECT_EQ(system->configurationNames(system->solution, StandardProjectSystem::IncludeVisible).size(), 3);
}

TEST_F(ConfigurationEditorTest, CreatesSimplifiedNamesAndRefusesTakenOnes)
{
    BoxAnswers answers(0);
    create(1, QStringLiteral("  Fast   Flash "));
    ProjectElement *fast = StandardProjectSystem::configurationElement(system->solution, QStringLiteral("Fast Flash"));
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->attribute(QStringLiteral("hidden")), "Yes");
    EXPECT_EQ(groupRows(editor->privateGroup()), QStringList({"Fast Flash", "Local", "Common"}));
    create(0, QStringLiteral("common"));
    ProjectElement *common = StandardProjectSystem::configurationElement(system->solution, QStringLiteral("common"));
    ASSERT_NE(common, nullptr) << "only Common itself is reserved";
    EXPECT_NE(common->attribute(QStringLiteral("hidden")), "Yes");
    EXPECT_TRUE(answers.seen.isEmpty());

    for (const char *taken : {"Common", " Common ", "Release", "Fast  Flash"}) {
        answers.seen.clear();
        create(0, QLatin1String(taken));
        ASSERT_EQ(answers.seen.size(), 1) << taken;
        EXPECT_EQ(answers.seen.first(),
                  QStringLiteral("Configuration exists: The configuration '%1' already exists in solution Demo")
                      .arg(QLatin1String(taken)));
    }
    EXPECT_EQ(groupRows(editor->publicGroup()), QStringList({"Debug", "Flash", "Release", "common"}));

    // Renaming keeps the configuration, under the new name, simplified as a new one would be.
    answers.seen.clear();
    editor->configurationList()->setSelected(editor->publicGroup()->firstChild(), true);
    editor->renameConfiguration();
    QLineEdit *box = renameBox();
    ASSERT_NE(box, nullptr);
    box->setText(QStringLiteral("  Debug   Flash "));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(groupRows(editor->publicGroup()), QStringList({"Debug Flash", "Flash", "Release", "common"}));
    EXPECT_TRUE(system->solution->configurations.contains(QStringLiteral("Debug Flash")));
    // Confirming the name unchanged is no clash with itself.
    editor->configurationList()->setSelected(editor->publicGroup()->firstChild()->nextSibling(), true);
    editor->renameConfiguration();
    ASSERT_NE(renameBox(), nullptr);
    QTest::keyClick(renameBox(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(answers.seen.isEmpty());
    EXPECT_EQ(groupRows(editor->publicGroup()), QStringList({"Debug Flash", "Flash", "Release", "common"}));
}

TEST_F(ConfigurationEditorTest, RemovingAsksWithTheGroupsKindWord)
{
    CorvelListView *list = editor->configurationList();
    {
        BoxAnswers cancel(1);
        list->setSelected(editor->privateGroup()->firstChild(), true);
        editor->removeConfiguration();
        ASSERT_EQ(cancel.seen.size(), 1);
        EXPECT_EQ(cancel.seen.first(),
                  "Delete private configuration: Are you sure you wish to delete the private configuration 'Local'?");
        EXPECT_EQ(groupRows(editor->privateGroup()), QStringList({"Local", "Common"})) << "cancelled";
        EXPECT_EQ(cancel.parents.first(), editor.get());
    }
    BoxAnswers ok(0);
    list->setSelected(editor->publicGroup()->firstChild()->nextSibling(), true);
    editor->removeConfiguration();
    ASSERT_EQ(ok.seen.size(), 1);
    EXPECT_TRUE(ok.seen.first().startsWith("Delete public configuration: ")) << ok.seen.first().toStdString();
    EXPECT_EQ(groupRows(editor->publicGroup()), QStringList({"Debug", "Release"}));
    EXPECT_FALSE(system->solution->configurations.contains(QStringLiteral("Flash")));

    QTimer::singleShot(0, editor.get(), [&] { editor->button(CorvelDialog::Ok)->click(); });
    EXPECT_EQ(editor->exec(), QDialog::Accepted);
    EXPECT_EQ(helpers.configurationChanges, 1) << "accepting tells the project explorer";
}
