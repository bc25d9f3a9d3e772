// The project explorer over a solution the main window opened: its rows, the active project, the
// current row, following editors, the refresh queues, build outputs, the session's open branches,
// closing the solution, saving it and noticing changes on disk.
#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <mainwindow/WindowLookups.h>
#include <projectexplorer/DecoratedIcon.h>
#include <projectexplorer/NewFileDialog.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>
#include <scripthost/JavaScriptCorvelObject.h>

#include <base/core/SizeTexts.h>
#include <gui/actions/CorvelAction.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/help/HistoryManager.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/paint/FillStyle.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/tests/CollectingLoadProgress.h>
#include <settings/PaletteColors.h>
#include <settings/PropertyClass.h>
#include <sourcecontrol/PendingChangesWindow.h>
#include <sourcecontrol/SourceCodeControlSystem.h>
#include <sourcecontrol/SourceControl.h>
#include <startup/SourceControlWindowsStartup.h>
#include <build/log/BuildLog.h>

#include <QDomDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>

#include <WindowScreenshot.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Sets or clears the file's immutable flag; false where the file system has none.
bool setImmutable(const QString &path, bool on)
{
    // Read-only access is enough for both ioctl calls, and it is what makes clearing possible: a
    // file that is already immutable cannot be opened for writing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    // FS_IOC_SETFLAGS replaces the whole set of flags, so the present ones are read first and a
    // single bit is changed among them. If reading fails, flags stays 0 and done is false; the
    // short circuit below then keeps that 0 from being written over the file's real flags.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    // Linux lets a process change this flag if it has the CAP_LINUX_IMMUTABLE capability. For an
    // ordinary user the call fails and the function returns false, which the saving test takes as
    // a reason to skip its last part.
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// The solution shared by the tests. File names are relative to the project directory, so "main.c"
// in App is app/main.c and "../shared/common.c" is shared/common.c. That last file stands in both
// App and Lib: one path has two elements and two rows, which the tests about focused editors and
// searching depend on. README.md and hidden.c are named here but SetUp does not write them to
// disk.
const char kSolution[] = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Demo" target="0" version="2">
  <configuration Name="Common"/>
  <configuration Name="Debug"/>
  <project Name="App">
    <configuration Name="Common" project_directory="app" project_type="Executable"/>
    <folder Name="src">
      <file file_name="main.c"/>
      <file file_name="README.md"/>
    </folder>
    <file file_name="../shared/common.c"/>
  </project>
  <project Name="Lib">
    <configuration Name="Common" project_directory="lib" project_type="Library"/>
    <file file_name="../shared/common.c"/>
  </project>
  <project Name="Secret" hidden="Yes">
    <configuration Name="Common" project_directory="secret"/>
    <file file_name="hidden.c"/>
  </project>
</solution>
)";

// Fixture that opens the Demo solution in a main window with an explorer attached. GoogleTest
// builds a new one for each test, so a test may rename projects, delete rows or close the solution
// without affecting the next. What does outlast a test are the enumerations of the setting
// classes, which is why they are recorded and put back.
class ProjectWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base class has to go first, because the lines below already use the window and the
        // settings.
        MainWindowTest::SetUp();
        window->displayUpdatesEnabled = true;
        // Set before the solution is opened, so that the rows are made with it. The patterns are
        // separated by semicolons: README.md matches the first and becomes a starred file, main.c
        // matches neither.
        setSetting("Environment/Project Explorer/Starred File Names", "README*;TODO*");
        // The explorer must exist before openSolution below: the tests make no rows themselves but
        // expect that call to have filled this window.
        explorer = new ProjectWindow(window.get());
        for (const char *folder : {"app", "lib", "shared"})
            QDir(dir.path()).mkpath(folder);
        writeTestFile(dir, "app/main.c", "int main(void) { return 0; }\n");
        writeTestFile(dir, "shared/common.c", "int common;\n");
        solution = writeTestFile(dir, "demo.duz", kSolution);
        window->openSolution(solution, false);
        system = window->projectSystem();
        // A failed ASSERT in SetUp keeps GoogleTest from running the test body, so the tests can
        // use system and system->solution without checking them again.
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->solution, nullptr);
    }

    ProjectElement *project(const char *name) { return system->findProject(system->solution, name); }
    // Lets the queued rows have their turns, as the refresh timer would.
    void settleQueues()
    {
        // The limit of 100 turns keeps a row that is queued again and again from hanging the test.
        // The loop can therefore end with work left over; a test that needs empty queues has to
        // assert that itself.
        for (int i = 0; i < 100 && (!explorer->structureQueue().isEmpty() || !explorer->statusQueue().isEmpty()); ++i)
            explorer->refreshNext();
    }
    ProjectElementItem *row(ProjectElement *element) { return explorer->itemForElement(element); }
    // Null while the list is empty, for example after the solution is closed. The solution's row
    // is the first row of the list.
    ProjectElementItem *top() { return dynamic_cast<ProjectElementItem *>(explorer->listView()->firstChild()); }
    // The text is the one the row shows, not the element's name: a project is found as "Project
    // 'App'", a folder as plain "src". The result is null when the parent has no such row, which
    // some tests expect.
    ProjectElementItem *child(Q3ListViewItem *parent, const QString &text)
    {
        return ProjectElementItem::childByText(parent, text);
    }
    // The file row of the project whose file has the path below the test folder.
    ProjectElement *fileOf(const char *projectName, const char *path)
    {
        return system->findFileElement(project(projectName), window->buildConfiguration(), Path(dir.filePath(path)));
    }
    Path pathOf(const char *path) { return Path(dir.filePath(path)); }
    // The statistics and dependency settings with the choices the installed settings description
    // gives them.
    void describeExplorerSettings()
    {
        // Pairs of a setting's key and the names of its choices. Tests that set one of these
        // settings by a choice's name, such as "Dependencies Off", call this function first.
        const std::pair<const char *, QStringList> choices[] = {
            {"Environment/Project Explorer/Statistics Display", {"No Statistics", "Code and Data Statistics"}},
            {"Environment/Project Explorer/Statistics Format", {"Size In Bytes", "Sizes Rounded to Nearest 0.1K"}},
            {"Environment/Project Explorer/Statistics Read-Only Data Handling",
             {"Include in Data Statistic", "Include in Code Statistic"}},
            {"Environment/Size Display Unit", {"SI Units", "SI Alternate Units", "IEC Units"}},
            {"Environment/Project Explorer/Dependencies Display",
             {"Dependencies Off", "Dependencies Under Node", "Dependencies In Folder"}}};
        for (const auto &[key, names] : choices) {
            PropertyClass *property = settings.builtinValue(QLatin1String(key))->propertyClass();
            // The old names have to be stored before they are replaced. Call this function once in
            // a test: a second call would record the replaced names as the old ones, and TearDown,
            // going through the list from the front, would put those back last.
            describedSettings.append({property, property->storedEnumeration()});
            property->setEnumeration(names);
        }
    }
    void TearDown() override
    {
        // The classes are the program's: later tests find them as they were.
        for (const auto &[property, names] : describedSettings)
            property->setEnumeration(names);
        MainWindowTest::TearDown();
    }
    QList<std::pair<PropertyClass *, QStringList>> describedSettings;

    // The folder and its files are removed when the fixture is destroyed. That happens after
    // TearDown, so they are still on disk while the main window is being taken down.
    QTemporaryDir dir;
    QString solution;
    ProjectWindow *explorer = nullptr;
    // Belongs to the solution opened last. A test that opens a solution again has to fetch it anew
    // from the window before using it or the helpers built on it, such as project() and fileOf().
    StandardProjectSystem *system = nullptr;
};

// Gives the first column of the direct children, in the order the list holds them, so a comparison
// with its result also checks the sorting. A null parent gives an empty list.
QStringList childTexts(Q3ListViewItem *parent)
{
    QStringList texts;
    for (Q3ListViewItem *item = parent ? parent->firstChild() : nullptr; item; item = item->nextSibling())
        texts.append(item->text(0));
    return texts;
}

} // namespace

TEST_F(ProjectWindowTest, TheTreeShowsTheSolutionWithoutHiddenProjectsAndTheFirstProjectIsActive)
{
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->text(0), "Solution 'Demo'");
    EXPECT_EQ(top()->itemKind(), ProjectItem::Solution);
    EXPECT_EQ(childTexts(top()), QStringList({"Project 'App'", "Project 'Lib'"})) << "the hidden project has no row";
    ProjectElementItem *src = child(row(project("App")), "src");
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->itemKind(), ProjectItem::Folder);
    EXPECT_EQ(childTexts(src).size(), 2);
    EXPECT_EQ(child(src, "README.md")->sortRank(), -1) << "starred files sort first";
    EXPECT_EQ(child(src, "main.c")->sortRank(), 1);
    // The row and the model must agree on the same element object, not just on equal names,
    // because itemForElement and the editor lookups go from one to the other.
    EXPECT_EQ(child(src, "main.c")->element(), fileOf("App", "app/main.c"));
    EXPECT_EQ(child(src, "main.c")->filePathText(), dir.filePath("app/main.c"));

    // The sort key can differ from the shown text: the row reads "Project 'Lib'" but sorts as
    // "Project Lib", without the quotes. A file sorts by its text as it is.
    EXPECT_EQ(row(project("Lib"))->key(0, true), "Project Lib");
    EXPECT_EQ(child(src, "main.c")->key(0, true), "main.c");

    // No project has been chosen yet, so the first one in the solution is active, and the explorer
    // and the main window have to name the same one.
    EXPECT_EQ(explorer->activeProjectElement(), project("App"));
    EXPECT_TRUE(explorer->activeProjectItem()->isBold());
    EXPECT_EQ(explorer->activeProjectName(), "App");
    EXPECT_EQ(window->activeProjectName(), "App");
    EXPECT_EQ(explorer->defaultDockSite("Standard"), "^DockRightTop");
    EXPECT_EQ(explorer->defaultDockSite("Debug"), "DockRightTop");
}

