#include "GCCHostCorvelWindow.h"

#include <hostdebug/GCCHostCorvelWindowDebugger.h>

#include <base/core/FileNameClasses.h>
#include <base/core/HException.h>
#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <debugger/ide/ElfDwarfFileType.h>
#include <editor/disassembly/ObjdumpDisassemblyCodeEdit.h>
#include <project/StandardProjectSystem.h>
#include <settings/PropertyClass.h>
#include <toolchain/gcc/GCCHostProjectSystem.h>
#include <toolchain/gcc/diagnostics/GCCDiagnosticParser.h>
#include <toolchain/gcc/host/GCCHostObjectFileInterface.h>

#include <QProcess>

GCCHostCorvelWindow::GCCHostCorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles)
    : HostCorvelWindow(macros, projectTemplateFiles), windowDebugger(std::make_unique<GCCHostCorvelWindowDebugger>(this))
{
    hostDebugger = windowDebugger.get();
    registerFileType(QStringLiteral("o"), new ElfDwarfFileType(QStringLiteral("Object File"), true, 2, 2, 1, this,
                                                                nullptr, 0, QString()));
    registerFileType(QStringLiteral("a"),
                     new FileType(QStringLiteral("Library File"), true, 0, 0, 0, this, nullptr, 0, QString()));
    registerFileType(QString(), new ElfDwarfFileType(QStringLiteral("Executable File"), true, 2, 2, 1, this, nullptr,
                                                     0, QString()));
    // A host program's addresses are 64 bits wide.
    setAddressDigits(16);
}

GCCHostCorvelWindow::~GCCHostCorvelWindow()
{
    // The session ends before the window's parts that its end reaches go.
    debugStopClicked();
}

DiagnosticParser *GCCHostCorvelWindow::createDiagnosticParser()
{
    return new GCCDiagnosticParser;
}

StandardProjectSystem *GCCHostCorvelWindow::newProjectSystem(int target)
{
    return target < 0 ? nullptr
                      : GCCHostProjectSystem::createForTarget(unsigned(target), systemMacros(), projectTemplates(), this)
                            .release();
}

bool GCCHostCorvelWindow::createProjectSystem(int target)
{
    std::unique_ptr<StandardProjectSystem> system(newProjectSystem(target));
    if (!system)
        return false;
    deleteProjectSystem();
    currentProjectSystem = system.release();
    return true;
}

void GCCHostCorvelWindow::executeProject(ProjectElement *project, const QString &configuration)
{
    const QString commandLine = windowDebugger->terminalCommandLine().trimmed();
    QStringList words = currentProjectSystem && project
                            ? splitCommandLine(currentProjectSystem->expandMacros(project, commandLine, configuration))
                            : QStringList();
    if (projectProperty(project, configuration, "debug_run_in_terminal", false) != QLatin1String("Yes") ||
        words.isEmpty()) {
        HostCorvelWindow::executeProject(project, configuration);
        return;
    }
    const QString terminal = words.takeFirst();
    words << executablePath(project, configuration).toString() << programArguments(project, configuration);
    if (!QProcess::startDetached(terminal, words, projectProperty(project, configuration, "debug_working_directory", true)))
        throw HException(terminalFailureText(terminal).toStdString());
}

void GCCHostCorvelWindow::beginDebugSession(ProjectElement *project, const QString &configuration, bool attach)
{
    windowDebugger->beginDebugSession(currentProjectSystem, project, configuration, attach);
}

QString GCCHostCorvelWindow::gccToolPrefix()
{
    StandardProjectSystem *system = currentProjectSystem;
    ProjectElement *project = system && system->solution ? system->findProject(activeProjectName()) : nullptr;
    PropertyClass *directory = system ? system->findPropertyClass(QStringLiteral("build_toolchain_directory")) : nullptr;
    if (!project || !directory)
        return QString();
    QString prefix = system->getExpandedPropertyValue(project, directory, buildConfiguration());
    if (systemMacros())
        prefix = systemMacros()->replaceMacros(prefix);
    return prefix.isEmpty() ? prefix : prefix + QLatin1Char('/');
}

ObjectFileInterface *GCCHostCorvelWindow::createObjectFileInterface(const Path &path, bool)
{
    return new GCCHostObjectFileInterface(gccToolPrefix(), path);
}

void GCCHostCorvelWindow::deleteObjectFileInterface(ObjectFileInterface *file)
{
    delete file;
}

FileDisassemblyCodeEdit *GCCHostCorvelWindow::createDisassemblyEdit(const Path &path, XMLElement *)
{
    return new ObjdumpDisassemblyCodeEdit(this, path.toString(), gccToolPrefix() + QStringLiteral("objdump"), false,
                                          Qt::WindowFlags());
}
