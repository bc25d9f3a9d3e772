// The path field: its "Browse" badge, the drop-down list of matching paths and its keys, and the
// property editor's form whose chooser follows the property's type and shows project paths under macros.
#include <gui/combos/FileMatcher.h>
#include <gui/combos/FileSystemLocationSelectorComboBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3ListBox.h>
#include <gui/q3/Q3ListBoxItem.h>
#include <base/core/SystemMacros.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/tests/QuietProjectHelpers.h>
#include <settings/ProjectPropertyValue.h>
#include <settings/PropertyType.h>
#include <settings/tests/EnvironmentFixture.h>
#include <settings/SimplePropertyValue.h>

#include <QDir>
#include <QDialog>
#include <QMoveEvent>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalSpy>
#include <QLineEdit>
#include <QTemporaryDir>
#include <ModalSteps.h>
#include <WindowScreenshot.h>

namespace {

// A small folder tree made anew for each test; root ends in a slash, so names are simply appended
// to it.
struct Selector : ::testing::Test {
    QTemporaryDir dir;
    QString root;

    void SetUp() override
    {
        // Matches name their directory canonically.
        root = QFileInfo(dir.path()).canonicalFilePath() + "/";
        QDir(root).mkpath("src/app");
        // A hidden folder, which the listings of src have to leave out.
        QDir(root).mkpath("src/.git");
        QDir(root).mkpath("sdk");
        // The names are chosen for the matcher: MAP.txt tests letter case, and my, file.c and
        // myfile test a typed name with a space.
        for (const char *file : {"src/main.c", "src/MAP.txt", "src/makefile", "readme.txt", "my", "file.c", "myfile"}) {
            QFile f(root + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
};

// Sorted: directories are listed in no particular order.
QStringList listTexts(Q3ListBox *list)
{
    QStringList texts;
    for (uint i = 0; i < list->count(); ++i)
        texts << matchText(list, int(i));
    texts.sort();
    return texts;
}

QStringList matchTexts(const QList<MatchResult> &matches)
{
    QStringList texts;
    for (const MatchResult &m : matches) {
        // A path match consists of its text alone; the other fields of the result have to stay at
        // their empty values.
        EXPECT_TRUE(m.highlights.isEmpty() && m.path.isEmpty() && m.line == -1) << m.text.toStdString();
        texts << m.text;
    }
    texts.sort();
    return texts;
}

} // namespace

TEST_F(Selector, MatcherListsTheDirectoryPartFilteredByTheRest)
{
    const QString src = root + "src/";
    // Mode 0 lists files and folders, mode 1 folders only. "ma" finds MAP.txt too, as case is
    // ignored, and "ma.h" finds the same three, as the typed extension does not narrow the list.
    // "my file" acts like two names, my and file*, so myfile is not listed. A folder that does not
    // exist gives an empty list.
    struct Case {
        int mode;
        QString typed;
        QStringList shown;
    } cases[] = {
        {0, src + "ma", {src + "MAP.txt", src + "main.c", src + "makefile"}},
        {0, root + "src/../src/ma.h", {src + "MAP.txt", src + "main.c", src + "makefile"}},
        {0, src, {src + "MAP.txt", src + "app", src + "main.c", src + "makefile"}},
        {1, root, {root + "sdk", root + "src"}},
        {1, src + "m", {}},
        {0, root + "my file", {root + "file.c", root + "my"}},
        {0, root + "nothing/ma", {}},
        {0, root + "nothing", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matchTexts(FileMatcher(c.mode).match(c.typed)), c.shown) << c.typed.toStdString();
    // The working directory belongs to the whole process, so it is put back at the end; otherwise
    // later tests would run inside a deleted folder.
    const QString here = QDir::currentPath();
    QDir::setCurrent(root);
    EXPECT_EQ(matchTexts(FileMatcher(1).match("")), (QStringList{root + "sdk", root + "src"})) << "the working directory";
    // Without a folder part the working directory is searched, yet the matches come back as full
    // paths.
    EXPECT_EQ(matchTexts(FileMatcher(0).match("s")), (QStringList{root + "sdk", root + "src"}));
    QDir::setCurrent(here);
}

TEST_F(Selector, TypingDropsDownTheMatchesAndTheKeysStepThroughThem)
{
    FileSelectorComboBox selector(0, nullptr, "folder", {}, "Choose the Folder");
    EXPECT_EQ(selector.lineEdit()->badgeText(), "Browse") << "the caption only titles the chooser";
    EXPECT_EQ(selector.dialogCaption(), "Choose the Folder");
    EXPECT_EQ(FileSelectorComboBox(0, nullptr, nullptr).dialogCaption(), "Browse");
    EXPECT_FALSE(selector.isEdited());
    Q3ListBox *list = selector.matches();
    // The list is a separate window without a frame, not a child drawn inside the field, so it has
    // to be placed, moved and hidden by code.
    EXPECT_TRUE(list->windowFlags() & Qt::FramelessWindowHint);
    showAndWait(selector, QSize(300, 30));
    EXPECT_FALSE(list->isVisible());

    CorvelLineEdit *edit = selector.lineEdit();
    edit->setFocus();
    // Real key events, since typing is what marks the field as edited and opens the list.
    QTest::keyClicks(edit, root + "src/ma");
    EXPECT_TRUE(selector.isEdited());
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(listTexts(list), (QStringList{root + "src/MAP.txt", root + "src/main.c", root + "src/makefile"}));
    EXPECT_EQ(list->mapToGlobal(QPoint(0, 0)), selector.mapToGlobal(QPoint(0, selector.height() - 1)))
        << "just below the field, on its bottom edge";
    const int row = list->item(0)->height(list);
    // Exactly as high as its three rows plus the frame above and below.
    EXPECT_EQ(list->height(), 3 * row + 2 * list->frameWidth());
    EXPECT_GE(list->width(), selector.width());
    saveWindowScreenshot(&selector);
    // Moving the field's window takes the list along.
    selector.move(selector.pos() + QPoint(20, 30));
    // Computed anew on each call, because the field may still be on its way while the test waits.
    const auto below = [&] { return selector.mapToGlobal(QPoint(0, selector.height() - 1)); };
    (void)QTest::qWaitFor([&] { return list->mapToGlobal(QPoint(0, 0)) == below(); });
    EXPECT_EQ(list->mapToGlobal(QPoint(0, 0)), below());

    // A fresh listing has no current row, so the first Tab goes to row 0.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(list->currentItem(), 0);
    EXPECT_EQ(edit->text(), matchText(list, 0)) << "highlighting fills the field";
    EXPECT_EQ(list->count(), 3u) << "without refreshing the list";
    // From row 0 the three steps lead to 1, 2 and back to 0.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(list->currentItem(), 0) << "Tab wraps";
    QTest::keyClick(edit, Qt::Key_Backtab);
    // Backtab wraps the other way, from row 0 to the last one.
    EXPECT_EQ(list->currentItem(), 2);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());

    // Escape closed the list for the moment only: the next edit lists the matches again.
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->currentItem(), -1) << "a new listing has no current entry";
    QTest::keyClick(edit, Qt::Key_Backtab);
    EXPECT_EQ(list->currentItem(), int(list->count()) - 1) << "Backtab from no entry starts at the last";
    // Called directly in place of a mouse click: the entry goes into the field and the list
    // closes.
    selector.itemClicked(list->item(0));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(selector.fileName(), matchText(list, 0));

    // A path set by code is not typing, so no list drops down for it.
    selector.setFileName("/elsewhere");
    EXPECT_EQ(edit->text(), "/elsewhere");
    EXPECT_FALSE(list->isVisible());
    // Only a match is taken into the field.
    Q3ListBoxText plain(QStringLiteral("/not/a/match"));
    selector.itemHighlighted(&plain);
    selector.itemClicked(&plain);
    EXPECT_EQ(edit->text(), "/elsewhere");

    // A long listing scrolls within 20 rows; a folder that does not exist lists nothing.
    QDir(root).mkpath("Many");
    // Five files more than the 20 rows the list may show.
    for (int i = 0; i < 25; ++i)
        QFile(root + QStringLiteral("Many/f%1").arg(i)).open(QIODevice::WriteOnly);
    // Named with a capital: the typed path is matched as typed, not lower-cased.
    edit->setText(root + "Many/");
    ASSERT_EQ(list->count(), 25u);
    EXPECT_TRUE(list->isVisible());
    // 20 rows and the frame, with the row height measured at the earlier listing.
    EXPECT_EQ(list->height(), 20 * row + 2 * list->frameWidth());
    selector.hide();
    EXPECT_FALSE(list->isVisible()) << "the list goes with its field";
    // Nothing matches, so the list stays hidden and shrinks to no height.
    edit->setText(root + "nothing/here");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->height(), 0);
}

// The list is a window of its own: once the path is entered, or the focus moves on, it goes.
TEST_F(Selector, EveryWidgetAboveTheFieldAtConstructionMovesTheList)
{
    // Never shown itself; it is only the dialog's parent, one step further up the chain from the
    // field.
    QWidget outer;
    QDialog dialog(&outer);
    // Built once the dialog has its parent: the widgets above the field are taken at construction.
    auto *selector = new FileSelectorComboBox(0, &dialog, "folder");
    dialog.resize(300, 30);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    selector->lineEdit()->setFocus();
    QTest::keyClicks(selector->lineEdit(), root + "src/ma");
    Q3ListBox *list = selector->matches();
    ASSERT_TRUE(list->isVisible());
    const QPoint below = list->pos();
    // Pushed aside by hand, so that its return shows that the event below was handled.
    list->move(below + QPoint(40, 40));
    // The window above the dialog is in the field's parent chain too.
    QMoveEvent moved(QPoint(5, 5), QPoint(0, 0));
    QApplication::sendEvent(&outer, &moved);
    // The list goes back under the field; the positions in the event are made up and do not enter
    // into it.
    EXPECT_EQ(list->pos(), below);
}

TEST_F(Selector, TheMatchesGoWhenThePathIsEnteredOrTheFocusMovesOn)
{
    QWidget form;
    auto *selector = new FileSelectorComboBox(0, &form, "file");
    auto *next = new QLineEdit(&form);
    next->move(0, 40);
    showAndWait(form, QSize(300, 80));
    // Focus changes reach the widgets only in the active window.
    QApplication::setActiveWindow(&form);
    Q3ListBox *list = selector->matches();
    CorvelLineEdit *edit = selector->lineEdit();
    // The same listing is opened twice and closed once by each of the two ways.
    for (const bool byReturn : {true, false}) {
        edit->setFocus();
        // The second round starts from an empty field; otherwise the path would be typed after the
        // first one.
        edit->clear();
        QTest::keyClicks(edit, root + "src/ma");
        ASSERT_TRUE(list->isVisible()) << byReturn;
        if (byReturn) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            // The offscreen platform activates every window it shows, the list too; a window
            // manager leaves the form active.
            QApplication::setActiveWindow(&form);
            next->setFocus();
        }
        // Lets queued focus and hide events run before the list is checked.
        QApplication::processEvents();
        EXPECT_FALSE(list->isVisible()) << (byReturn ? "after Return" : "after the focus moved");
    }
    // Tab never leaves the field, and with the list hidden it writes nothing into it.
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    // A name that is none of the entries, so that any entry written over it shows.
    selector->setFileName(root + "readme.txt");
    // The steps below prove something only if there are entries Tab could have written.
    ASSERT_GT(list->count(), 0u) << "the list keeps its last entries";
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QTest::keyClick(edit, key);
        EXPECT_TRUE(edit->hasFocus()) << key;
        EXPECT_EQ(selector->fileName().toStdString(), (root + "readme.txt").toStdString()) << key;
    }
}