TEST_F(ProjectWindowTest, EachRowShowsTheIconOfWhatItStandsFor)
{
    ProjectElementItem *app = row(project("App"));
    ProjectElementItem *src = child(app, "src");
    ASSERT_NE(src, nullptr);
    // The icon of a folder depends on whether it is open, so it is closed for the table below and
    // opened again further down to see the other icon.
    src->setOpen(false);
    // README.md is expected with the "Favorites" icon: matching a starred pattern decides the icon
    // before the suffix does. The two projects differ through their project_type, Executable and
    // Library.
    const struct {
        ProjectElementItem *item;
        const char *icon;
    } rows[] = {
        {top(), "ExplorerSolution"},
        {app, "ExplorerProjectExecutable"},
        {row(project("Lib")), "ExplorerProjectLibrary"},
        {src, "ExplorerFolder"},
        {child(src, "main.c"), "FileTypeC"},
        {child(src, "README.md"), "Favorites"},
    };
    // The catalogue's own test checks that each of these names draws at every size.
    for (const auto &each : rows) {
        ASSERT_NE(each.item, nullptr) << each.icon;
        EXPECT_EQ(each.item->iconName(), each.icon);
    }
    EXPECT_EQ(child(src, "main.c")->pixmap(1), nullptr) << "only the name column";

    // A flag colour stands in for the icon of a file, unless it is starred, and of a solution.
    const QString colour = paletteColorNames().value(3);
    // The pixmap is compared by address below. This depends on FillStyle handing out the same
    // pixmap for an index each time instead of drawing a new one.
    const QPixmap *swatch = FillStyle::pixmap(paletteColorIndex(colour));
    ASSERT_NE(swatch, nullptr);
    for (const char *name : {"main.c", "README.md"}) {
        // setFlag takes no row and works on the current one, so the row has to be made current
        // first.
        explorer->listView()->setCurrentItem(child(src, name));
        explorer->setFlag(colour);
    }
    EXPECT_EQ(child(src, "main.c")->pixmap(0), swatch);
    EXPECT_NE(child(src, "README.md")->pixmap(0), swatch);
    // README.md is still the current row, being the last one of the loop above, so this clears its
    // flag. main.c has to be made current before its own flag can be cleared.
    explorer->setFlag("Clear");
    EXPECT_NE(child(src, "README.md")->pixmap(0), swatch);
    explorer->listView()->setCurrentItem(child(src, "main.c"));
    explorer->setFlag("Clear");
    EXPECT_NE(child(src, "main.c")->pixmap(0), swatch);
    // The solution keeps its flag in a property of its own, "solution_flag". It is set straight in
    // the model here, and the row has to pick it up without any call to the explorer.
    system->setElementPropertyValue(system->solution, system->findPropertyClass("solution_flag"), "Common", colour);
    EXPECT_EQ(top()->pixmap(0), swatch);
    src->setOpen(true);
    EXPECT_EQ(src->iconName(), "ExplorerFolderOpen");
    // Group rows show their open state as folders do.
    const struct {
        ProjectItem::ProjectItemKind kind;
        const char *closed, *open;
    } groups[] = {
        {ProjectItem::PropertiesGroup, "ExplorerOutputFolder", "ExplorerOutputFolderOpen"},
        {ProjectItem::DependenciesGroup, "ExplorerOutputFolder", "ExplorerOutputFolderOpen"},
        {ProjectItem::OutputFilesGroup, "ExplorerOutputFolder", "ExplorerOutputFolderOpen"},
        {ProjectItem::ConfigurationGroup, "ExplorerConfigurationFolder", "ExplorerConfigurationFolderOpen"},
    };
    for (const auto &each : groups) {
        // Group rows have no element, hence the null. They are made by hand because a freshly
        // loaded solution does not show each of the four kinds.
        auto *group = new ProjectElementItem(app, nullptr, QStringLiteral("Group"), each.kind);
        new ProjectElementItem(group, nullptr, QStringLiteral("/tmp/inside.c"), ProjectItem::FilePath);
        group->setOpen(false);
        EXPECT_EQ(group->iconName(), each.closed) << each.kind;
        group->setOpen(true);
        EXPECT_EQ(group->iconName(), each.open) << each.kind;
        // Deleting a list row deletes the rows below it as well, so the path row goes with its
        // group and App has its original children for the next kind.
        delete group;
    }
    // An output or dependency row takes its icon from the suffix, by the suite's C and C++ suffix lists.
    const struct {
        const char *path, *icon;
    } paths[] = {
        {"/tmp/a.c", "FileTypeC"},         {"/tmp/a.cpp", "FileTypeCpp"},      {"/tmp/a.ixx", "FileTypeCpp"},
        {"/tmp/a.cppm", "FileTypeCpp"},    {"/tmp/a.CCM", "FileTypeCpp"},      {"/tmp/a.h", "FileTypeHeader"},
        {"/tmp/a.ipp", "FileTypeHeader"},  {"/usr/include/vector", "FileTypeHeader"},
        {"/tmp/a.c++", "ExplorerFile"},    {"/tmp/a.s", "FileTypeAssembly"},   {"/tmp/a.html", "FileTypeHtml"},
        {"/tmp/a.inc", "FileTypeInclude"}, {"/tmp/a.elf", "ExplorerFile"},
    };
    // The files need not exist, as the name alone decides. "a.CCM" shows that the suffix is
    // compared without regard to case, "vector" that a name without a suffix can be a header, and
    // "a.c++" that a suffix outside the lists gets the plain file icon.
    for (const auto &each : paths) {
        auto *pathRow = new ProjectElementItem(app, nullptr, QLatin1String(each.path), ProjectItem::FilePath);
        EXPECT_EQ(pathRow->iconName(), each.icon) << each.path;
        delete pathRow;
    }
    explorer->show();
    explorer->resize(300, 300);
    // Showing and resizing only queue events; the window has to handle them before a picture of it
    // is taken.
    QApplication::processEvents();
    saveWindowScreenshot(explorer);
}

// Works on a small picture made here instead of on real icons, so that the expected colour of each
// pixel is known. The base is 16 by 16 and plain blue, with a single half-transparent pixel in the
// top right corner.
TEST(DecoratedIcon, OverlaysAreDrawnOnceOverTheOpaquePartAndGreyingComesLast)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255));
    image.setPixel(15, 0, qRgba(0, 0, 255, 128));
    const QPixmap base = QPixmap::fromImage(image);
    // Without overlays the function returns the very pixmap it was given and not a copy, and a
    // null base stays null even when overlays are asked for.
    EXPECT_EQ(decoratedIcon(&base, 0), &base);
    EXPECT_EQ(decoratedIcon(nullptr, Greyed), nullptr);
    // QColor::fromRgba keeps the alpha value, whereas the QColor constructor taking a QRgb ignores
    // it. Without it the check for a dropped pixel below, which wants alpha 0, could not work.
    const auto pixel = [](const QPixmap *pixmap, int x, int y) { return QColor::fromRgba(pixmap->toImage().pixel(x, y)); };
    // Both boxes would fill the same place at the bottom left, so pixel (0, 15) tells which one
    // was drawn: (139, 0, 0) for the dynamic box and (128, 0, 128) for the non-local one.
    const QPixmap *dynamic = decoratedIcon(&base, DynamicOverlay | NonLocalOverlay);
    EXPECT_EQ(pixel(dynamic, 0, 15), QColor(139, 0, 0)) << "the dynamic box wins over the non-local one";
    EXPECT_EQ(pixel(decoratedIcon(&base, NonLocalOverlay), 0, 15), QColor(128, 0, 128));
    EXPECT_EQ(pixel(decoratedIcon(&base, ShortcutArrow), 0, 15), QColor(Qt::white)) << "a linked solution's arrow box";
    EXPECT_EQ(pixel(dynamic, 8, 0), QColor(0, 0, 255)) << "the rest of the base stays";
    EXPECT_EQ(pixel(dynamic, 15, 0).alpha(), 0) << "a half-transparent pixel is dropped";
    EXPECT_EQ(decoratedIcon(&base, DynamicOverlay | NonLocalOverlay), dynamic) << "made once";
    EXPECT_NE(pixel(decoratedIcon(&base, Padlock), 15, 15), QColor(0, 0, 255)) << "the padlock at the bottom right";
    // The exact grey is left open. Pixel (8, 0) is outside the overlays tested above, so a change
    // there comes from the greying itself.
    const QColor greyed = pixel(decoratedIcon(&base, Greyed), 8, 0);
    EXPECT_NE(greyed, QColor(0, 0, 255));
}

TEST_F(ProjectWindowTest, IconsCarryTheOverlaysOfOutsideFilesExcludedFilesAndOtherPlatforms)
{
    ProjectElementItem *main = row(fileOf("App", "app/main.c"));
    // App's directory is app, so shared/common.c lies outside it and counts as non-local, while
    // app/main.c does not.
    ProjectElementItem *outside = row(fileOf("App", "shared/common.c"));
    setSetting("Environment/Project Explorer/Show Non-Local Overlay", "Yes");
    EXPECT_EQ(outside->overlayFlags(), NonLocalOverlay);
    EXPECT_EQ(main->overlayFlags(), 0u);
    // The flag colour stands in for the icon, and is decorated like it.
    for (ProjectElementItem *file : {main, outside}) {
        explorer->listView()->setCurrentItem(file);
        explorer->setFlag(paletteColorNames().value(3));
    }
    // Both files have the same flag colour, so main's undecorated pixmap is the base of the
    // other's. The addresses can be compared because decoratedIcon makes each combination of base
    // and overlays once and returns it again.
    EXPECT_EQ(outside->pixmap(0), decoratedIcon(main->pixmap(0), NonLocalOverlay));
    setSetting("Environment/Project Explorer/Show Non-Local Overlay", "No");
    EXPECT_EQ(outside->overlayFlags(), 0u);
    EXPECT_EQ(outside->pixmap(0), main->pixmap(0));

    // The exclusion is set for the configuration being built and not for "Common", since the
    // overlay has to follow the configuration the window has chosen.
    system->setElementPropertyValue(main->element(), system->findPropertyClass("build_exclude_from_build"),
                                    window->buildConfiguration(), "Yes");
    EXPECT_EQ(main->overlayFlags(), Greyed);

    ProjectElementItem *lib = row(project("Lib"));
    PropertyClass *platform = system->findPropertyClass("Platform");
    // The project is first given the platform in use, which must leave it as it was. This shows
    // that it is a differing value that greys the row and not the mere presence of the property.
    system->setElementPropertyValue(lib->element(), platform, "Common", system->platformName());
    EXPECT_EQ(lib->overlayFlags(), 0u);
    system->setElementPropertyValue(lib->element(), platform, "Common", "Elsewhere");
    EXPECT_EQ(lib->overlayFlags(), Greyed) << "a project for another platform";
}

