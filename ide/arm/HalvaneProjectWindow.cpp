#include "HalvaneProjectWindow.h"

#include <projectexplorer/ProjectElementItem.h>
#include <targets/ProgramAction.h>

#include <base/core/HException.h>
#include <base/core/Path.h>
#include <base/memmap/MemoryMap.h>
#include <gui/actions/CorvelAction.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <mainwindow/HalvaneWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <target/core/TargetInterface.h>
#include <target/memory/TargetMemoryInterface.h>

#include <QFileInfo>
#include <QInputDialog>

namespace {

// The steps of a loader entry, above the loader's index in the low byte.
struct LoaderStep
{
    const char *word;
    int bits;
    bool (TargetMemoryInterface::*able)();
};

const LoaderStep kLoaderSteps[] = {
    {"Program ", 0x700, nullptr},
    {"Erase ", 0x100, &TargetMemoryInterface::canErase},
    {"Verify ", 0x200, &TargetMemoryInterface::canVerify},
    {"Lock ", 0x800, &TargetMemoryInterface::canLock},
    {"Unlock ", 0x1000, &TargetMemoryInterface::canUnlock},
};

const int kLoaderConfigurationKind = 8;
const Qt::WindowFlags kDialogFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

// Why the document could not read or write the file, naming the file and a parse error's line.
QString layoutFileFailure(const MemoryMap &document, const QString &file)
{
    const QString reason = QString::fromLocal8Bit(document.errorText);
    if (reason.isEmpty())
        return file + QStringLiteral(": not a memory map file");
    if (reason.contains(file))
        return reason;
    return document.errorLine > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(document.errorLine).arg(reason)
                                  : file + QStringLiteral(": ") + reason;
}

} // namespace

HalvaneProjectWindow::HalvaneProjectWindow(const QString &caption, const QIcon &icon, const char *objectName,
                                           QWidget *parent, const char *dockIdentifier, Qt::WindowFlags options)
    : ProjectWindow(caption, icon, objectName, parent, dockIdentifier, options)
{
    auto action = [this](const char *name, const char *slot) {
        auto *made = new CorvelAction(this, name);
        connect(made, SIGNAL(activated()), this, slot);
        return made;
    };
    editMemoryMapAction = action("EditMemoryMap", SLOT(editMemoryMap()));
    importMemoryMapAction = action("ImportMemoryMap", SLOT(importMemoryMap()));
    editSectionPlacementAction = action("EditSectionPlacement", SLOT(viewSectionPlacement()));
    importSectionPlacementAction = action("ImportSectionPlacement", SLOT(importSectionPlacement()));
    editLinkerScriptAction = action("EditLinkerScript", SLOT(viewSectionPlacement()));
    importLinkerScriptAction = action("ImportLinkerScript", SLOT(importLinkerScriptFile()));
    openLinkerMapFileAction = action("OpenLinkerMapFile", SLOT(openLinkerMapFile()));
    openLinkerLogFileAction = action("OpenLinkerLogFile", SLOT(openLinkerLogFile()));
}

QMenu *HalvaneProjectWindow::extendContextMenu(QMenu *menu, ProjectItem *item, const QString &configuration)
{
    addProjectMenuItems(menu, item, configuration);
    return menu;
}

void HalvaneProjectWindow::addProjectMenuItems(QMenu *menu, ProjectItem *item, const QString &configuration)
{
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    ProjectElement *project = row ? row->element() : nullptr;
    if (!project || !StandardProjectSystem::isProject(project))
        return;
    StandardProjectSystem *system = project->projectSystem;
    const QString type = system->namedPropertyValue(project, "project_type", configuration);
    const bool executable = type == QLatin1String("Executable");
    if (executable || type == QLatin1String("Externally Built Executable")) {
        if (!addTargetItems(menu, project, configuration)) {
            addWidgetMenuItem(menu, QStringLiteral("Loader Configuration"));
            menu->addAction(QStringLiteral("New Loader Configuration"), this, SLOT(newLoaderConfiguration()));
            menu->addAction(QStringLiteral("Delete Loader Configuration"), this, SLOT(deleteLoaderConfiguration()));
        }
        if (executable)
            addMemoryLayoutItems(menu, project, configuration);
    }
    menuItem = item;
    menuConfiguration = configuration;
    connect(menu, SIGNAL(activated(int)), this, SLOT(activated(int)), Qt::UniqueConnection);
}

