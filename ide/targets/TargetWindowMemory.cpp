// The targets window's commands that open dialogs: programming, the range commands on the
// connected target's memory, and exploring a target's JTAG chain.
#include "TargetWindow.h"
#include "ExploreTargetDialog.h"
#include "ExploreTargetListViewItem.h"
#include "ProgramAction.h"
#include "ProgramTargetDialog.h"
#include "RangeDialog.h"
#include "TargetInterfaceListViewItem.h"

#include <mainwindow/HalvaneWindow.h>
#include <projectexplorer/ProjectWindow.h>

#include <base/core/HException.h>
#include <base/loadfile/LoadFileFactory.h>
#include <base/loadfile/MemorySegmentList.h>
#include <project/StandardProjectSystem.h>
#include <target/core/TargetInterface.h>
#include <target/jtag/TargetJTAGInterface.h>

#include <QComboBox>
#include <QLineEdit>

// Fills the dialog from the answers last accepted, runs it, then stores the new answers and starts
// the action. Without a connected target nothing opens.
void TargetWindow::showProgrammingDialog()
{
    TargetInterface *target = connectedTarget();
    if (!target)
        return;
    ProgramTargetDialog dialog(this, target);
    if (!programMemoryInterface.isEmpty())
        ProgramTargetDialog::restoreText(dialog.memoryRegionCombo, programMemoryInterface);
    // Called by hand because the region was set by code, not picked by the user. It runs before
    // the other fields are filled, so remembered texts go in last and are not replaced by it.
    dialog.memoryInterfaceActivated(dialog.memoryRegionCombo->currentText());
    QString fileName = programFileName;
    StandardProjectSystem *system = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    ProjectElement *project = projectWindow ? projectWindow->activeProjectElement() : nullptr;
    const QString configuration = corvelWindow ? corvelWindow->buildConfiguration() : QString();
    // The active project's output file is only a suggestion for when no name is remembered; an
    // accepted name takes precedence the next time.
    if (fileName.isEmpty() && system && project && !configuration.isEmpty())
        fileName = system->outputFilePath(project, configuration, true);
    dialog.fileNameEdit->setText(fileName);
    if (!programFileType.isEmpty())
        ProgramTargetDialog::restoreText(dialog.fileTypeCombo, programFileType);
    if (!programLoadAddress.isEmpty())
        dialog.addressEdit->setText(programLoadAddress);
    if (!programSize.isEmpty())
        dialog.sizeEdit->setText(programSize);
    if (!programAction.isEmpty())
        ProgramTargetDialog::restoreText(dialog.actionCombo, programAction);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after the dialog is accepted, so cancelling keeps the earlier answers. They are
    // stored even if no action follows.
    programMemoryInterface = dialog.memoryRegionCombo->currentText();
    programFileName = dialog.fileNameEdit->text();
    programFileType = dialog.fileTypeCombo->currentText();
    programLoadAddress = dialog.addressEdit->text();
    programSize = dialog.sizeEdit->text();
    programAction = dialog.actionCombo->currentText();
    LoadFileFactory *factory = ProgramTargetDialog::loadFileFactory();
    if (!factory)
        return;
    // The combo box shows descriptions while the action takes the type's name, so the chosen text
    // is mapped back here. A text that matches no description starts nothing.
    for (const LoadFileTypeInfo &type : factory->types)
        if (programFileType == QLatin1String(type.description)) {
            executeProgramAction(this, programMemoryInterface, programFileName, QLatin1String(type.name),
                                 programLoadAddress, programSize, programAction);
            return;
        }
}

void TargetWindow::changeRangeOn(QWidget *parent, TargetInterface *target, const char *caption,
                                 const std::function<void(TargetMemoryInterface *, uint32_t, uint32_t)> &change)
{
    // Null stands for no connected target; the range commands then return without showing a
    // dialog.
    if (!target)
        return;
    uint32_t start = 0, length = 0;
    // Asked before the reset, so a cancelled dialog leaves the target undisturbed.
    if (!RangeDialog::getRange(parent, QLatin1String(caption), start, length))
        return;
    target->resetTarget(true, true);
    target->beginLoad(nullptr);
    // Once beginLoad() has returned, endLoad() must follow on each way out. The handler catches
    // every exception type for that reason and passes the exception on unchanged.
    try {
        change(target->memoryInterface(), start, length);
    } catch (...) {
        target->endLoad();
        throw;
    }
    target->endLoad();
    // Reached only when the change went through: the target's memory may now differ from what the
    // memory windows show.
    if (corvelWindow)
        corvelWindow->emit_invalidateMemoryWindows();
}

