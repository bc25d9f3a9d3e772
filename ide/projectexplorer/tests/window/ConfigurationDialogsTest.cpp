// The build-configurations dialog renames the selected configuration in place, and neither it nor
// the dynamic-folder dialog gives a value text.
#include <ide/projectexplorer/ConfigurationEditor.h>
#include <ide/projectexplorer/DynamicFolderEditor.h>

#include <WindowScreenshot.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(ConfigurationEditor, RenamesTheSelectedConfigurationInPlace)
{
    ConfigurationEditor dialog(nullptr);
    EXPECT_EQ(dialog.configurationList()->columnText(0), "Configuration");
    CorvelListView *list = dialog.configurationList();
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
    ConfigurationEditor configurations(nullptr);
    DynamicFolderEditor folder(nullptr, nullptr);
    EXPECT_EQ(configurations.valueText(), "THIS_SHOULD_NOT_HAPPEN");
    EXPECT_EQ(folder.valueText(), "THIS_SHOULD_NOT_HAPPEN");
}