bool HalvaneProjectWindow::addTargetItems(QMenu *menu, ProjectElement *project, const QString &configuration)
{
    auto *window = dynamic_cast<HalvaneWindow *>(corvelWindow);
    TargetInterface *target = window ? window->connectedTargetInterface() : nullptr;
    if (!project->projectSystem->isExecutableProject(project, configuration) || !target || !target->connected())
        return false;
    const QStringList loaders = target->applicableLoaders();
    if (loaders.isEmpty() || window->targetBusy() || window->mode != 0)
        return false;
    auto *numbered = qobject_cast<Q3PopupMenu *>(menu);
    for (int i = 0; i < loaders.size(); ++i) {
        const QString &name = loaders.at(i);
        addWidgetMenuItem(menu, name);
        target->selectLoader(name);
        // The entries are what the chosen loader's memory can do, as the programming then uses it.
        TargetMemoryInterface *memory = LoadBracket::memoryOf(target);
        for (const LoaderStep &step : kLoaderSteps) {
            if (step.able && (!memory || !(memory->*step.able)()))
                continue;
            const QString text = QLatin1String(step.word) + name;
            if (numbered) {
                numbered->insertItem(text, this, SLOT(programProject()), QKeySequence(), step.bits + i);
            } else {
                QAction *entry = menu->addAction(text, this, SLOT(programProject()));
                setIdOfAction(entry, step.bits + i);
            }
        }
    }
    target->selectLoader(QString());
    return true;
}

void HalvaneProjectWindow::addMemoryLayoutItems(QMenu *menu, ProjectElement *project, const QString &configuration)
{
    StandardProjectSystem *system = project->projectSystem;
    addWidgetMenuItem(menu, QStringLiteral("Memory Layout"));
    auto add = [menu](CorvelAction *action, bool enabled) {
        action->setEnabled(enabled);
        action->addTo(menu);
    };
    if (system->locateLinkerScript(project, configuration, placementFile, nullptr)) {
        add(editLinkerScriptAction, true);
        QString relative;
        Path::relativePathTo(system->projectDirectory(project), placementFile, relative);
        if (relative.startsWith(QLatin1String("..")))
            add(importLinkerScriptAction, true);
    } else if (system->locateSectionPlacementFile(project, configuration, placementFile, nullptr)) {
        add(editSectionPlacementAction, true);
        add(importSectionPlacementAction, true);
    }
    if (system->locateMemoryMapFile(project, configuration, memoryMapFile, nullptr)) {
        add(editMemoryMapAction, true);
        add(importMemoryMapAction, true);
    }
    if (projectMapFile(system, project, configuration, linkerMapFile))
        add(openLinkerMapFileAction, QFileInfo(linkerMapFile).isFile());
    if (system->linkerLogFileName(project, configuration, linkerLogFile))
        add(openLinkerLogFileAction, QFileInfo(linkerLogFile).isFile());
}

void HalvaneProjectWindow::contextMenuRequested(Q3ListViewItem *item, const QPoint &pos, int column)
{
    ProjectWindow::contextMenuRequested(item, pos, column);
    // The commands resolve their files again once the menu is gone.
    placementFile.clear();
    memoryMapFile.clear();
    linkerMapFile.clear();
    linkerLogFile.clear();
}

ProjectElement *HalvaneProjectWindow::menuElement() const
{
    auto *row = dynamic_cast<ProjectElementItem *>(menuItem);
    return row ? row->element() : nullptr;
}

StandardProjectSystem *HalvaneProjectWindow::menuSystem() const
{
    ProjectElement *element = menuElement();
    return element ? element->projectSystem : nullptr;
}

void HalvaneProjectWindow::editMemoryMap()
{
    if (corvelWindow && !memoryMapFile.isEmpty())
        corvelWindow->openTextFile(Path(memoryMapFile));
}

void HalvaneProjectWindow::importMemoryMap()
{
    importLayoutFile(memoryMapFile);
}

void HalvaneProjectWindow::importSectionPlacement()
{
    importLayoutFile(placementFile);
}