void TargetWindow::eraseRangeOn(QWidget *parent, TargetInterface *target)
{
    changeRangeOn(parent, target, "Erase", [target](TargetMemoryInterface *memory, uint32_t start, uint32_t length) {
        // eraseRange() needs a list to work with; its content is not used afterwards.
        MemorySegmentList erased;
        target->eraseRange(memory, erased, start, length);
    });
}

void TargetWindow::lockRangeOn(QWidget *parent, TargetInterface *target)
{
    changeRangeOn(parent, target, "Lock", [target](TargetMemoryInterface *memory, uint32_t start, uint32_t length) {
        target->lockRange(memory, start, length);
    });
}

void TargetWindow::unlockRangeOn(QWidget *parent, TargetInterface *target)
{
    changeRangeOn(parent, target, "UnLock", [target](TargetMemoryInterface *memory, uint32_t start, uint32_t length) {
        target->unlockRange(memory, start, length);
    });
}

void TargetWindow::eraseRangeConnectedTargetInterface()
{
    eraseRangeOn(this, connectedTarget());
}

void TargetWindow::lockRangeConnectedTargetInterface()
{
    lockRangeOn(this, connectedTarget());
}

void TargetWindow::unlockRangeConnectedTargetInterface()
{
    unlockRangeOn(this, connectedTarget());
}

TargetJTAGInterface *TargetWindow::availableJTAG(TargetInterface *target)
{
    // The cast of a null pointer gives null, so callers may pass a null target, as
    // exploreSelectedTargetInterface() does when no row is current.
    auto *jtag = dynamic_cast<TargetJTAGInterface *>(target);
    return jtag && jtag->jtagAvailable() ? jtag : nullptr;
}

// Borrows the target, connects to show its chain, disconnects, and connects again through
// connectTarget() with the chosen device set. Cancelling or an HException gives the target back;
// after success it stays borrowed.
void TargetWindow::exploreSelectedTargetInterface()
{
    TargetInterfaceListViewItem *item = currentTargetItem();
    TargetInterface *target = item ? item->target() : nullptr;
    TargetJTAGInterface *jtag = availableJTAG(target);
    if (!jtag)
        return;
    HalvaneWindow *main = mainWindow();
    // Whatever goes wrong, the main window must not keep the borrowed target.
    const auto giveBack = [main] {
        if (main)
            main->borrowTargetInterface(nullptr);
    };
    try {
        if (main)
            main->borrowTargetInterface(target);
        // Connected without identifying the device: the chain is looked at before any core is chosen.
        target->connectTo(target->connectionName());
        bool accepted = false;
        bool chosen = false;
        JTAGChainDevice device;
        {
            // The inner block destroys the dialog, which works on the JTAG interface, before the
            // target is disconnected. The device is copied out because its row belongs to the
            // dialog.
            ExploreTargetDialog dialog(this, jtag);
            accepted = dialog.exec() == QDialog::Accepted;
            if (const ExploreTargetListViewItem *row = dialog.currentDevice()) {
                chosen = true;
                device = row->device();
            }
        }
        // Done for both answers: a cancelled exploration must not stay connected, and an accepted
        // one connects anew below.
        target->disconnect();
        if (!accepted) {
            giveBack();
            return;
        }
        // If no row was current, the debug interface type is left as it was and the target is
        // still connected.
        if (chosen && main)
            main->setTargetDebugInterfaceType(device.type, unsigned(device.irBitsBefore), unsigned(device.irBitsAfter),
                                              unsigned(device.devicesBefore), unsigned(device.devicesAfter));
        connectTarget(target);
    } catch (const HException &) {
        giveBack();
        throw;
    }
}