TEST_F(ProjectWindowTest, TheColumnsAndTheHeaderFollowTheStatisticsAndSourceControlSettings)
{
    ProjectListView *view = explorer->listView();
    ASSERT_EQ(view->columns(), 4);
    EXPECT_EQ(view->columnText(0), "Project Items");
    // The header is shown as soon as the statistics or the source control column is wanted, so it
    // is hidden only in the third case, where both are "No". The titles follow the read-only
    // setting even then: "+RO" stands with the column that takes in the read-only data.
    const struct
    {
        const char *statistics, *readOnly, *sourceControl;
        const char *code, *data;
        bool header;
        int statisticsWidth, sourceControlWidth;
    } cases[] = {
        {"Yes", "No", "No", "=Code", "=Data+RO", true, 60, 0},
        {"Yes", "Yes", "No", "=Code+RO", "=Data", true, 60, 0},
        {"No", "No", "No", "=Code", "=Data+RO", false, 0, 0},
        {"No", "No", "Yes", "=Code", "=Data+RO", true, 0, 40},
    };
    for (const auto &each : cases) {
        setSetting("Environment/Project Explorer/Statistics Display", each.statistics);
        setSetting("Environment/Project Explorer/Statistics Read-Only Data Handling", each.readOnly);
        setSetting("Environment/Project Explorer/Show Source Control Column", each.sourceControl);
        const std::string label = std::string(each.statistics) + each.readOnly + each.sourceControl;
        EXPECT_EQ(view->columnText(1), each.code) << label;
        EXPECT_EQ(view->columnText(2), each.data) << label;
        EXPECT_EQ(view->header()->isVisibleTo(view), each.header) << label;
        // Only whether the column has any width is compared, so the 60 in the table stands for any
        // positive width. The source control column must have exactly the width given.
        EXPECT_EQ(view->columnWidth(1) > 0, each.statisticsWidth > 0) << label;
        EXPECT_EQ(view->columnWidth(3), each.sourceControlWidth) << label;
    }
    // A key of no interest leaves the header as it was.
    explorer->settingChanged("Environment/Project Explorer/Nothing Of That Name");
    // The last case left the source control column on and so the header visible; it has to stay
    // that way after a key the explorer does not handle.
    EXPECT_TRUE(view->header()->isVisibleTo(view));
}

TEST_F(ProjectWindowTest, TheWindowIsBuiltWithItsIconGridLinesDropsAndSignals)
{
    ProjectListView *view = explorer->listView();
    // The pictures are compared, as the catalogue makes a new icon each time it is asked.
    const auto picture = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
    auto *collapse = explorer->findChild<Q3Action *>("ProjectExplorerCollapseProjects");
    ASSERT_NE(collapse, nullptr);
    EXPECT_EQ(picture(explorer->windowIcon()), picture(collapse->iconSet()));
    EXPECT_EQ(view->styleFlags(), 0x0A00);
    EXPECT_TRUE(view->acceptDrops());
    // The rows are drawn in the viewport, a widget of its own lying over the view. A drag is
    // offered to the widget under the mouse, so the viewport has to accept drops as well as the
    // view.
    EXPECT_TRUE(view->viewport()->acceptDrops());
    EXPECT_EQ(picture(view->header()->model()->headerData(3, Qt::Horizontal, Qt::DecorationRole).value<QIcon>()),
              picture(catalogueIcon("SourceControlStateClean")))
        << "the source-control column shows an icon for a title";
    // Two null icons would also give equal, empty pictures in the comparison above. This check
    // makes sure the header really holds an icon.
    EXPECT_TRUE(view->header()->model()->headerData(3, Qt::Horizontal, Qt::DecorationRole).canConvert<QIcon>());
    const QMetaObject *meta = explorer->metaObject();
    // indexOfSignal wants the normalised signature, without spaces after the commas, and returns
    // -1 for one it does not find. The shorter forms of progress are looked up one by one because
    // the meta object lists each number of arguments as a signature of its own.
    for (const char *signal : {"message(QString)", "warning(QString)", "progress(int,int,const char*,const char*)",
                               "progress(int,int,const char*)", "progress(int,int)", "progress(int)"})
        EXPECT_GE(meta->indexOfSignal(signal), 0) << signal;
    // New folders come from the registry's command; the strip has no drop-down of its own for them.
    EXPECT_EQ(explorer->findChild<QObject *>("ProjectExplorerNewFolderAction"), nullptr);
}

TEST_F(ProjectWindowTest, MakingTheRowsReportsEachSolutionAndProjectToTheProgress)
{
    // Writes down the groups and the progress in one list, so that their order relative to each
    // other can be checked. Each override calls the base class first, which keeps the count of
    // open groups that depth() reports.
    struct Recorder : CollectingLoadProgress
    {
        void beginGroup(const QString &text, int kind) override
        {
            CollectingLoadProgress::beginGroup(text, kind);
            steps.append(text);
        }
        void setProgress(int value, int total) override
        {
            CollectingLoadProgress::setProgress(value, total);
            steps.append(QString("%1/%2").arg(value).arg(total));
        }
        QStringList steps;
    } progress;
    // A second window without a main window, so that making rows by hand leaves the fixture's
    // explorer as it is.
    ProjectWindow other(nullptr);
    int counter = 0;
    // The total of 2 stands for App and Lib. The hidden project is neither announced nor counted,
    // or the last step would not be "2/2". A project's text comes before its count, and the
    // solution itself has a text but no count. The counter is passed by reference and ends at 2.
    ProjectElementItem *last = other.createItems(system->solution, nullptr, &progress, 2, counter);
    EXPECT_EQ(progress.steps, QStringList({"Preparing solution 'Demo'", "Preparing project 'App'", "1/2",
                                           "Preparing project 'Lib'", "2/2"}));
    EXPECT_EQ(progress.depth(), 0) << "every group is closed";
    EXPECT_EQ(counter, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(0), "Solution 'Demo'");
}

TEST_F(ProjectWindowTest, ProjectsAreMadeActiveByNameByTheSelectedRowOrElseTheFirstProject)
{
    // Lib comes first on purpose. It is active when "Nothing" is tried, so getting App then shows
    // that an unknown name leads to the first project and does not keep the current one. "Secret"
    // exists in the solution but is hidden, and is treated like an unknown name.
    const struct
    {
        const char *name, *active;
    } cases[] = {{"Lib", "Lib"}, {"Nothing", "App"}, {"", "App"}, {"Secret", "App"}};
    for (const auto &each : cases) {
        explorer->setActiveProjectByName(each.name, "Debug");
        EXPECT_EQ(explorer->activeProjectElement(), project(each.active)) << each.name;
        EXPECT_EQ(window->activeProjectName(), each.active) << "the main window follows: " << each.name;
        EXPECT_EQ(explorer->configuration(), "Debug");
    }
    EXPECT_FALSE(row(project("Lib"))->isBold()) << "only the active project is bold";

    explorer->listView()->setSelected(row(project("Lib")), true);
    // Without a name the selected row decides. Making its project active opens the row too, which
    // the check after the next one looks for.
    explorer->setActiveProject();
    EXPECT_EQ(explorer->activeProjectElement(), project("Lib"));
    EXPECT_TRUE(row(project("Lib"))->isOpen());
    // The main window's own command goes through the explorer.
    window->setActiveProject("App");
    EXPECT_EQ(explorer->activeProjectElement(), project("App"));
}

// A script reads the active project by the name its row shows, which may differ from the name the
// solution registers it under.
TEST_F(ProjectWindowTest, ScriptsReadTheActiveProjectByTheNameItsRowShows)
{
    JavaScriptCorvelObject script(nullptr, window.get());
    ProjectElement *lib = project("Lib");
    // The project is registered again under another key while the element keeps its own name, so
    // its row still reads "Project 'Lib'". From here on the two names differ.
    system->solution->projects.remove("Lib");
    system->solution->projects.insert("Registered", lib);
    EXPECT_TRUE(script.setActiveProject("App"));
    EXPECT_EQ(script.getActiveProject(), "App");
    // The script's call activates the project and then compares the name it asked for with the one
    // it reads back. "Registered" finds the project, but the name read back is "Lib", so the
    // result is false although Lib has become active, as the next lines show.
    EXPECT_FALSE(script.setActiveProject("Registered")) << "the row reads back Lib";
    EXPECT_EQ(explorer->activeProjectElement(), lib);
    EXPECT_EQ(script.getActiveProject(), "Lib");
    EXPECT_EQ(explorer->activeProjectName(), "Registered");
}

TEST_F(ProjectWindowTest, TheCurrentRowGivesTheCurrentElementToTheMainWindow)
{
    ProjectElementItem *file = row(fileOf("App", "app/main.c"));
    explorer->listView()->setSelected(file, true);
    EXPECT_EQ(explorer->currentProjectItem(), file);
    EXPECT_EQ(explorer->currentElement(), file->element());
    EXPECT_EQ(window->contextElement, file->element());

    // Generated rows have no element; a property row is no project row at all.
    auto *property = new ProjectElementItem(file, nullptr, "option: 1", ProjectItem::Property);
    // main.c was the context element until now. Selecting a row without an element must clear it
    // in the main window as well, otherwise commands there would go on working with the file
    // selected before.
    explorer->listView()->setSelected(property, true);
    EXPECT_EQ(explorer->currentItem(), property);
    EXPECT_EQ(explorer->currentProjectItem(), nullptr);
    EXPECT_EQ(explorer->currentElement(), nullptr);
    EXPECT_EQ(window->contextElement, nullptr);
}