void HalvaneProjectWindow::importLayoutFile(const QString &source)
{
    ProjectElement *element = menuElement();
    ProjectElement *project = element ? StandardProjectSystem::projectOf(element) : nullptr;
    if (!project || source.isEmpty())
        return;
    StandardProjectSystem *system = project->projectSystem;
    const QString destination = system->projectDirectory(project) + QLatin1Char('/') + QFileInfo(source).fileName();
    if (QFileInfo::exists(destination) &&
        CorvelMessageBox::ask(2, QString(), QStringLiteral("File already exists"),
                              destination +
                                  QStringLiteral("\n\nThe file already exists.  Do you want to overwrite this file?"),
                              3, 0x304) == 4)
        return;
    MemoryMap document(corvelWindow ? corvelWindow->systemMacros() : nullptr);
    const bool read = document.loadFile(source, QString(), false);
    if (!read || !document.saveFile(destination)) {
        // The project stays as it was.
        if (corvelWindow)
            corvelWindow->displayError(layoutFileFailure(document, read ? destination : source));
        return;
    }
    ProjectElement *folder = system->findFolder(project, QStringLiteral("System Files"));
    if (!folder) {
        folder = system->addFolder(project, QStringLiteral("System Files"), QString());
        refreshAll();
    }
    if (ProjectItem *row = itemForElement(folder))
        addFilesToFolder(row, destination, false);
}

void HalvaneProjectWindow::viewSectionPlacement()
{
    if (!corvelWindow)
        return;
    QString path = placementFile;
    if (path.isEmpty()) {
        ProjectElement *project = menuElement();
        if (!project || !project->projectSystem->locateLinkerScript(project, corvelWindow->buildConfiguration(),
                                                                    path, nullptr))
            return;
    }
    corvelWindow->openFile(Path(path));
}

void HalvaneProjectWindow::importLinkerScriptFile()
{
    StandardProjectSystem *system = menuSystem();
    PropertyClass *property = system ? system->findPropertyClass("link_linker_script_file") : nullptr;
    if (property)
        importFileFromProperty(this, menuElement(), property, menuConfiguration);
}

void HalvaneProjectWindow::openLinkerMapFile()
{
    if (!corvelWindow)
        return;
    QString path = linkerMapFile;
    if (path.isEmpty()) {
        ProjectElement *project = menuElement();
        if (!project || !projectMapFile(project->projectSystem, project, corvelWindow->buildConfiguration(), path))
            return;
    }
    if (path.isEmpty())
        return;
    const bool html = QFileInfo(path).suffix() == QLatin1String("htm");
    corvelWindow->openFile(Path(path), html ? QStringLiteral("Web Browser") : QString());
}

void HalvaneProjectWindow::openLinkerLogFile()
{
    if (!corvelWindow)
        return;
    QString path = linkerLogFile;
    if (path.isEmpty()) {
        ProjectElement *project = menuElement();
        if (!project || !project->projectSystem->linkerLogFileName(project, corvelWindow->buildConfiguration(), path))
            return;
    }
    if (!path.isEmpty())
        corvelWindow->openFile(Path(path));
}

void HalvaneProjectWindow::programProject()
{
    ProjectElement *project = menuElement();
    if (!project || !corvelWindow)
        return;
    try {
        corvelWindow->prepareDebug(project, menuConfiguration, 256);
    } catch (const HException &e) {
        corvelWindow->displayError(QString::fromStdString(e.message));
    }
}

void HalvaneProjectWindow::activated(int id)
{
    chosenId = id;
}

void HalvaneProjectWindow::newLoaderConfiguration()
{
    ProjectElement *project = menuElement();
    if (!project)
        return;
    bool confirmed = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Loader Configuration"),
                              QStringLiteral("Enter New Loader Configuration Name:"), QLineEdit::Normal, QString(),
                              &confirmed, kDialogFlags);
    if (confirmed)
        project->projectSystem->createElement(project, name, kLoaderConfigurationKind);
}

void HalvaneProjectWindow::deleteLoaderConfiguration()
{
    ProjectElement *project = menuElement();
    if (!project)
        return;
    StandardProjectSystem *system = project->projectSystem;
    const QStringList names = system->configurationNames(project, StandardProjectSystem::LoaderConfigurations);
    if (names.isEmpty()) {
        CorvelMessageBox::ask(1, QString(), QStringLiteral("Loader Configuration"),
                              QStringLiteral("No Loader Configurations Found."), 1);
        return;
    }
    bool confirmed = false;
    const QString name = QInputDialog::getItem(this, QStringLiteral("Loader Configuration"),
                                               QStringLiteral("Loader Configuration Name:"), names, 0, false,
                                               &confirmed, kDialogFlags);
    if (confirmed)
        system->visitElementsNamed(project, name);
}
