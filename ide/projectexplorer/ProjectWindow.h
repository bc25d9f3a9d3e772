#pragma once
// The project explorer: the dock window that shows the open solution as a tree of solution, project,
// folder and file rows, keeps the active project, refreshes the rows' generated children a slice at
// a time, follows the focused editor and answers which element shows a file.
#include "ExplorerEditRecord.h"
#include "ProjectListView.h"

#include <gui/shell/CorvelDockWindow.h>
#include <ide/sourcecontrol/SourceControlCredentials.h>
#include <gui/shell/SpotlightInterface.h>
#include <settings/SessionObject.h>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>

class CorvelAction;
class CorvelPopupMenu;
class DropdownAction;
class ExplorerColumnFit;
class Path;
class ProjectElement;
class ProjectElementItem;
class ProjectItem;
class CorvelProjectLoadProgress;
class ProjectLoadProgressInterface;
class PropertyClass;
class PropertyValue;
class Q3ListViewItem;
class QMenu;
class QDropEvent;
class QEvent;
class QTimer;
class SearchBox;
class StandardProjectSystem;
class EnvironmentPropertyValue;
struct SourceControlFileStatus;

class ProjectWindow : public CorvelDockWindow, public SessionObject, public SpotlightInterface
{
    Q_OBJECT
    // What the edit commands may do on the current row; the main window enables its commands by them.
    Q_PROPERTY(bool canCut READ canCut)
    Q_PROPERTY(bool canCopy READ canCopy)
    Q_PROPERTY(bool canPaste READ canPaste)
    Q_PROPERTY(bool canRename READ canRename)
    Q_PROPERTY(bool canDelete READ canDelete)
    Q_PROPERTY(bool canUndo READ canUndo)
    Q_PROPERTY(bool canRedo READ canRedo)

public:
    ProjectWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                  const char *name, Qt::WindowFlags options = {});
    // The explorer as the main window makes it.
    explicit ProjectWindow(QWidget *parent);
    ~ProjectWindow() override;

    QString defaultDockSite(const QString &perspective) override;
    // Leaving an empty filter box ends filtering.
    bool eventFilter(QObject *object, QEvent *event) override;
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;
    // The solution's files whose names hold the text, case aside.
    void search(const QString &text, HistoryManager *results) override;

    ProjectListView *listView() const { return list; }

    // Rows.
    ProjectElementItem *currentItem() const;
    // The current row unless it is a property or configuration row.
    ProjectElementItem *currentProjectItem() const;
    // Whether a folder can be made under the current row: a project, or a folder that no scan fills.
    bool canAddToCurrentItem() const;
    ProjectElement *currentElement() const;
    ProjectElementItem *activeProjectItem() const { return activeItem; }
    ProjectElement *activeProjectElement() const;
    // The name under which the solution registers the active project; empty without one.
    QString activeProjectName() const;
    // The active project's own name, as its row shows it; empty without one.
    QString activeProjectRowName() const;
    ProjectElementItem *itemForElement(const ProjectElement *element) const;
    // The first row of the kind among the siblings from start, before any of their subtrees.
    static ProjectElementItem *findFirstItemOfKind(Q3ListViewItem *start, int kind);
    // The row that the display names lead to from item down, one name per level from depth on.
    ProjectItem *findItemByPath(ProjectItem *item, const QStringList &names, int depth);

    // Rows for a chain of sibling elements and their subtrees; returns the last row made. A progress
    // gets a step per project, counted up to the total.
    ProjectElementItem *createItems(ProjectElement *first, ProjectElementItem *parent,
                                    ProjectLoadProgressInterface *progress, int total, int &counter);
    // Rows for an element just added to the model, under its parent's row; the new row is recorded
    // for undo, made current and, for a project, the active project.
    ProjectElementItem *addElementItems(ProjectElement *element);
    // Rows for an element just added to the solution, under the first top-level row; the new row.
    ProjectItem *insertElementItems(ProjectElement *element);
    // A folder of the name under the row's element (the text is its filter, as the model takes it)
    // and its row, recorded for undo; an existing folder's row is returned as it is.
    ProjectElementItem *addFolderItem(ProjectElementItem *parent, const QString &name, const QString &text);
    // Rows for what a dynamic folder holds, nested folders filled likewise; none can be renamed.
    static void addDynamicFolderItems(ProjectWindow *window, ProjectElementItem *folder);
    // Rows for the whole solution at the top of the tree, in place of every row shown; a progress
    // gets a step per project. Returns the last row made.
    ProjectElementItem *addSolutionItems(ProjectElement *solution, ProjectLoadProgressInterface *progress);
    // Reads the solution file into the main window's project model and shows it; a failure is
    // reported here (build log, message box, the faulty line in an editor) and gives false.
    bool loadSolution(const QString &path, CorvelProjectLoadProgress *progress, bool clearLog);
    // Shows the solution the project model holds: its rows, its CMake file and device-tree names,
    // and CMake inputs asked about afresh.
    void loadSolutionIntoView(ProjectLoadProgressInterface *progress);
    // Shows the open solution again from the project model.
    void refreshAll();
    // Drops the open solution and its rows and lets the project model close it.
    void closeSolution();

    // Source control of the open solution: the provider that claims the solution's
    // "source_code_control_directory" becomes current and is logged in to.
    void connectSourceControl();
    bool isSourceControlConnected() const { return sourceControlConnected; }
    const SourceControlCredentials &sourceControlLogin() const { return login; }
    bool sourceControlCredentialsKnown() const { return credentialsKnown; }
    // The row's state, its text, style and mark; a row asked about gets its remote name anew.
    void setSourceControlState(ProjectElementItem *item, int state);
    // Asks the provider for the status of a queued row's file.
    void checkSourceControlStatus(ProjectElementItem *item);
    // One answer reaches every row that shows the file.
    void applySourceControlStatus(const QString &remoteName, const SourceControlFileStatus &status);
    // The status replies received and the rows they were applied to during the open refresh.
    int updatedFileCount() const { return updatedFiles; }
    int appliedRowCount() const { return appliedRows; }
    // The file against a revision of its repository copy (the row's remote revision when empty),
    // in the difference dialog or the "Environment/Source Code Control/DiffCommand" program.
    void compareWithRepository(ProjectElementItem *item, const QString &revision);
    // The first row that shows the remote name; null when none does.
    ProjectElementItem *itemForRepositoryName(const QString &name) const;
    // Saves the open editor of a file or output-file row, or the modified solution file of a solution
    // row; false only when an editor could not save.
    bool saveItem(ProjectItem *item);
    // A source-control operation (its code with the Recursive and Immediate bits) on the rows, or on
    // every row below them with a file of its own, each file once; confirmed unless immediate.
    void runSourceControlOperationOnItems(int code, const QList<ProjectElementItem *> &items);
    // False when nothing applied, the user cancelled, or the user chose Cancel after a failure.
    bool runSourceControlBatch(int code, const QList<ProjectElementItem *> &items, EnvironmentPropertyValue *immediate);
    // The row and every row below it with a file of its own, by remote name.
    // The rows from first on, their following siblings and everything below them.
    static void collectSourceControlItems(Q3ListViewItem *first, QMap<QString, ProjectElementItem *> &byRemoteName);
    // The row itself and everything below it, without its siblings.
    static void collectSourceControlItemsAt(ProjectElementItem *row, QMap<QString, ProjectElementItem *> &byRemoteName);
    // The source-control commands enabled and labelled for the row (the current one).
    void updateSourceControlActions(ProjectItem *item);
    // Whether the operation of the code (the Recursive and Immediate bits aside) applies to the
    // row's file while connected.
    bool operationEnabled(int code, ProjectItem *item) const;
    // For each operation code, 0 to 56, how many of the rows it applies to.
    std::array<int, 57> countOperations(const QList<ProjectElementItem *> &items) const;

    // The active project.
    void makeActiveItem(ProjectItem *item);
    void makeElementActive(ProjectElement *element);
    // A name that names no project with a row, or none, makes the first project active; the
    // configuration becomes the explorer's in any case.
    void setActiveProjectByName(const QString &name, const QString &configuration);
    QString configuration() const { return propertyConfiguration; }
    // The user picked another build configuration: stored and, when it changed, the rows that
    // depend on it are refreshed.
    void activeConfigurationChanged(const QString &name);

    // Editors and files.
    void editorFocused(const Path &path);
    ProjectElementItem *itemForSavedFile(const Path &path);
    ProjectElement *fileElementForPath(const Path &path);
    void addRecentItem(ProjectItem *item);
    const QList<ProjectElementItem *> &recentItems() const { return recent; }

    // Builds. Before a build or a configuration change every row keeps its figures as the previous
    // ones, which the next figures are compared with.
    void invalidateItemCaches();
    void removeOutputFiles(ProjectElement *element, bool recursive);
    static void removeOutputFilesItem(ProjectElementItem *item);
    static void removeDependencyItems(ProjectElementItem *item);
    // Deletes the row's property, properties-group and configuration rows.
    static void removePropertyItems(ProjectElementItem *item);
    void clearBuildOutputs(ProjectElement *element);
    void clearBuildOutputsTree(ProjectElement *element, bool recursive);

    // Pending refresh work of the rows.
    void updateItemFlags(ProjectElementItem *item, unsigned bits);
    void enqueueItem(ProjectElementItem *item);
    void prioritiseItem(ProjectElementItem *item);
    void forgetItem(ProjectElementItem *item);
    // A row that goes leaves the queues, the recent rows and the active project.
    void itemDestroyed(ProjectElementItem *item);
    void clearItemFlags(ProjectElementItem *item, unsigned bits);
    void forgetItemTree(ProjectElementItem *item);
    void markElement(ProjectElement *element);
    void markElementTree(ProjectElement *element, bool recursive);
    void updateItem(ProjectElementItem *item, unsigned mask);
    const QList<ProjectElementItem *> &structureQueue() const { return structureItems; }
    const QList<ProjectElementItem *> &statusQueue() const { return statusItems; }

    // Item commands. Opens a file or output-file row the way its project says.
    void openItem(ProjectItem *item);
    // The rows from item on and, depth first, everything below each.
    void openAllBelow(ProjectItem *item);
    // Return on the current row: Shift alone opens a file in the external editor, a project becomes
    // active (unless the target is busy or a debug session runs), anything else is opened.
    void activateItem(Qt::KeyboardModifiers modifiers);
    // A project row becomes the active project unless the target is busy or a debug session runs.
    void makeActiveUnlessDebugging(ProjectElementItem *row);
    // Shift alone asks for it: a file row opens in the external editor when one is configured, a
    // project row becomes the active project, anything else is opened. Other modifiers do nothing.
    void openAlternative(Qt::KeyboardModifiers modifiers);
    // A program is being debugged or the target is busy: projects stay as they are.
    bool debugging() const;
    static bool hasChildElementNamed(ProjectElement *element, const QString &name);
    // Stores the value on the project that encloses the element.
    void setProjectProperty(ProjectElement *element, PropertyClass *property, const QString &configuration,
                            const QString &value);
    // A folder under the row, filled from the source directory when one is given; a name in use is refused.
    void newFolder(ProjectElementItem *parent, const QString &name, const QString &sourceDirectory,
                   const QString &filter, bool recurse, const QString &exclude);
    // Deletes the element's build outputs and then its project's, or only the project's.
    void cleanElementOutputs(ProjectElement *element, bool projectOnly);
    // Every project row whose project holds the file is marked for a new source-control status.
    Q_INVOKABLE void markProjectsForFile(const Path &path);

    // Importing files into the project. Whether the file, resolved for the configuration, lies in its
    // project's directory or below it.
    static bool isLocalFile(ProjectElement *file, const QString &configuration);
    // A value naming a file of the installation, which an import copies into the project.
    static bool namesInstalledFile(const QString &value);
    // Copies the element's file into its project directory and
    // points the element at the copy.
    void copyElementFileLocally(ProjectElement *element);
    // Walks the element's children, copying what lies outside the project into it.
    void importElementFiles(ProjectElement *element, bool copyNonLocalFiles, bool copyUserIncludes,
                            bool createRelativeDirectories, const QString &excludePatterns);
    // The dynamic folder becomes an ordinary one whose outside files are copied into the project.
    void importDynamicFolderElement(ProjectElement *folder);

    // Context menu. The first project row from item up, or the topmost row reached.
    static ProjectItem *projectItemOf(ProjectItem *item);
    // Hook for subclasses to add rows; the explorer's own adds none.
    virtual QMenu *extendContextMenu(QMenu *menu, ProjectItem *item, const QString &configuration);
    // The source-control commands for the row, in a "Source Control" submenu or straight in the menu.
    void addSourceControlMenu(ProjectElementItem *row, QMenu *menu, bool submenu);
    // The favourite properties of the element, per configuration the active one inherits; the
    // number of entries and submenus added.
    unsigned addFavoritePropertyMenus(QMenu *menu, ProjectElement *element);
    // A project, or a solution with such a project as a direct child, that has batch configurations
    // for the active configuration.
    bool hasBatchConfigurations(ProjectItem *item) const;
    void addBatchMenu(QMenu *menu, ProjectItem *item);

    // Editing the tree. The row leaves the tree, its element leaves the model, both kept for undo.
    void removeItem(ProjectItem *item);
    // A deep copy of the element, its attributes and child elements, belonging to no row.
    static ProjectElement *cloneElement(StandardProjectSystem *system, ProjectElement *element);
    static void removeChildElement(ProjectElement *parent, ProjectElement *child);
    // Projects among the element and its following siblings, counted through other elements.
    static int countProjects(ProjectElement *first);
    static bool isSameOrDescendant(Q3ListViewItem *root, Q3ListViewItem *item);
    void removeRecentItems(ProjectItem *item);
    // The property row's own value goes from its element's configuration.
    void deletePropertyItem(ProjectElementItem *item);
    bool canCut() const { return canCopy(); }
    bool canCopy() const;
    bool canPaste() const;
    bool canRename() const;
    bool canDelete() const;
    bool canUndo() const { return !undoList.isEmpty(); }
    bool canRedo() const { return !redoList.isEmpty(); }
    const QList<ExplorerEditRecord> &undoRecords() const { return undoList; }
    // Rows out of the tree that undo or redo may put back.
    const QList<ProjectElementItem *> &removedRows() const { return removedItems; }
    // The editor's file added to the named project, asked about when the project holds it already.
    void addEditorFileToProject(const Path &file, const QString &project);
    // Makes the element's row current, scrolled into view when the explorer follows the editor.
    ProjectElementItem *selectElement(ProjectElement *element);

    // Dynamic folders: stores the settings and makes the folder's elements and rows again.
    void applyDynamicFolder(ProjectItem *item, const QString &path, const QString &filter, bool recurse,
                            const QString &exclude);
    // An absolute directory is stored by a listed macro or relative to the project first.
    void applyDynamicFolderProperties(ProjectItem *item, const QString &path, const QString &filter,
                                      bool recurse, const QString &exclude);

    // Drag and drop: the list's selected row moves onto the row (into a file row's folder), or the
    // dropped files and folders join it. A move that cannot be made is refused with a message.
    void itemDropped(ProjectElementItem *target, QDropEvent *event);

    // Solution files.
    bool saveSolution();
    bool checkExternalChanges();
    // A packaged solution unpacked into a folder the user chooses, asking before a member replaces
    // a newer file there; the solution file to open, empty when the user gave up.
    QString unpackSolution(const QString &archive);

    // The solution's CMake file: the text around its managed region and the region's argument
    // lists, read when a solution that names one is loaded.
    void loadCMakeLists();
    // The file from the kept text and the lists, through a temporary file; refused (with a
    // message) when the last load found no region between the markers.
    void writeCMakeLists(const Path &path);
    // Whether the file row's path is one of the sources of its project's CMake file.
    bool isListedInCMakeLists(ProjectItem *item) const;
    QString cmakeStartSection;
    QString cmakeEndSection;
    QString cmakePrefix;
    QString cmakeSuffix;
    // The file was not UTF-8 and was read as Latin-1: it is written back so, byte for byte.
    bool cmakeListsLatin1 = false;
    QStringList cmakeSources;
    QStringList cmakeDefinitions;
    QStringList cmakeIncludeDirectories;
    QStringList cmakeOptions;
    QStringList cmakeOther;

    // The solution's device tree: the compiled tree the overlay editor shows, the overlay it writes.
    QString dtsCompiledFileName;
    QString dtsOverlayFileName;
    QString dtsFolder;