TEST_F(ProjectWindowTest, AFocusedEditorsFileBecomesTheCurrentRowActiveProjectFirst)
{
    ProjectElementItem *inApp = row(fileOf("App", "shared/common.c"));
    ProjectElementItem *inLib = row(fileOf("Lib", "shared/common.c"));
    ASSERT_NE(inApp, inLib);
    // No row is recent yet, so the search decides: both projects contain the file and the active
    // one, App, is preferred. This also puts App's row among the recent ones, which the second
    // half of the test builds on.
    explorer->editorFocused(pathOf("shared/common.c"));
    EXPECT_EQ(explorer->listView()->currentItem(), inApp) << "the active project's row";
    EXPECT_EQ(explorer->recentItems(), QList<ProjectElementItem *>({inApp}));

    explorer->setActiveProjectByName("Lib", QString());
    explorer->editorFocused(pathOf("shared/common.c"));
    EXPECT_EQ(explorer->listView()->currentItem(), inApp) << "a recent row wins even outside the active project";
    EXPECT_EQ(explorer->fileElementForPath(pathOf("shared/common.c")), inApp->element());
    // main.c has not been focused and so is not among the recent rows. Its row is found through
    // the solution instead.
    EXPECT_EQ(explorer->itemForSavedFile(pathOf("app/main.c")), row(fileOf("App", "app/main.c")));

    // A file outside the solution changes nothing and has no element.
    explorer->editorFocused(pathOf("elsewhere.c"));
    EXPECT_EQ(explorer->listView()->currentItem(), inApp);
    EXPECT_EQ(explorer->fileElementForPath(pathOf("elsewhere.c")), nullptr);
    EXPECT_EQ(explorer->itemForSavedFile(pathOf("elsewhere.c")), nullptr);
    // The editors' lookup of the main window asks the explorer.
    EXPECT_EQ(window->compilableElement(pathOf("shared/common.c")), inApp->element());
}

// The focused editor's row becomes current in any case; the explorer scrolls to it only while
// "Sync Editor" is on, whether the row is a recent one or found in the solution.
TEST_F(ProjectWindowTest, AFocusedEditorsRowIsScrolledToOnlyWhileTheExplorerFollowsTheEditor)
{
    ProjectListView *list = explorer->listView();
    // A height of 90 pixels is too small for the rows once they are open. Without the need to
    // scroll the position would stay 0 in each case and the test would prove nothing; the
    // assertion further down guards this.
    explorer->resize(300, 90);
    explorer->show();
    for (Q3ListViewItemIterator each(list); *each; ++each)
        (*each)->setOpen(true);
    // With Lib active the file is found in Lib, whose rows come after App's and therefore lie
    // below the visible part.
    explorer->setActiveProjectByName("Lib", QString());
    ProjectElementItem *inLib = row(fileOf("Lib", "shared/common.c"));
    ASSERT_NE(inLib, nullptr);
    // Starts each attempt from the same state, with the solution's row current and the list at its
    // top, so a position other than 0 comes from focusing the editor alone. The scroll position is
    // reset after the row is changed, so that nothing the change does to it is counted.
    const auto focusFromTheTop = [&](const char *sync) {
        setSetting("Environment/Project Explorer/Sync Editor", sync);
        list->setCurrentItem(top());
        list->setContentsPos(0, 0);
        explorer->editorFocused(pathOf("shared/common.c"));
        EXPECT_EQ(list->currentItem(), inLib) << sync;
        return list->contentsY();
    };
    ASSERT_GT(list->contentsHeight(), list->visibleHeight()) << "the rows need scrolling";
    EXPECT_EQ(focusFromTheTop("No"), 0) << "found in the solution, not scrolled to";
    EXPECT_EQ(explorer->recentItems().value(0), inLib);
    EXPECT_EQ(focusFromTheTop("No"), 0) << "a recent row, not scrolled to";
    EXPECT_GT(focusFromTheTop("Yes"), 0) << "a recent row, scrolled to";
    // The earlier calls made the row a recent one. Taking it off that list sends the last attempt
    // through the search of the solution again, this time with the setting on.
    explorer->removeRecentItems(inLib);
    EXPECT_GT(focusFromTheTop("Yes"), 0) << "found in the solution, scrolled to";
}

TEST_F(ProjectWindowTest, RowsWaitInOneQueueAtATimeAndLeaveItWhenDoneOrDeleted)
{
    // Let the rows that a load queued settle first.
    settleQueues();
    ASSERT_TRUE(explorer->structureQueue().isEmpty());
    ASSERT_TRUE(explorer->statusQueue().isEmpty());

    ProjectElementItem *folder = row(system->findFolder(project("App"), "src"));
    // The flags may already hold other work, so the check is that they stay the same and not that
    // they are 0.
    const unsigned before = folder->refreshFlags;
    explorer->updateItemFlags(folder, ProjectElementItem::RefreshSourceControl);
    EXPECT_EQ(folder->refreshFlags, before) << "folders have no source-control status";
    EXPECT_TRUE(explorer->statusQueue().isEmpty());
    EXPECT_TRUE(explorer->structureQueue().isEmpty());

    // A new row waits for its generated rows until it is shown or current.
    ProjectElementItem *file = row(fileOf("App", "app/main.c"));
    // The queues are empty and the row still has work noted in its flags. Flags and queues are
    // thus separate: a row can have outstanding work without waiting in a queue.
    EXPECT_EQ(file->refreshFlags, ProjectElementItem::RefreshOutputs | ProjectElementItem::RefreshProperties);
    // updateItem does the work at once, without the queues, and clears the flags of what it did.
    // The row then starts the next steps with nothing outstanding.
    explorer->updateItem(file, file->refreshFlags);
    EXPECT_EQ(file->refreshFlags, 0u);
    explorer->updateItemFlags(file, ProjectElementItem::RefreshSourceControl);
    EXPECT_EQ(explorer->statusQueue(), QList<ProjectElementItem *>({file}));
    // The status request put the row in the status queue. Moving it forward takes it out there and
    // puts it in the structure queue, and the second call must not add it a second time.
    explorer->prioritiseItem(file);
    explorer->prioritiseItem(file);
    EXPECT_TRUE(explorer->statusQueue().isEmpty());
    EXPECT_EQ(explorer->structureQueue(), QList<ProjectElementItem *>({file})) << "moved once";

    explorer->refreshNext();
    EXPECT_EQ(file->refreshFlags, 0u);
    EXPECT_TRUE(explorer->structureQueue().isEmpty()) << "a row without work leaves the queues";

    // While a provider command runs, a row's status query waits but its other work is done.
    explorer->updateItemFlags(file, ProjectElementItem::RefreshOutputs | ProjectElementItem::RefreshSourceControl);
    QTemporaryDir work;
    const QByteArray done = (work.path() + "/done").toLocal8Bit();
    // The command runs until a certain file appears, and the callback below creates that file as
    // its last act. The command therefore cannot end before the callback has looked at the row.
    const QByteArray wait = "while [ ! -e '" + done + "' ]; do sleep 0.01; done";
    unsigned during = 0;
    // A timer with no delay fires as soon as events are handled again, which is inside runCommand
    // while it waits for the shell. This is how refreshNext comes to be called while a command is
    // running.
    QTimer::singleShot(0, [&] {
        explorer->refreshNext();
        during = file->refreshFlags;
        QFile(QString::fromLocal8Bit(done)).open(QIODevice::WriteOnly);
    });
    // The list holds bare pointers, so the byte array with the shell text has to live until
    // runCommand has returned.
    std::list<const char *> words{"sh", "-c", wait.constData()};
    EXPECT_EQ(SourceCodeControlSystem::instance().runCommand(words, nullptr), 0);
    // The output work is done and its flag gone; the source control flag is still set, because
    // that query has to wait for the running command.
    EXPECT_EQ(during, unsigned(ProjectElementItem::RefreshSourceControl));

    explorer->updateItemFlags(file, ProjectElementItem::RefreshOutputs);
    explorer->addRecentItem(file);
    // Deleting a row must take it out of the queue and of the recent rows it was just put into;
    // otherwise later turns would follow a pointer to a deleted row.
    delete file;
    EXPECT_TRUE(explorer->structureQueue().isEmpty());
    EXPECT_TRUE(explorer->recentItems().isEmpty());
}

// Once the queues are drained the pending changes are in order; a status refresh that meets a running
// provider command is closed when the command is over, without turning on every pass of its loop.
TEST_F(ProjectWindowTest, DrainedQueuesSortThePendingChangesAndCloseARefreshAfterTheProvidersCommand)
{
    // The pending changes window is a global that may already exist, so it is created only if it
    // does not.
    if (!pendingChangesWindow)
        createPendingChangesWindow(window.get());
    QTreeWidget *pending = pendingChangesWindow->list();
    pending->clear();
    // Entered in the wrong order, lib before app, so that finding app/a.c first shows that a sort
    // has taken place.
    for (const char *name : {"lib/b.c", "app/a.c"})
        new QTreeWidgetItem(pending, QStringList(name));
    settleQueues();
    // The queues are empty at this point. One row is queued so that the next call has something to
    // finish, and it is the emptying of the queues that sorts the list.
    explorer->updateItemFlags(top(), ProjectElementItem::RefreshOutputs);
    explorer->refreshNext();
    EXPECT_EQ(pending->topLevelItem(0)->text(0), "app/a.c") << "sorted with no refresh open";

    // A window with no rows: nothing keeps its queues busy.
    ProjectWindow empty(nullptr);
    QTemporaryDir work;
    const QByteArray done = (work.path() + "/done").toLocal8Bit();
    const QByteArray wait = "while [ ! -e '" + done + "' ]; do sleep 0.01; done";
    QList<int> rearmed;
    QTimer::singleShot(0, [&] {
        // This opens a status refresh while the provider's command is running. The following turn
        // has no rows to handle but cannot close the refresh yet, so it has to arrange for another
        // turn.
        empty.refreshSourceControlStatus();
        empty.refreshNext();
        // Collects the intervals of the timers still running. Exactly one is expected, for the
        // next turn, and its interval must not be 0, since that would fire on each pass of the
        // event loop until the command ends.
        for (QTimer *timer : empty.findChildren<QTimer *>())
            if (timer->isActive())
                rearmed << timer->interval();
        QFile(QString::fromLocal8Bit(done)).open(QIODevice::WriteOnly);
    });
    BuildLog *log = SourceControl::instance().log();
    // The log belongs to the program and may hold this line from before, so the number of
    // occurrences is compared and not the mere presence of the text.
    const int closed = log->allText().count("Source control information is now up to date");
    std::list<const char *> words{"sh", "-c", wait.constData()};
    EXPECT_EQ(SourceCodeControlSystem::instance().runCommand(words, nullptr), 0);
    EXPECT_EQ(rearmed.size(), 1);
    EXPECT_FALSE(rearmed.contains(0)) << "no busy loop while the command runs";
    // qWaitFor goes on handling events while it waits, which lets the timer fire and the refresh
    // close. It gives up after its default time if the line does not appear.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return log->allText().count("Source control information is now up to date") > closed; }))
        << "the refresh does not stay open";
}

