#include "ARMHalvaneWindow.h"
#include "OwnedElfObjectFile.h"

#include <base/core/HException.h>
#include <gui/dialogs/CorvelMessageBox.h>

#include <build/diagnostics/StandardDiagnosticParser.h>
#include <toolchain/arm/ARMProjectSystem.h>

ARMHalvaneWindow::ARMHalvaneWindow(SystemMacros *macros, const QString &projectTemplateFiles, bool cortexM)
    : CorvelWindow(macros, projectTemplateFiles), cortexMOnly(cortexM)
{
}

DiagnosticParser *ARMHalvaneWindow::createDiagnosticParser()
{
    return new StandardDiagnosticParser;
}

void ARMHalvaneWindow::deleteDiagnosticParser(DiagnosticParser *parser)
{
    delete parser;
}

bool ARMHalvaneWindow::createProjectSystem(int target)
{
    if (target != 0 && target != 8)
        return false;
    deleteProjectSystem();
    currentProjectSystem = new ARMProjectSystem(*systemMacros(), projectTemplates(), QStringList(), true, cortexMOnly,
                                                this, QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"),
                                                QStringLiteral("$(CorvelDir)"));
    return true;
}

void ARMHalvaneWindow::deleteProjectSystem()
{
    delete currentProjectSystem;
    currentProjectSystem = nullptr;
}

ObjectFileInterface *ARMHalvaneWindow::createObjectFileInterface(const Path &executable, bool loadSections)
{
    if (executable.isEmpty())
        return nullptr;
    auto program = std::make_unique<ElfDwarfFile>(executable);
    try {
        program->open(false, 0, true, true, loadSections, 0);
    } catch (const HException &) {
        return nullptr;
    }
    return new OwnedElfObjectFile(std::move(program));
}

bool ARMHalvaneWindow::confirmStopDebugging()
{
    if (mode != 2 && mode != 3)
        return true;
    if (CorvelMessageBox::ask(CorvelMessageBox::Question, QString(), QStringLiteral("Stop debugging?"),
                              QString(), CorvelDialog::Yes | CorvelDialog::DefaultButton,
                              CorvelDialog::No | CorvelDialog::EscapeButton) != CorvelDialog::Yes)
        return false;
    debugStopClicked();
    return true;
}