TEST_F(Selector, EscapeClosesTheOpenListAndOnlyThenTheDialog)
{
    QDialog dialog;
    // Mode 1 offers folders only; typing "s" in root matches sdk and src.
    auto *selector = new FileSelectorComboBox(1, &dialog, "folder");
    dialog.resize(300, 30);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    selector->lineEdit()->setFocus();
    QTest::keyClicks(selector->lineEdit(), root + "s");
    ASSERT_TRUE(selector->matches()->isVisible());
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // The first Escape is used up by the open list and does not reach the dialog.
    QTest::keyClick(selector->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(selector->matches()->isVisible());
    EXPECT_EQ(rejected.count(), 0) << "what the user entered in the dialog stays";
    QTest::keyClick(selector->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1) << "without the list the dialog closes";
}

TEST_F(Selector, BrowseOpensTheChooserOfTheMode)
{
    // What the chooser asks for: an existing file, any file name, or a folder.
    const auto kind = [](QFileDialog *files) {
        // The order decides: the two file kinds are told apart by file mode, and what is left is a
        // folder chooser only if it shows directories alone.
        if (files->fileMode() == QFileDialog::ExistingFile)
            return "existing file";
        if (files->fileMode() == QFileDialog::AnyFile)
            return "any file";
        return files->testOption(QFileDialog::ShowDirsOnly) ? "folder" : "?";
    };
    // Modes 1 and 3 both ask for a folder. Mode 2 differs from mode 0 in also accepting a name
    // that does not exist yet.
    const std::pair<int, const char *> cases[] = {{0, "existing file"}, {1, "folder"}, {2, "any file"}, {3, "folder"}};
    for (const auto &[mode, expected] : cases) {
        FileSelectorComboBox selector(mode, nullptr, "file");
        selector.setFileName(root + "src");
        QString seen;
        // browse() does not return until the chooser is closed, so the step that inspects and
        // cancels it has to be in place beforehand.
        ModalSteps cancel({[&](QWidget *chooser) {
            seen = kind(qobject_cast<QFileDialog *>(chooser));
            static_cast<QDialog *>(chooser)->reject();
        }});
        selector.browse();
        EXPECT_EQ(seen, expected) << mode;
        EXPECT_EQ(selector.fileName(), root + "src") << "cancelling changes nothing";
        // Neither setFileName nor a cancelled chooser counts as an edit.
        EXPECT_FALSE(selector.isEdited()) << mode;
    }
}

TEST(LocationSelector, ChooserFollowsThePropertyType)
{
    EXPECT_EQ(fileSelectorModeForProperty(PropertyType::DirPath), 1);
    // A property type given by its number; it leads to the chooser that also accepts new file
    // names.
    EXPECT_EQ(fileSelectorModeForProperty(18), 2);
    EXPECT_EQ(fileSelectorModeForProperty(PropertyType::FileName), 0);
    PropertyClass dirClass("Output Directory", PropertyType::DirPath, QString(), QString(), QString(), QString(),
                           QString(), 0);
    SimplePropertyValue value(&dirClass);
    FileSystemLocationSelectorComboBox selector(&value, nullptr);
    EXPECT_EQ(selector.mode(), 1);
    EXPECT_EQ(selector.propertyValue(), &value);
    // No caption was passed, so the default one is used.
    EXPECT_EQ(selector.dialogCaption(), "Browse");
}

namespace {

// Loads a small solution from disk, with one project App and one configuration Debug, and holds
// App's linker_script property, whose paths the selector edits.
class ProjectLocation : public EnvironmentFixture
{
protected:
    void SetUp() override
    {
        EnvironmentFixture::SetUp();
        open();
        // Canonical, because a temporary folder may be reached through a link and the tests
        // compare whole paths.
        project = QFileInfo(directory.path()).canonicalFilePath();
        // The install folder lies inside the project folder, so a path in it fits two macros and
        // the order of the macros shows.
        macros.setMacro("CorvelDir", project + "/install", QString());
        // The system is handed pointers to macros and helpers. Both are declared before it and are
        // therefore destroyed after it.
        system = std::make_unique<StandardProjectSystem>(&macros, QStringLiteral("$(CorvelDir)/templates.xml"),
                                                         QStringList(), false, QString(), &helpers, project + "/install");
        // Registered before the property value is made, which finds the class by this name.
        system->addOwnedClass(new PropertyClass("linker_script", PropertyType::FileName, QString(), QString(),
                                                QString(), QString(), QString(), 0));
        const QString file = project + "/demo.duz";
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Demo" version="2"><configuration Name="Debug"/><project Name="App"/></solution>
)");
        out.close();
        system->expandTemplatedProjects(file, nullptr, nullptr, nullptr, true);
        app = system->findProject(system->solution, QStringLiteral("App"));
        // The property value below is built on this element, so a solution that failed to load
        // stops here.
        ASSERT_TRUE(app);
        value = std::make_unique<ProjectPropertyValue>(system.get(), system->findPropertyClass("linker_script"),
                                                       QStringLiteral("Debug"), app);
    }
    void TearDown() override
    {
        // The value refers to the system and to an element of the solution, so it goes before the
        // solution is closed.
        value.reset();
        system->closeSolution();
        EnvironmentFixture::TearDown();
    }

    QTemporaryDir directory;
    QString project;
    SystemMacros macros;
    QuietProjectHelpers helpers;
    std::unique_ptr<StandardProjectSystem> system;
    std::unique_ptr<ProjectPropertyValue> value;
    ProjectElement *app = nullptr;
};

} // namespace