TEST_F(ProjectWindowTest, AStatusRefreshLeavesTheRowsOtherQueuedWorkToBeDone)
{
    settleQueues();
    // A folder has no status of its own: a status refresh never queues it again.
    ProjectElementItem *folder = row(system->findFolder(project("App"), "src"));
    // Clears whatever work the folder already had, so that the output flag set next is the only
    // one and the final check for 0 speaks about it.
    explorer->updateItem(folder, folder->refreshFlags);
    explorer->updateItemFlags(folder, ProjectElementItem::RefreshOutputs);
    ASSERT_TRUE(explorer->structureQueue().contains(folder));
    // The folder is waiting with its output work when the status refresh begins. The refresh must
    // not drop it from the queue with the flag still set, because nothing in the refresh would
    // queue it again.
    explorer->refreshSourceControlStatus();
    settleQueues();
    EXPECT_EQ(folder->refreshFlags, 0u) << "the folder's output rows were brought up to date";
}

// Picking another build configuration (the main window's two calls, in its order) keeps each row's
// figures as the previous ones and, while the rows show something the configuration decides, has
// every row of the solution made again.
TEST_F(ProjectWindowTest, PickingAnotherBuildConfigurationKeepsTheFiguresAndRefreshesWhatItDecides)
{
    const auto pick = [this](const char *name) {
        explorer->invalidateItemCaches();
        explorer->activeConfigurationChanged(QLatin1String(name));
    };
    describeExplorerSettings();
    setSetting("Environment/Project Explorer/Show Output Files", "Yes");
    // Unlike settleQueues, this waits for the structure queue alone, as the status of the files
    // plays no part here. The assertion is inside the lambda and so leaves only the lambda when it
    // fails, not the test.
    const auto settle = [this] {
        for (int i = 0; i < 100 && !explorer->structureQueue().isEmpty(); ++i)
            explorer->refreshNext();
        ASSERT_TRUE(explorer->structureQueue().isEmpty());
    };
    pick("Debug");
    settle();
    ProjectElementItem *file = row(fileOf("App", "app/main.c"));
    ASSERT_NE(file, nullptr);
    file->setStatistics(1200, 40, 0);

    pick("Release");
    EXPECT_EQ(file->previousStatistics().codeSize, 1200u) << "kept to compare the next figures with";
    // The three rows are samples from different places: the solution, a project that is not
    // active, and a file. The change has to reach beyond the active project.
    for (ProjectElementItem *each : {top(), row(project("Lib")), file})
        EXPECT_TRUE(each->refreshFlags & ProjectElementItem::RefreshOutputs) << each->text(0).toStdString();
    settle();
    pick("Release");
    EXPECT_TRUE(explorer->structureQueue().isEmpty()) << "the same configuration changes nothing";

    setSetting("Environment/Project Explorer/Show Output Files", "No");
    setSetting("Environment/Project Explorer/Dependencies Display", "Dependencies Off");
    setSetting("Environment/Project Explorer/Statistics Display", "No Statistics");
    // Changing the settings can queue rows by itself. That work is finished first, so that a row
    // found in the queue after the pick could only have come from the pick.
    settle();
    pick("Debug");
    EXPECT_TRUE(explorer->structureQueue().isEmpty()) << "nothing shown depends on the configuration";
}

// The session names the active project with its build configuration before the user picks one; that
// is the explorer's property configuration and does not count as a pick of that configuration.
TEST_F(ProjectWindowTest, TheSessionsConfigurationDoesNotSwallowTheUsersFirstPickOfIt)
{
    EXPECT_EQ(ProjectWindow(nullptr).configuration(), "Common");
    describeExplorerSettings();
    setSetting("Environment/Project Explorer/Show Output Files", "Yes");
    explorer->setActiveProjectByName("App", "Release");
    EXPECT_EQ(explorer->configuration(), "Release");
    ProjectElementItem *file = row(fileOf("App", "app/main.c"));
    ASSERT_NE(file, nullptr);
    explorer->updateItem(file, file->refreshFlags);
    ASSERT_EQ(file->refreshFlags & ProjectElementItem::RefreshOutputs, 0u);
    // The main window's calls when the user picks it in the configuration box.
    explorer->invalidateItemCaches();
    explorer->activeConfigurationChanged("Release");
    EXPECT_TRUE(file->refreshFlags & ProjectElementItem::RefreshOutputs) << "the rows are made again";
    // Here the explorer is told of a build configuration other than the session's. The rows follow
    // it, but configuration() keeps "Release", because these are two separate values.
    explorer->activeConfigurationChanged("Debug");
    EXPECT_EQ(explorer->configuration(), "Release") << "only the active project's configuration sets it";
}

TEST_F(ProjectWindowTest, BuiltFilesShowTheirOutputFilesUntilTheyAreRemovedAndBuildsKeepTheFigures)
{
    setSetting("Environment/Project Explorer/Show Output Files", "Yes");
    ProjectElement *main = fileOf("App", "app/main.c");
    const QString object = system->outputFilePath(main, window->buildConfiguration(), true);
    ASSERT_FALSE(object.isEmpty());
    QDir().mkpath(QFileInfo(object).path());
    // writeTestFile takes a path relative to the test folder, while outputFilePath gives a full
    // one, hence the conversion. The content does not matter here, only that the file exists.
    writeTestFile(dir, QDir(dir.path()).relativeFilePath(object).toUtf8().constData(), "object");

    ProjectElementItem *file = row(main);
    // Marks the work and then does it directly, so that the result is there on the next line
    // without waiting for a turn of the queues.
    explorer->updateItemFlags(file, ProjectElementItem::RefreshOutputs);
    explorer->updateItem(file, ProjectElementItem::RefreshOutputs);
    EXPECT_EQ(file->buildOutputFile(), object);
    ProjectElementItem *outputs = child(file, "Output Files");
    ASSERT_NE(outputs, nullptr);
    EXPECT_EQ(outputs->itemKind(), ProjectItem::OutputFilesGroup);
    QStringList expected;
    system->buildOutputs(main, window->buildConfiguration(), expected);
    QStringList shown;
    for (Q3ListViewItem *item = outputs->firstChild(); item; item = item->nextSibling())
        shown.append(dynamic_cast<ProjectElementItem *>(item)->path().toString());
    // The order is compared too: the rows stand in the order in which buildOutputs lists the
    // files.
    EXPECT_EQ(shown, expected);

    // An output row made current gives the main window its file, with no element, line or column.
    explorer->listView()->setCurrentItem(outputs->firstChild());
    EXPECT_EQ(window->contextElement, nullptr);
    EXPECT_EQ(window->contextLocation.url(), expected.value(0));
    EXPECT_EQ(window->contextLocation.line(), -1);
    EXPECT_EQ(window->contextLocation.column(), -1);
    explorer->listView()->setCurrentItem(file);
    EXPECT_EQ(window->contextElement, main);
    EXPECT_TRUE(window->contextLocation.isNull()) << "an element row gives its element alone";

    // A row of a file that was never built gets none.
    ProjectElementItem *unbuilt = row(fileOf("Lib", "shared/common.c"));
    explorer->updateItemFlags(unbuilt, ProjectElementItem::RefreshOutputs);
    explorer->updateItem(unbuilt, ProjectElementItem::RefreshOutputs);
    EXPECT_EQ(child(unbuilt, "Output Files"), nullptr);

    file->setStatistics(1200, 40, 0);
    // Dropping the caches moves the current figures to the previous ones. The 1200 set above is
    // then kept while the next build brings 1000, and the columns can show the difference.
    explorer->invalidateItemCaches();
    file->setStatistics(1000, 40, 0);
    EXPECT_EQ(file->previousStatistics().codeSize, 1200u);
    EXPECT_EQ(file->currentStatistics().codeSize, 1000u);

    // The solution has no output rows of its own, so without recursion nothing changes for main.c.
    // The second call goes down to the files and removes the group there.
    explorer->removeOutputFiles(system->solution, false);
    EXPECT_NE(child(file, "Output Files"), nullptr) << "only the element's own row without recursion";
    explorer->removeOutputFiles(system->solution, true);
    EXPECT_EQ(child(file, "Output Files"), nullptr);

    // Without output files or dependencies to show, a built file's row is closed.
    describeExplorerSettings();
    file->setOpen(true);
    setSetting("Environment/Project Explorer/Show Output Files", "No");
    setSetting("Environment/Project Explorer/Dependencies Display", "Dependencies Off");
    explorer->updateItemFlags(file, ProjectElementItem::RefreshOutputs);
    explorer->updateItem(file, ProjectElementItem::RefreshOutputs);
    EXPECT_FALSE(file->isOpen());
}