public slots:
    void collapseToSolutions() { collapseToLevel(0); }
    void collapseToProjects() { collapseToLevel(1); }
    void collapseToFolders() { collapseToLevel(2); }
    void collapseToFiles() { collapseToLevel(3); }
    void setActiveProject();
    void refresh() { refresh(false); }
    void refresh(bool force);
    void refreshNext();
    virtual void currentChanged(Q3ListViewItem *item);
    void setPerspective(const QString &name);
    // Columns, header and rows follow the explorer's environment settings.
    void settingChanged(const QString &key);
    void disconnectSourceControl();
    void vcsCompare();
    // The current file merged with its repository copy by "Environment/Source Code Control/MergeCommand".
    void vcsMerge();
    void vcsShowSourceControlExplorer();
    void vcsSwitchBranch();
    // The login dialog, until the current provider accepts what was typed or the user cancels.
    void configureSourceControl();
    void runSourceControlOperation(int code);
    // Every row's state is asked for afresh, a slice at a time, in a group of the source-control log.
    void refreshSourceControlStatus();
    void projectPropertiesChanged(ProjectElement *element);
    void focusProperties();
    void fileSaved(const Path &path);
    void configurationsChanged(ProjectElement *element);
    void projectChanged(ProjectElement *element);
    // The element's paths are computed afresh: the rows directly below it show them again. Each
    // folder is told after those inside it.
    void elementPathsChanged(ProjectElement *element);
    void propertyChanged(ProjectElement *element, const QString &configuration, const PropertyClass *property);
    virtual void contextMenuRequested(Q3ListViewItem *item, const QPoint &pos, int column);
    void open();
    void openAll();
    void edit();
    void run();
    void runScript() { run(); }
    void view();
    void quickView();
    void openInExplorer();
    void copyFullPath();
    void returnPressed(Q3ListViewItem *item);
    // A double-click opens a file or output row, makes a project active, edits a configuration's
    // properties; with Shift alone, the alternative open.
    void doubleClicked(Q3ListViewItem *item);
    void useForMemoryMap();
    void useForSectionPlacement();
    void useForLinkerScript();
    void useForRegisterDefinitions();
    void useForThreadsScript();
    void useForTargetScript();
    void copyFileLocally();
    // The file that the current property row names, copied into its element's project.
    void importFileFromProperty();
    // Asks first, then imports the non-local files and target include folders of the current row.
    void importPackageFiles();
    // The current dynamic folder turned into an ordinary folder of the files it shows.
    void importDynamicFolder();
    // The current row's solution written under a name the user picks, which then becomes the open solution.
    void saveProjectFileAs();
    // The current row's solution and its files packed into a package archive the user names.
    void packageSolution();
    // The current row's solution, saved first, in a text editor.
    void editProjectFileAsText();
    // The current element's "build_exclude_from_build" in the active configuration, its outputs cleaned.
    void excludeFromBuild(bool on);
    // The next or previous property row in tree order, open or not; the status bar says when there is none.
    void nextProperty();
    void previousProperty();
    // Asks for a new folder under the current row, a dynamic one when a source folder is given.
    void newFolderClicked();
    // The filter bar: typing restarts the filter timer; the toggles start and end filtering.
    void filterTextChanged(const QString &text);
    void filteringChanged();
    void nameFilterToggled(bool on);
    void sourceControlFilterToggled(bool on);
    void startNameFiltering();
    void cancelNameFiltering();
    // Shows only the rows that match the filter text and, with the pending-changes filter on,
    // carry changes, with the rows above them.
    void processFiltering();
    // The edit history and the explorer's own clipboard of elements.
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void del();
    void remove() { del(); }
    void rename();
    void itemRenamed(Q3ListViewItem *item, int column);
    // "Clear" drops the element's own flag so that an inherited one shows again.
    void setFlag(const QString &value);
    void toggleFavorite();
    void repaintAll();
    // The current property row's value in its editor; the file it names in an editor.
    void editProperty();
    void openFileFromProperty();
    // Links another solution file into the open solution.
    void importSolution();
    void editDTSFile();
    void editCMakeLists();
    void addNewFileToCMakeLists();
    void addExistingFileToCMakeLists();
    void removeFileFromCMakeLists();
    void editCMakeListsOptions();
    // "RunCMakeDialog", activated when the CMake file or the overlay was rewritten: a solution made
    // by its load command (from the CMake files) is loaded again, which runs that command again.
    void runCMake();
    void removeDynamicFolder();
    void reloadDynamicFolder();
    void dynamicFolderProperties();
    // The current file joins the exclude list of the outermost dynamic folder that shows it.
    void excludeFileFromDynamicFolder();

