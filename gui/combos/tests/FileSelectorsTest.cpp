// The path field: its "Browse" badge, the drop-down list of matching paths and its keys, and the
// property editor's form whose chooser follows the property's type.
#include <gui/combos/FileMatcher.h>
#include <gui/combos/FileSystemLocationSelectorComboBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3ListBox.h>
#include <gui/q3/Q3ListBoxItem.h>
#include <settings/PropertyType.h>
#include <settings/SimplePropertyValue.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <WindowScreenshot.h>

namespace {

struct Selector : ::testing::Test {
    QTemporaryDir dir;
    QString root;

    void SetUp() override
    {
        root = dir.path() + "/";
        QDir(root).mkpath("src/app");
        QDir(root).mkpath("sdk");
        for (const char *file : {"src/main.c", "src/makefile", "readme.txt"}) {
            QFile f(root + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
};

QStringList listTexts(Q3ListBox *list)
{
    QStringList texts;
    for (uint i = 0; i < list->count(); ++i)
        texts << list->text(int(i));
    return texts;
}

} // namespace

TEST_F(Selector, MatcherListsTheDirectoryPartFilteredByTheRest)
{
    FileMatcher files(0);
    EXPECT_EQ(files.matches(root + "src/ma"), (QStringList{root + "src/main.c", root + "src/makefile"}));
    EXPECT_EQ(files.matches(root + "src/"), (QStringList{root + "src/app/", root + "src/main.c", root + "src/makefile"}))
        << "directories first";
    EXPECT_EQ(FileMatcher(1).matches(root), (QStringList{root + "sdk/", root + "src/"})) << "directories only";
    EXPECT_TRUE(files.matches(root + "nothing").isEmpty());
    EXPECT_TRUE(files.matches("").isEmpty());
}

TEST_F(Selector, TypingDropsDownTheMatchesAndTheKeysStepThroughThem)
{
    FileSelectorComboBox selector(0, nullptr, "folder", {}, "Choose the Folder");
    EXPECT_EQ(selector.lineEdit()->badgeText(), "Browse") << "the caption only titles the chooser";
    EXPECT_EQ(selector.dialogCaption(), "Choose the Folder");
    EXPECT_EQ(FileSelectorComboBox(0, nullptr, nullptr).dialogCaption(), "Browse");
    EXPECT_FALSE(selector.isEdited());
    Q3ListBox *list = selector.matches();
    EXPECT_TRUE(list->windowFlags() & Qt::FramelessWindowHint);
    showAndWait(selector, QSize(300, 30));
    EXPECT_FALSE(list->isVisible());

    CorvelLineEdit *edit = selector.lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, root + "src/ma");
    EXPECT_TRUE(selector.isEdited());
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(listTexts(list), (QStringList{root + "src/main.c", root + "src/makefile"}));
    EXPECT_EQ(list->mapToGlobal(QPoint(0, 0)), selector.mapToGlobal(QPoint(0, selector.height())))
        << "just below the field";
    saveWindowScreenshot(&selector);

    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(list->currentItem(), 0);
    EXPECT_EQ(edit->text(), root + "src/main.c") << "highlighting fills the field";
    EXPECT_EQ(list->count(), 2u) << "without refreshing the list";
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(list->currentItem(), 0) << "Tab wraps";
    QTest::keyClick(edit, Qt::Key_Backtab);
    EXPECT_EQ(list->currentItem(), 1);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());

    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(list->isVisible());
    selector.itemClicked(list->item(0));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(selector.fileName(), list->text(0));

    selector.setFileName("/elsewhere");
    EXPECT_EQ(edit->text(), "/elsewhere");
    EXPECT_FALSE(list->isVisible());
}

TEST(LocationSelector, ChooserFollowsThePropertyType)
{
    EXPECT_EQ(FileSystemLocationSelectorComboBox::modeForType(PropertyType::DirPath), 1);
    EXPECT_EQ(FileSystemLocationSelectorComboBox::modeForType(18), 2);
    EXPECT_EQ(FileSystemLocationSelectorComboBox::modeForType(PropertyType::FileName), 0);
    PropertyClass dirClass("Output Directory", PropertyType::DirPath, QString(), QString(), QString(), QString(),
                           QString(), 0);
    SimplePropertyValue value(&dirClass);
    FileSystemLocationSelectorComboBox selector(&value, nullptr);
    EXPECT_EQ(selector.mode(), 1);
    EXPECT_EQ(selector.propertyValue(), &value);
    EXPECT_EQ(selector.dialogCaption(), "Browse");
}