TEST_F(ProjectWindowTest, TheStatisticsColumnsShowTheSizesOrTheirChangeInTheirColours)
{
    describeExplorerSettings();
    setSetting("Environment/Project Explorer/Statistics Display", "Code and Data Statistics");
    setSetting("Environment/Project Explorer/Statistics Format", "Size In Bytes");
    setSetting("Environment/Project Explorer/Statistics Read-Only Data Handling", "Include in Data Statistic");
    ProjectElementItem *src = child(row(project("App")), "src");
    ProjectElementItem *file = child(src, "main.c");
    ProjectElementItem *readme = child(src, "README.md");
    const QColor orange(244, 151, 88), green(134, 210, 126), blue(51, 153, 255);
    // The size before and after a build, with the text and colour expected. A change shows as a
    // signed difference: 1000 after 1200 gives "-200" in green, and 1234567 after 1000 gives
    // "+1,233,567" in orange. No change shows the size itself in blue, and a size of 0 shows as
    // three blanks.
    const struct
    {
        uint32_t before, after;
        const char *text;
        QColor colour;
    } cases[] = {{1200, 1000, " -200 ", green}, {1000, 1000, " 1,000 ", blue}, {1000, 1234567, " +1,233,567 ", orange},
                 {0, 0, "   ", blue}};
    for (const auto &each : cases) {
        file->setStatistics(each.before, 0, 0);
        // Makes the figures just set the previous ones. Without this step the next call would
        // simply replace them and there would be nothing to compare with.
        file->snapshotStatistics();
        file->setStatistics(each.after, 0, 0);
        EXPECT_EQ(file->text(1), each.text) << each.after;
        EXPECT_EQ(file->columnTextColor(1), each.colour) << each.after;
    }
    // A folder sums its files, framed in brackets; read-only data joins the code or the data.
    // Unchanged since the last build: the figures themselves.
    file->setStatistics(1000, 100, 20);
    file->snapshotStatistics();
    readme->setStatistics(24, 0, 0);
    src->setBuildOutput(QString());
    EXPECT_EQ(src->text(1), " [1,024] ");
    EXPECT_EQ(src->text(2), " [120] ");
    setSetting("Environment/Project Explorer/Statistics Read-Only Data Handling", "Include in Code Statistic");
    EXPECT_EQ(file->text(1), " 1,020 ");
    EXPECT_EQ(file->text(2), " 100 ");
    setSetting("Environment/Project Explorer/Statistics Format", "Sizes Rounded to Nearest 0.1K");
    setSetting("Environment/Size Display Unit", "SI Alternate Units");
    // Rounded sizes are divided by 1024: 1536 / 1024 = 1.5. A size below 1024 is shown in bytes,
    // here without a comma, as 1023 shows. The unit setting changes only the ending, "K" or "ki".
    file->setStatistics(1536, 1023, 0);
    file->snapshotStatistics();
    EXPECT_EQ(file->text(1), " 1.5K ");
    EXPECT_EQ(file->text(2), " 1023 ");
    setSetting("Environment/Size Display Unit", "IEC Units");
    EXPECT_EQ(file->text(1), " 1.5ki ");
    setSetting("Environment/Project Explorer/Statistics Display", "No Statistics");
    // With the statistics off the text is empty, unlike the three blanks for a size of 0. The name
    // column is not affected.
    EXPECT_EQ(file->text(1), "");
    EXPECT_EQ(src->text(2), "");
    EXPECT_EQ(file->text(0), "main.c");

    // The statistics columns fit ten million in the row's font.
    ProjectListView *view = explorer->listView();
    const QFontMetrics metrics(CorvelListView::itemFont(view, 1, false, false, false));
    EXPECT_EQ(file->width(metrics, view, 1), metrics.horizontalAdvance("10,000,000") + 10);
    EXPECT_EQ(file->width(metrics, view, 2), file->width(metrics, view, 1));
}

TEST_F(ProjectWindowTest, ABuiltObjectShowsTheSizesTheToolchainsSizeProgramReports)
{
    describeExplorerSettings();
    // Skipping here still runs TearDown, so the setting names replaced above are put back.
    if (QStandardPaths::findExecutable("arm-none-eabi-gcc").isEmpty() ||
        QStandardPaths::findExecutable("arm-none-eabi-size").isEmpty())
        GTEST_SKIP() << "no ARM toolchain";
    setSetting("Environment/Project Explorer/Statistics Display", "Code and Data Statistics");
    setSetting("Environment/Project Explorer/Statistics Format", "Size In Bytes");
    setSetting("Environment/Project Explorer/Statistics Read-Only Data Handling", "Include in Code Statistic");
    // The source has something for each figure: a constant table of 300 bytes, an initialised int
    // and a zeroed buffer of 700 bytes.
    writeTestFile(dir, "app/main.c",
                  "const char table[300] = {1};\nint counter = 5;\nchar buffer[700];\n"
                  "int main(void) { buffer[counter] = table[counter]; return counter; }\n");
    ProjectElement *main = fileOf("App", "app/main.c");
    const QString object = system->outputFilePath(main, window->buildConfiguration(), true);
    QDir().mkpath(QFileInfo(object).path());
    ASSERT_EQ(QProcess::execute("arm-none-eabi-gcc", {"-c", "-O1", "-o", object, dir.filePath("app/main.c")}), 0);
    QProcess size;
    size.start("arm-none-eabi-size", {object});
    ASSERT_TRUE(size.waitForFinished());
    // "   text    data     bss     dec     hex filename" and one line of figures.
    const QStringList figures = QString::fromLocal8Bit(size.readAllStandardOutput()).split('\n').value(1).simplified().split(' ');
    ASSERT_GE(figures.size(), 3);

    ProjectElementItem *file = row(main);
    explorer->updateItemFlags(file, ProjectElementItem::RefreshOutputs);
    explorer->updateItem(file, ProjectElementItem::RefreshOutputs);
    ASSERT_EQ(file->buildOutputFile(), object);
    // The text figure of the size program takes in the constants, so this agrees with the column
    // only because read-only data is set to count as code. The data column is data plus bss, about
    // 4 + 700 bytes; that is below 1,000, so it needs no grouping.
    EXPECT_EQ(file->text(1), QStringLiteral(" %1 ").arg(formatGroupedNumber(figures[0].toLongLong())));
    EXPECT_EQ(file->text(2), QStringLiteral(" %1 ").arg(figures[1].toLongLong() + figures[2].toLongLong()));
    EXPECT_EQ(file->currentStatistics().state, ItemStatistics::Valid);

    // Sorting while the statistics are off keeps zeros; the file is read again once they are on.
    const QString code = file->text(1);
    setSetting("Environment/Project Explorer/Statistics Display", "No Statistics");
    // Forgets the figures while the column is off. updateSizes then has to leave zeros and not
    // read the object, and the figures come back after the setting is turned on again.
    file->invalidateStatistics();
    file->updateSizes();
    EXPECT_EQ(file->currentStatistics().codeSize, 0u);
    setSetting("Environment/Project Explorer/Statistics Display", "Code and Data Statistics");
    explorer->settingChanged("Environment/Project Explorer/Statistics Display");
    EXPECT_EQ(file->text(1), code);

    // An output that is no object file has no figures.
    writeTestFile(dir, QDir(dir.path()).relativeFilePath(object).toUtf8().constData(), "not an object");
    QFile::setPermissions(object, QFile::ReadOwner | QFile::WriteOwner);
    // The path is the same as before, only the content is new. Going through an empty path first
    // makes the second call a change of output, so that the file is read again.
    file->setBuildOutput(QString());
    file->setBuildOutput(object);
    EXPECT_EQ(file->text(1), "   ");
    EXPECT_EQ(file->currentStatistics().codeSize, 0u);
}