signals:
    void message(const QString &text);
    void warning(const QString &text);
    void progress(int done, int total = -1, const char *title = nullptr, const char *detail = nullptr);

public:
    // Shows every node of the kind (0 solution, 1 project, 2 folder, 3 file) and nothing below them.
    void collapseToLevel(int kind);
    // Adds the file under the folder (or project) row, makes the new row current and records it for
    // undo. A file the project already holds is skipped when silent, else added again only when the
    // user asks for a duplicate. An absolute path is stored through the first macro of "Filename
    // Replace Macros" that leads to it, else relative to the project where it can be.
    static ProjectItem *addFilesToFolder(ProjectItem *folder, const QString &fileName, bool silent);
    // "$(Macro)/relative" for the first macro of "Filename Replace Macros" whose value holds the path;
    // empty when none does.
    static QString macroRelativePath(ProjectElement *element, const QString &path);
    // Copies the file that the property names into the element's project folder and points the
    // property at the copy ("$(ProjectDir)/" + its name). Keeping an existing copy asks whether to
    // point the property at it.
    static void importFileFromProperty(QWidget *parent, ProjectElement *element, PropertyClass *property,
                                       const QString &configuration);

private:
    StandardProjectSystem *projectSystem() const;
    void createActions();
    // The explorer's commands other than the context menu's own entries.
    void fillContextMenu(CorvelPopupMenu *menu, ProjectElementItem *row);
    void addPropertiesBlock(QMenu *menu, ProjectElementItem *row, bool atTop);
    void createFilterBar();
    // The row and every row above it go into the map; those above are opened.
    static void markMatched(Q3ListViewItem *item, QMap<Q3ListViewItem *, bool> &matched);
    // Makes the row current and selected and scrolls to it.
    void selectRow(Q3ListViewItem *item);
    // The element's own values of one configuration whose classes are favourites, each an entry
    // that edits it.
    unsigned addFavoritePropertyMenuItems(QMenu *menu, ProjectElement *element,
                                          const QString &configuration);
    // The current project row's element and the file name it was written with, for the "use for" commands.
    void useSelectedFileFor(const char *property, const char *switchName, const char *switchValue);
    void importConfigurationFiles(ProjectElement *element, ProjectElement *configuration, bool copyUserIncludes);
    void setUpColumns();
    // The project row that "cmakelists_project" names gets the CMake file as its path.
    ProjectElementItem *attachCMakeListsPath();
    // The CMake file of the row's project, and its directory as written; false without one.
    bool cmakeListsOf(ProjectItem *item, QString &path, QString &directory) const;
    // Reads the file again (an open editor's changes saved first), so a command works on what is
    // on disk; false when it now has no region to change.
    bool refreshCMakeLists(const QString &path);
    void appendCMakeSource(const QString &path, const QString &file);
    // The solution's device-tree and CMake attributes, and the CMake file, when a solution is shown.
    void readSolutionAttributes(bool newSolution);
    // Every row of the solution waits for its generated rows again.
    void markSolutionTree();
    void clearRows();
    // The list's rows go, their elements forgetting them first; the history's records and the
    // detached rows it keeps stay.
    void clearListRows();
    void rebuildOutputItems(ProjectElementItem *item);
    // The "Output Files" row of a row with a readable build output, while output files are shown.
    void rebuildOutputFilesItem(ProjectElementItem *item, bool showOutputs);
    // The row's property rows again from its element's values, per configuration.
    void rebuildPropertyItems(ProjectElementItem *item);
    // One row per value the configuration holds for the element, under the parent; false for none.
    // Each row names the owner given (none for rows that only show the values).
    bool addPropertyItems(ProjectElementItem *parent, ProjectElement *element, ProjectElement *configuration,
                          ProjectElement *owner);
    // From the item and its siblings on, file rows take their texts again and dynamic folders that
    // name macros are read again, and the rows below them looked at likewise. When the paths
    // changed, only these rows are looked at (each folder is told of on its own), and folders
    // relative to the project directory are read again too.
    void refreshDynamicFolders(Q3ListViewItem *item, bool pathsChanged = false);
    void enableCommands(ProjectElementItem *item);
    // Undo and redo: the record's change made or taken back.
    void takeOutRow(ExplorerEditRecord &record);
    void putBackRow(ExplorerEditRecord &record);
    void swapName(ExplorerEditRecord &record);
    void replay(QList<ExplorerEditRecord> &from, QList<ExplorerEditRecord> &to, bool undoing);
    // The history refers to rows; it goes with them. With the model still open its detached
    // elements are released from it as they go.
    void clearHistory();
    // The property row's value as a value of the properties list, or null; the caller owns it.
    PropertyValue *propertyValueOf(ProjectElementItem *item) const;
    void searchFiles(ProjectElement *element, const QString &text, HistoryManager *results);
    void saveItem(QDomDocument &document, QDomElement &node, ProjectElementItem *item, const QString &prefix);
    template <typename Visit> void forEachItem(Visit visit) const;

    ProjectListView *list;
    CorvelPopupMenu *buildMenu;
    DropdownAction *buildAction;
    CorvelAction *excludeFromBuildAction = nullptr;
    CorvelAction *nameFilterAction = nullptr;
    CorvelAction *sourceControlFilterAction = nullptr;
    QWidget *filterBar = nullptr;
    SearchBox *searchBox = nullptr;
    QTimer *filterTimer = nullptr;
    ProjectElementItem *activeItem = nullptr;
    // The configuration the window reads property values for, and apart from it the build
    // configuration last picked, which only decides whether a pick changes anything.
    QString propertyConfiguration = QStringLiteral("Common");
    QString buildConfigurationName;
    QList<ProjectElementItem *> structureItems;
    QList<ProjectElementItem *> statusItems;
    QList<ProjectElementItem *> recent;
    QList<ExplorerEditRecord> undoList;
    QList<ExplorerEditRecord> redoList;
    QList<ProjectElementItem *> removedItems;
    std::unique_ptr<ProjectElement> clipboardElement;
    // The absolute paths of the clipboard element's files, as they were when it was copied.
    QStringList clipboardPaths;
    QTimer *refreshTimer;
    ExplorerColumnFit *columnFit = nullptr;
    // The solution the rows were made for, when it was loaded, and the CMake inputs whose change
    // on disk the user chose to ignore until the next load.
    const ProjectElement *shownSolution = nullptr;
    QDateTime solutionLoadTime;
    QStringList declinedInputs;
    // The open solution's login: its credentials once the provider filled them.
    bool sourceControlConnected = false;
    bool credentialsKnown = false;
    SourceControlCredentials login;
    // The rows that show each remote name, so that one answer reaches all of them.
    QMap<QString, QList<ProjectElementItem *>> remoteNameIndex;
    // Opens the log group that the status queries of queued rows report to until the queue is done.
    void beginStatusRefresh();
    // Logs the provider out and forgets the login; false when no provider was connected.
    bool logoutSourceControl();
    // The status filter is offered only while a provider is connected.
    void updateSourceControlFilterAction();
    int updatedFiles = 0;
    int appliedRows = 0;
    bool refreshingSourceControl = false;
    QDateTime refreshStart;
};

// The explorer of the IDE; null until the main window has made one.
extern QPointer<ProjectWindow> projectWindow;