TEST_F(ProjectLocation, ProjectPathsAreShownUnderTheFirstFittingMacroAndHandedOutExpanded)
{
    EnvironmentFixture::value("Environment/Project Explorer/Filename Replace Macros")->setValue(QStringLiteral("TargetsDir;CorvelDir"));
    FileSystemLocationSelectorComboBox selector(value.get(), nullptr);
    // start.s would also fit as $(ProjectDir)/install/lib/start.s. The path with dots is cleaned
    // first and then lies outside the project, so it stays absolute. A path that already starts
    // with a macro is kept as it is.
    const struct {
        QString path;
        QString shown;
    } cases[] = {
        {project + "/src/main.c", "$(ProjectDir)/src/main.c"},
        {project + "/main.c", "$(ProjectDir)/main.c"},
        {project + "/install/lib/start.s", "$(CorvelDir)/lib/start.s"},  // the setting's names come first
        {project + "/../elsewhere/./a.c", QFileInfo(project).path() + "/elsewhere/a.c"},
        {"$(StudioDir)/x.c", "$(StudioDir)/x.c"},
    };
    for (const auto &c : cases) {
        selector.setFileName(c.path);
        EXPECT_EQ(selector.lineEdit()->text(), c.shown) << c.path.toStdString();
    }
    selector.setFileName(project + "/src/main.c");
    // The field shows the macro form while callers get the real path, so code that reads the line
    // edit directly would receive macros.
    EXPECT_EQ(selector.fileName(), project + "/src/main.c") << "handed out expanded";

    PropertyClass plain("Output", PropertyType::FileName, QString(), QString(), QString(), QString(), QString(), 0);
    // This value belongs to no project, so there is nothing to shorten against: field and result
    // are the same absolute path.
    SimplePropertyValue other(&plain);
    FileSystemLocationSelectorComboBox notOfAProject(&other, nullptr);
    notOfAProject.setFileName(project + "/src/main.c");
    EXPECT_EQ(notOfAProject.lineEdit()->text(), project + "/src/main.c");
    EXPECT_EQ(notOfAProject.fileName(), project + "/src/main.c");
}