// The host window's figures are those of its toolchain's size program, whose section groups the
// host reader knows; the program is asked once per build of the file.
TEST_F(ProjectWindowTest, AHostObjectShowsTheSizesItsToolchainsSizeProgramGroups)
{
    describeExplorerSettings();
    if (QStandardPaths::findExecutable("gcc").isEmpty() || QStandardPaths::findExecutable("size").isEmpty())
        GTEST_SKIP() << "no host toolchain";
    setSetting("Environment/Project Explorer/Statistics Display", "Code and Data Statistics");
    setSetting("Environment/Project Explorer/Statistics Format", "Size In Bytes");
    setSetting("Environment/Project Explorer/Statistics Read-Only Data Handling", "Include in Data Statistic");
    const QString tools = dir.filePath("tools");
    QDir().mkpath(tools);
    writeTestFile(dir, "tools/size", "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/runs\"\nexec size \"$@\"\n");
    QFile::setPermissions(tools + "/size", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    PropertyClass *toolchain = system->findPropertyClass("build_toolchain_directory");
    ASSERT_NE(toolchain, nullptr);
    // Points the whole solution at the folder with the counting script, which makes it the
    // toolchain whose size program is used.
    system->setElementPropertyValue(system->solution, toolchain, "Common", tools);
    const auto runs = [&] {
        // The file does not exist until the script has run for the first time, so failing to open
        // it counts as 0 runs.
        QFile log(tools + "/runs");
        return log.open(QIODevice::ReadOnly) ? log.readAll().count('\n') : 0;
    };
    ProjectElement *main = fileOf("App", "app/main.c");
    const QString object = system->outputFilePath(main, window->buildConfiguration(), true);
    QDir().mkpath(QFileInfo(object).path());
    // Compiles the source and gives the figures as the columns show them, from what "size -A" lists:
    // code, and data with the constants (the unwinding tables, read-only too, are in no group).
    const auto build = [&](const char *source, int age) {
        writeTestFile(dir, "app/main.c", source);
        EXPECT_EQ(QProcess::execute("gcc", {"-c", "-O0", "-o", object, dir.filePath("app/main.c")}), 0);
        QFile built(object);
        EXPECT_TRUE(built.open(QIODevice::ReadWrite));
        // The object is given a modification time relative to now: 60 seconds back for the first
        // build and now for the second. The two times then differ clearly even when both builds
        // fall within the same moment. The file is opened for reading and writing so that its
        // content is kept.
        EXPECT_TRUE(built.setFileTime(QDateTime::currentDateTime().addSecs(age), QFileDevice::FileModificationTime));
        QProcess size;
        // This asks the program from PATH and not the script, so finding the expected figures does
        // not add to the count of runs.
        size.start("size", {"-A", object});
        EXPECT_TRUE(size.waitForFinished());
        qint64 code = 0, data = 0;
        for (const QString &line : QString::fromLocal8Bit(size.readAllStandardOutput()).split('\n')) {
            const QStringList words = line.simplified().split(' ');
            // A section line has name, size and address, so shorter lines such as the total are
            // passed over. The line of titles has three words as well but matches none of the
            // names below.
            if (words.size() < 3)
                continue;
            if (words[0] == ".text")
                code += words[1].toLongLong();
            else if (words[0] == ".data" || words[0] == ".bss" || words[0] == ".rodata")
                data += words[1].toLongLong();
        }
        return std::make_pair(QStringLiteral(" %1 ").arg(formatGroupedNumber(code)),
                              QStringLiteral(" %1 ").arg(formatGroupedNumber(data)));
    };

    ProjectElementItem *file = row(main);
    auto shown = build("const char table[300] = {1};\nint counter = 5;\n"
                       "int main(void) { return table[counter]; }\n", -60);
    explorer->updateItemFlags(file, ProjectElementItem::RefreshOutputs);
    explorer->updateItem(file, ProjectElementItem::RefreshOutputs);
    ASSERT_EQ(file->buildOutputFile(), object);
    EXPECT_EQ(file->text(1), shown.first);
    EXPECT_EQ(file->text(2), shown.second);
    // The text is asked for again on purpose: the count after it shows that drawing a row
    // repeatedly does not start the program each time.
    EXPECT_EQ(file->text(1), shown.first);
    EXPECT_EQ(runs(), 1) << "the figures stay with the row until the object changes";

    shown = build("const char table[300] = {1};\nint counter = 5;\nstatic int twice(int v) { return 2 * v; }\n"
                  "int main(void) { return twice(table[counter]) + twice(counter); }\n", 0);
    explorer->updateItemFlags(file, ProjectElementItem::RefreshOutputs);
    explorer->updateItem(file, ProjectElementItem::RefreshOutputs);
    EXPECT_EQ(file->text(1), shown.first);
    EXPECT_EQ(runs(), 2);
}

TEST_F(ProjectWindowTest, NamesAreColouredByKindUnderColorNodesAndExcludedElementsAreGrey)
{
    ProjectElementItem *app = row(project("App"));
    ProjectElementItem *src = child(app, "src");
    ProjectElementItem *file = child(src, "main.c");
    // Taken before the setting is turned on, as the colour that file names should keep afterwards.
    const QColor plain = file->columnTextColor(0);
    EXPECT_EQ(app->columnTextColor(0), plain) << "\"Color Nodes\" is off by default";
    setSetting("Environment/Project Explorer/Color Nodes", "Yes");
    EXPECT_EQ(top()->columnTextColor(0), QColor(0, 0, 160));
    EXPECT_EQ(src->columnTextColor(0), QColor(0, 0, 160));
    EXPECT_EQ(app->columnTextColor(0), QColor(160, 0, 0));
    EXPECT_EQ(file->columnTextColor(0), plain);
    system->setElementPropertyValue(file->element(), system->findPropertyClass("build_exclude_from_build"),
                                    window->buildConfiguration(), "Yes");
    EXPECT_EQ(file->columnTextColor(0), QColor(128, 128, 128));
}

TEST_F(ProjectWindowTest, SearchingFindsTheSolutionsFilesWhoseNamesHoldTheTextInAnyCase)
{
    // The text may stand anywhere in the name, across the dot too: "mon.C" is found in common.c.
    // That file is in both App and Lib but is expected once, so the results list files and not
    // rows.
    const struct
    {
        const char *text;
        QStringList files;
    } cases[] = {{"MAIN", {"app/main.c"}}, {"mon.C", {"shared/common.c"}}, {"nothing", {}}};
    for (const auto &each : cases) {
        HistoryManager results(QString(), 0);
        explorer->search(each.text, &results);
        QStringList found;
        for (const Bookmark &entry : results.entries()) {
            found.append(QDir(dir.path()).relativeFilePath(entry.url()));
            EXPECT_EQ(entry.kind(), 5);
            EXPECT_EQ(entry.category(), "Projects");
            EXPECT_EQ(entry.line(), -1);
        }
        EXPECT_EQ(found, each.files) << each.text;
    }
}

TEST_F(ProjectWindowTest, TheSessionReopensTheBranchesThatWereOpenDownToAClosedOne)
{
    ProjectElementItem *app = row(project("App"));
    ProjectElementItem *src = child(app, "src");
    ProjectElementItem *lib = row(project("Lib"));
    // Saves into a new document each time, so that entries of an earlier call do not mix in. It
    // returns the document for restoring from and the paths as text for comparing.
    const auto saved = [&] {
        QDomDocument document;
        QDomElement node = document.createElement("Project");
        document.appendChild(node);
        explorer->saveSession(document, node, dir.path());
        QStringList paths;
        for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            paths.append(e.tagName() + "=" + e.attribute("path"));
        return std::make_pair(document, paths);
    };
    for (Q3ListViewItem *item : std::initializer_list<Q3ListViewItem *>{top(), app, src, lib})
        item->setOpen(true);
    // An entry's path is made of the names joined by semicolons, without the "Project" wording of
    // the rows. This first document, with all four branches open, is the one restored from at the
    // end.
    auto [document, paths] = saved();
    EXPECT_EQ(paths, QStringList({"ProjectSessionItem=Demo", "ProjectSessionItem=Demo;App",
                                  "ProjectSessionItem=Demo;App;src", "ProjectSessionItem=Demo;Lib"}));

    // The folder src stays open in itself, but nobody can see it below a closed project. It is
    // therefore left out, and Lib, which stands beside App, is still saved.
    app->setOpen(false);
    EXPECT_EQ(saved().second, QStringList({"ProjectSessionItem=Demo", "ProjectSessionItem=Demo;Lib"}))
        << "a closed project hides its open folder";

    explorer->collapseToSolutions();
    top()->setOpen(false);
    QDomElement node = document.documentElement();
    // An entry with an empty path names no row. Restoring has to pass over it and still open the
    // others.
    QDomElement empty = document.createElement("ProjectSessionItem");
    empty.setAttribute("path", "");
    node.appendChild(empty);
    explorer->restoreSession(document, node, dir.path());
    EXPECT_TRUE(top()->isOpen());
    EXPECT_TRUE(app->isOpen());
    EXPECT_TRUE(src->isOpen());
    EXPECT_TRUE(lib->isOpen());
}

// Of two sibling folders of one name only the first is searched for the names below it.
TEST_F(ProjectWindowTest, ASessionPathFollowsTheFirstOfTwoSiblingsOfOneName)
{
    // This replaces the Demo solution, so the fixture's system pointer and the helpers using it
    // are not used in this test. The first folder named src holds a.c, the second a subfolder
    // named deep.
    window->openSolution(writeTestFile(dir, "twins.duz", R"(<!DOCTYPE Halvane_Project_File>
<solution Name="Twins" target="0" version="2">
  <configuration Name="Common"/>
  <project Name="App">
    <configuration Name="Common" project_directory="app" project_type="Executable"/>
    <folder Name="src"><file file_name="a.c"/></folder>
    <folder Name="src"><folder Name="deep"><file file_name="b.c"/></folder></folder>
  </project>
</solution>
)"),
                         false);
    ProjectElementItem *app = child(top(), "Project 'App'");
    ASSERT_NE(app, nullptr);
    QList<ProjectElementItem *> twins;
    for (Q3ListViewItem *each = app->firstChild(); each; each = each->nextSibling())
        if (each->text(0) == "src")
            twins.append(asRow(each));
    ASSERT_EQ(twins.size(), 2);
    ASSERT_NE(twins.front()->firstChild(), nullptr);
    // Everything below depends on which twin comes first, so this is made certain before the
    // searches.
    ASSERT_EQ(twins.front()->firstChild()->text(0), "a.c") << "the rows keep the solution's order";
    ProjectItem *first = dynamic_cast<ProjectItem *>(explorer->listView()->firstChild());
    EXPECT_EQ(explorer->findItemByPath(first, {"Twins", "App", "src"}, 0), twins.front());
    // The folder deep exists, but below the second src. Null shows that the search stays with the
    // first row of a matching name and does not go back to try the next one.
    EXPECT_EQ(explorer->findItemByPath(first, {"Twins", "App", "src", "deep"}, 0), nullptr);
    EXPECT_EQ(explorer->findItemByPath(first, {"twins"}, 0), nullptr) << "names compare case-sensitively";

    QDomDocument document;
    QDomElement node = document.createElement("Project");
    QDomElement entry = document.createElement("ProjectSessionItem");
    entry.setAttribute("path", "Twins;App;src;deep");
    node.appendChild(entry);
    explorer->collapseToSolutions();
    explorer->restoreSession(document, node, dir.path());
    EXPECT_FALSE(twins.back()->isOpen());
    EXPECT_FALSE(twins.back()->firstChild()->isOpen()) << "the second folder's subfolder is not reached";
}

TEST_F(ProjectWindowTest, ClosingTheSolutionEmptiesTheExplorerAndTheRowsOfItsElements)
{
    ProjectElementItem *file = row(fileOf("App", "app/main.c"));
    // Gives the main window a context element to lose; without it the check for null after closing
    // would hold in any case.
    explorer->listView()->setSelected(file, true);
    ASSERT_NE(window->contextElement, nullptr);
    // The rows go with the solution, so the row pointer taken above must not be used after this.
    window->closeSolution();
    EXPECT_EQ(explorer->listView()->firstChild(), nullptr);
    EXPECT_EQ(explorer->activeProjectItem(), nullptr);
    EXPECT_EQ(explorer->activeProjectElement(), nullptr);
    EXPECT_EQ(window->contextElement, nullptr);
    EXPECT_TRUE(explorer->recentItems().isEmpty());
    EXPECT_TRUE(explorer->structureQueue().isEmpty());
    EXPECT_EQ(explorer->windowTitle(), "Project Explorer");

    // Reopening shows the solution again.
    window->openSolution(solution, false);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->text(0), "Solution 'Demo'");
}

