#pragma once
// The project explorer of the ARM IDE: a project's context menu also offers programming its output
// through each loader of the connected target, its loader configurations and its memory layout files
// (memory map, section placement or linker script, the linker's map and log).
#include <projectexplorer/ProjectWindow.h>

class CorvelAction;
class Q3ListViewItem;
class TargetInterface;

class HalvaneProjectWindow : public ProjectWindow
{
    Q_OBJECT

public:
    HalvaneProjectWindow(const QString &caption, const QIcon &icon, const char *objectName, QWidget *parent,
                         const char *dockIdentifier, Qt::WindowFlags options);

    // Fills the project's part of the context menu; nothing for an item that is not a project.
    void addProjectMenuItems(QMenu *menu, ProjectItem *item, const QString &configuration);
    QMenu *extendContextMenu(QMenu *menu, ProjectItem *item, const QString &configuration) override;
    // The identifier of the menu entry last chosen: the loader's index and the steps to run.
    int activatedId() const { return chosenId; }

public slots:
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &pos, int column) override;
    void editMemoryMap();
    void importMemoryMap();
    void viewSectionPlacement();
    void importSectionPlacement();
    void importLinkerScriptFile();
    void openLinkerMapFile();
    void openLinkerLogFile();
    void programProject();
    void activated(int id);
    void newLoaderConfiguration();
    void deleteLoaderConfiguration();

private:
    // The program, erase, verify, lock and unlock entries of every loader; false when the target part
    // does not apply.
    bool addTargetItems(QMenu *menu, ProjectElement *project, const QString &configuration);
    void addMemoryLayoutItems(QMenu *menu, ProjectElement *project, const QString &configuration);
    // The element of the menu's item, and its project system; null without them.
    ProjectElement *menuElement() const;
    StandardProjectSystem *menuSystem() const;
    // Copies a memory-map document into the project's "System Files" folder.
    void importLayoutFile(const QString &source);

    CorvelAction *editMemoryMapAction;
    CorvelAction *importMemoryMapAction;
    CorvelAction *editSectionPlacementAction;
    CorvelAction *importSectionPlacementAction;
    CorvelAction *editLinkerScriptAction;
    CorvelAction *importLinkerScriptAction;
    CorvelAction *openLinkerMapFileAction;
    CorvelAction *openLinkerLogFileAction;
    QString memoryMapFile;
    QString placementFile;
    QString linkerMapFile;
    QString linkerLogFile;
    QString menuConfiguration;
    int chosenId = 0;
    ProjectItem *menuItem = nullptr;
};