TEST_F(ProjectLocation, BrowsingStartsInTheFolderTheMacroFormNames)
{
    // The chooser can start only in a folder that exists.
    ASSERT_TRUE(QDir(project).mkpath("src"));
    FileSystemLocationSelectorComboBox selector(value.get(), nullptr);
    selector.setFileName(project + "/src/main.c");
    ASSERT_EQ(selector.lineEdit()->text(), "$(ProjectDir)/src/main.c");
    QString startedIn;
    ModalSteps cancel({[&](QWidget *chooser) {
        // Read before the chooser is dismissed, while it still stands where it was opened.
        startedIn = qobject_cast<QFileDialog *>(chooser)->directory().absolutePath();
        static_cast<QDialog *>(chooser)->reject();
    }});
    selector.browse();
    // $(ProjectDir)/src/main.c is expanded first and then reduced to its folder; the macro text
    // itself names no folder on disk.
    EXPECT_EQ(startedIn, project + "/src");
    EXPECT_EQ(selector.lineEdit()->text(), "$(ProjectDir)/src/main.c") << "cancelling keeps the text";
    EXPECT_FALSE(selector.isEdited());

    // A file chosen below the project is shown in macro form and handed out as its real path.
    QFile(project + "/src/util.c").open(QIODevice::WriteOnly);
    ModalSteps choose({[&](QWidget *chooser) {
        // Typed into the chooser's name field, as a user does.
        auto *name = chooser->findChild<QLineEdit *>("fileNameEdit");
        // The name field is found by the object name it has in Qt's own file dialog; a native
        // dialog would have no such child.
        ASSERT_NE(name, nullptr);
        name->setText("util.c");
        // The bare name is taken relative to the chooser's folder, so util.c becomes src/util.c
        // below the project. It was created above, as this mode accepts existing files only.
        static_cast<QDialog *>(chooser)->accept();
    }});
    selector.browse();
    EXPECT_EQ(selector.lineEdit()->text(), "$(ProjectDir)/src/util.c");
    EXPECT_EQ(selector.fileName(), project + "/src/util.c");
    // Unlike a cancelled chooser, an accepted one counts as an edit.
    EXPECT_TRUE(selector.isEdited());
}