TEST_F(ProjectWindowTest, SavingReportsTheFileAndAFailureIsAskedAboutAndReportedAsSuch)
{
    QSignalSpy messages(explorer, &ProjectWindow::message);
    // An edit gives the save something to write; the second save below has none.
    system->solution->setAttribute("note", "edited");
    EXPECT_TRUE(explorer->saveSolution());
    ASSERT_EQ(messages.count(), 1);
    // takeFirst also empties the spy, so each later save can be expected to bring the count back
    // to exactly 1.
    EXPECT_EQ(messages.takeFirst().at(0).toString(), "demo.duz saved");
    EXPECT_TRUE(QFile(solution).open(QIODevice::ReadOnly));
    // With nothing left to write the save still succeeds and says so.
    EXPECT_TRUE(explorer->saveSolution());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.takeFirst().at(0).toString(), "demo.duz saved");

    // A folder where the file should be cannot be written over, not even by root.
    QFile::remove(solution);
    QDir().mkdir(solution);
    // "&Ignore" lets the caller go on as if the solution had been saved, so the result is true
    // although nothing was written. "Cancel" gives false. In both cases the message reports the
    // failure.
    const struct
    {
        const char *button;
        bool result;
    } answers[] = {{"&Ignore", true}, {"Cancel", false}};
    for (const auto &each : answers) {
        system->solution->setAttribute("note", each.button);
        QString shown;
        // The answer is prepared before the save, because the box keeps saveSolution from
        // returning until it has been closed.
        answer(each.button, &shown);
        EXPECT_EQ(explorer->saveSolution(), each.result) << each.button;
        EXPECT_TRUE(shown.contains("for writing.")) << shown.toStdString();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.takeFirst().at(0).toString().startsWith("Can't open ")) << each.button;
    }

    // Root writes over any mode, so an immutable file stands for a protected one: "&Overwrite" gives
    // the owner write permission and the save is tried once more, which succeeds once the user has
    // lifted the protection.
    QDir().rmdir(solution);
    writeTestFile(dir, "demo.duz", "protected");
    if (!setImmutable(solution, true))
        GTEST_SKIP() << "the file system keeps no immutable flag";
    QFile::setPermissions(solution, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    system->solution->setAttribute("note", "overwritten");
    int asked = 0;
    // Runs while the box is on the screen. The protection is lifted before the button is clicked,
    // since the click lets saveSolution go on to its second attempt, which would otherwise fail
    // like the first.
    closeWhenShown([&](QWidget *box) {
        ++asked;
        setImmutable(solution, false);
        for (QAbstractButton *choice : box->findChildren<QAbstractButton *>())
            if (choice->text() == "&Overwrite")
                choice->click();
    });
    const bool saved = explorer->saveSolution();
    // Cleared once more in case the box never appeared. An immutable file would be left behind
    // when the temporary folder is removed, so this comes before the checks that can end the test.
    setImmutable(solution, false);
    EXPECT_TRUE(saved);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFileInfo(solution).permissions() & QFile::WriteOwner);
    QFile written(solution);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("overwritten"));
}

TEST_F(ProjectWindowTest, ChangedSolutionFilesAreReportedAndAChangedCMakeInputIsAskedAboutOnce)
{
    EXPECT_FALSE(explorer->checkExternalChanges());
    const QString lists = writeTestFile(dir, "CMakeLists.txt", "project(demo)\n");
    system->solution->setAttribute("cmakelists_file_name", "CMakeLists.txt");
    QFile touched(lists);
    ASSERT_TRUE(touched.open(QIODevice::Append));
    // The time is set a minute ahead, so that it differs from the one noted earlier even if the
    // file was written only a moment ago. setFileTime needs an open file, and opening it for
    // appending keeps its content.
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();

    QString shown;
    answer("&No", &shown);
    // A changed CMake input is dealt with by asking the user and, when declined, does not count in
    // the result. Only a change to the solution file, at the end of the test, makes it true.
    EXPECT_FALSE(explorer->checkExternalChanges());
    EXPECT_TRUE(shown.contains("has been modified externally")) << shown.toStdString();
    shown.clear();
    // An answer is prepared though no box is expected: should one appear after all, the test would
    // not hang, and its text would show up in the variable.
    answer("&No", &shown);
    EXPECT_FALSE(explorer->checkExternalChanges());
    QApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty()) << "a declined input is not asked about again";
    // The prepared answer was not used, so its timer is still looking for a box. It refers to a
    // local variable and could answer a box meant for something else, so it is removed.
    for (QTimer *watch : pendingWatches())
        delete watch;
    pendingWatches().clear();

    QFile file(solution);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(explorer->checkExternalChanges());
}

TEST_F(ProjectWindowTest, TheExplorerReadsTheSolutionFileIntoTheWindowsModelAndReportsAFailedRead)
{
    // Calls the explorer directly. The window's model is fetched again below because loading makes
    // a new one.
    ASSERT_TRUE(explorer->loadSolution(solution, nullptr, false));
    ASSERT_NE(window->projectSystem(), nullptr);
    ASSERT_NE(window->projectSystem()->solution, nullptr);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(childTexts(top()), QStringList({"Project 'App'", "Project 'Lib'"}));

    // The project element is not closed, so the XML reader reports an error and loading fails
    // after it has begun.
    const QString broken = writeTestFile(dir, "broken.duz", "<solution><project></solution>");
    QString shown;
    answer("OK", &shown);
    EXPECT_FALSE(explorer->loadSolution(broken, nullptr, false));
    EXPECT_TRUE(shown.contains("broken.duz' is invalid.\n\nThe reported error is '")) << shown.toStdString();
    EXPECT_EQ(window->projectSystem(), nullptr) << "the half-read model is dropped";
}

TEST_F(ProjectWindowTest, ElementsOfAnUnknownTagGetNoRowAndAreSavedAsTheyWereRead)
{
    QString text = kSolution;
    // Tags are compared with regard to case, so "Folder" is not the known "folder". The misspelt
    // element stands between known ones, where it must neither disturb the rows nor get lost in
    // saving.
    text.replace(R"(<file file_name="README.md"/>)", R"(<file file_name="README.md"/>
      <Folder Name="typo"/>)");
    writeTestFile(dir, "demo.duz", text.toUtf8());
    window->openSolution(solution, false);
    system = window->projectSystem();
    ASSERT_NE(system, nullptr);
    ProjectElementItem *src = child(row(project("App")), "src");
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(childTexts(src), QStringList({"README.md", "main.c"}));

    // Without an edit there would be nothing to write, and the check below would only read back
    // the file written by the test.
    system->solution->setAttribute("note", "edited");
    EXPECT_TRUE(explorer->saveSolution());
    QFile saved(solution);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(R"(<Folder Name="typo")"));
}

TEST_F(ProjectWindowTest, EachLoadShowsTheSolutionSortedWithCommonPropertiesAndAsksAboutDeclinedInputsAgain)
{
    QString text = kSolution;
    text.replace(R"(target="0")", R"(target="0" cmakelists_file_name="CMakeLists.txt" dts_folder="dts")");
    writeTestFile(dir, "demo.duz", text.toUtf8());
    const QString lists = writeTestFile(dir, "CMakeLists.txt", "project(demo)\n");
    window->openSolution(solution, false);
    system = window->projectSystem();
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(childTexts(top()), QStringList({"Project 'App'", "Project 'Lib'"}));
    EXPECT_EQ(explorer->listView()->sortColumn(), 0);
    EXPECT_EQ(explorer->listView()->sortOrder(), Qt::AscendingOrder);
    EXPECT_EQ(explorer->dtsFolder, "dts");
    EXPECT_TRUE(explorer->dtsOverlayFileName.isEmpty());

    QFile touched(lists);
    ASSERT_TRUE(touched.open(QIODevice::Append));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    // Tells whether a check for outside changes brings up the question, which is answered with
    // "&No" each time. An answer that was not needed is removed afterwards, so that it cannot
    // reach a later box.
    auto asked = [this] {
        QString shown;
        answer("&No", &shown);
        explorer->checkExternalChanges();
        QApplication::processEvents();
        for (QTimer *watch : pendingWatches())
            delete watch;
        pendingWatches().clear();
        return shown.contains("has been modified externally");
    };
    EXPECT_TRUE(asked());
    EXPECT_FALSE(asked()) << "declined";
    explorer->setActiveProjectByName("Lib", "Release");
    EXPECT_EQ(explorer->configuration(), "Release");
    // The explorer's own load; the main window's session restore may choose another afterwards.
    ASSERT_TRUE(explorer->loadSolution(solution, nullptr, false));
    EXPECT_TRUE(asked()) << "a load forgets what was declined";
    EXPECT_EQ(explorer->configuration(), "Common") << "a load shows the common properties again";
}

TEST_F(ProjectWindowTest, TheMainWindowsCommandsReachTheExplorer)
{
    // New files go into the active project.
    QString location;
    // Prepared before newFile, which does not return while its dialog is open. The location is
    // read from the dialog while it is shown; another kind of window would leave it empty and the
    // comparison would fail.
    closeWhenShown([&location](QWidget *shown) {
        if (auto *dialog = qobject_cast<NewFileDialog *>(shown))
            location = dialog->locationComboBox()->fileName();
    });
    window->newFile();
    EXPECT_EQ(location.toStdString(), system->projectDirectory(project("App")).toStdString());

    Q3Action *properties = registeredAction("ViewProperties");
    ASSERT_NE(properties, nullptr);
    // The explorer's Properties command shows whether the properties perspective is on.
    properties->setToggleAction(true);
    // The order matters: the first perspective turns the action on and the second turns it off
    // again, so both steps are real changes. Neither may send the toggled signal, because whatever
    // is connected to it would take the change for a choice of the user.
    const struct
    {
        const char *perspective;
        bool checked;
    } perspectives[] = {{"Properties", true}, {"Debug", false}};
    for (const auto &each : perspectives) {
        QSignalSpy toggled(properties, &Q3Action::toggled);
        explorer->setPerspective(each.perspective);
        EXPECT_EQ(properties->isOn(), each.checked) << each.perspective;
        EXPECT_EQ(toggled.count(), 0) << "quietly";
    }
}
