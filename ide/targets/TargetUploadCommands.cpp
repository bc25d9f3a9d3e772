/*
 * Runs the two commands that read memory back from the connected target: one writes a range to a
 * file, the other shows a load file beside what the target holds. Both take their input from a
 * dialog, reset the target, and read inside a LoadBracket, which selects the loader and restores
 * the default one on leaving. They differ in failure: upload lets exceptions reach its caller,
 * while compare swallows those raised once it has begun work on the target.
 */
#include "TargetUploadCommands.h"
#include "AddressText.h"
#include "HalvaneCompareTargetDialog.h"
#include "HalvaneUploadTargetDialog.h"
#include "OwnAddresses.h"
#include "ProgramAction.h"

#include <mainwindow/HalvaneWindow.h>
#include <projectexplorer/ProjectWindow.h>
#include <tools/VerifyDiffDialog.h>

#include <base/core/HException.h>
#include <base/loadfile/CodeBuffer.h>
#include <base/loadfile/LoadFileFactory.h>
#include <base/loadfile/LoadFileInterface.h>
#include <gui/actions/GuiSettings.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceHelperFunctions.h>
#include <target/loadfiles/ProjectLoadFileList.h>
#include <target/memory/TargetMemoryInterface.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <memory>
#include <vector>

namespace {
// The writer of each format of the dialog.
const char *writerFormat(const QString &text)
{
    static const struct {
        const char *text, *format;
    } formats[] = {{"Binary", "bin"}, {"Intel Hex", "hex"}, {"Hex", "lst"}, {"TI Hex", "txt"},
                   {"Motorola S-Record", "srec"}};
    for (const auto &entry : formats)
        if (text == QLatin1String(entry.text))
            return entry.format;
    // A text that is not in the table is written as raw binary.
    return "bin";
}
} // namespace

void showUploadDialog(HalvaneWindow *window)
{
    TargetInterface *target = window->connectedTargetInterface();
    if (!target)
        return;
    HalvaneUploadTargetDialog dialog(window, target);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString region = dialog.regionText();
    const QString fileName = dialog.fileNameEdit->text();
    const QString format = dialog.fileTypeCombo->currentText();
    const QFileInfo info(fileName);
    // A name that does not exist yet passes, since the file will be created. Checking here refuses
    // a read-only file before the target is reset.
    if (info.exists() && !info.isWritable())
        throw HException((info.fileName() + QStringLiteral(" read-only")).toLocal8Bit().toStdString());
    // Both texts are evaluated ahead of the reset, so a mistyped number leaves the target
    // undisturbed.
    const uint32_t address = AddressText::evaluate(dialog.addressEdit->text(), "invalid start address");
    const uint32_t size = AddressText::evaluate(dialog.sizeEdit->text(), "invalid length");

    target->resetTarget(true, true);
    {
        // The enclosing block exists to end the bracket's life before the log group is closed
        // below it.
        LoadBracket bracket(target, region);
        TargetMemoryInterface *memory = bracket.memory();
        if (!memory)
            throw HException("The target has no memory interface");
        std::vector<unsigned char> buffer(size);
        target->helper()->beginGroup(QStringLiteral("Uploading"), false, false, true);
        // The whole range is read before the writer is created, so a failed read never reaches the
        // output file.
        if (!memory->peekBytes(address, size, buffer.data()))
            throw HException(QString::asprintf("Cannot read target memory at 0x%08x", address).toStdString());
        std::unique_ptr<CodeBuffer> writer =
            CodeBuffer::create(writerFormat(format), QFile::encodeName(fileName).toStdString());
        // Raw binary has no place for an address; the other formats record where the bytes belong.
        if (format != QLatin1String("Binary"))
            writer->setAddress(address);
        for (unsigned char byte : buffer)
            writer->writeByte(byte);
        // A file that cannot be written is a failure, not an upload.
        if (!writer->finish(0))
            throw HException(("Cannot write " + info.fileName()).toStdString());
        target->helper()->message(QStringLiteral("Uploaded %1 bytes to %2").arg(size).arg(info.filePath()), 0);
        writer.reset();
        // Has to be the last step. An exception before it leaves the bracket responsible for
        // closing the log group; after it, the endGroup below does so, and the group is closed
        // once either way.
        bracket.succeeded();
    }
    // The group closes after the bracket, so what ending the load logs stays inside it.
    target->helper()->endGroup(QString());
}

void showCompareDialog(HalvaneWindow *window)
{
    TargetInterface *target = window->connectedTargetInterface();
    if (!target)
        return;
    HalvaneCompareTargetDialog dialog(window, target);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString region = dialog.regionText();
    const QString fileName = dialog.fileNameEdit->text();
    LoadFileFactory *factory = window->loadFileFactory();
    if (!factory)
        return;
    // The window's list asks the user for an address the file and the project do not give; without
    // a solution there is no such list and nobody to ask for.
    OwnAddresses addresses;
    // The list keeps a pointer to addresses, which is declared first and so is destroyed after it.
    ProjectLoadFileList ownList(&addresses, factory, window->projectSystem());
    ProjectLoadFileList *files = window->menuLoadFileList() ? window->menuLoadFileList() : &ownList;
    LoadFileInterface *file = files->createLoadFile(fileName, QString(),
                                                    projectWindow ? projectWindow->activeProjectElement() : nullptr,
                                                    window->buildConfiguration());
    // Hands the file back to the factory on every way out, exceptions included. The comparison
    // view uses the file's sections, so this owner must outlive it.
    const std::unique_ptr<LoadFileInterface, std::function<void(LoadFileInterface *)>> opened(
        file, [factory](LoadFileInterface *f) { factory->release(f); });
    file->sortSections();
    const LoadFileSections &sections = file->sections();
    // Opening the file happens outside the try, so its failures still reach the caller. The
    // bracket lives inside, so a failure thrown while it closes is caught too.
    try {
        window->showTargetLog(false);
        target->resetTarget(true, true);
        LoadBracket bracket(target, region);
        TargetMemoryInterface *memory = bracket.memory();
        target->helper()->beginGroup(QStringLiteral("Uploading"), false, false, true);
        LoadFileSections uploaded;
        {
            // The inner block restores the normal cursor before the view opens.
            BusyCursor busy;
            target->uploadSections(memory, sections, uint32_t(sections.totalSize()), uploaded);
        }
        target->helper()->endGroup(QString());
        // The second last argument is twice the word size: 4-byte words give 8, the same value
        // used when there is no memory interface.
        VerifyDiffDialog view(QFileInfo(fileName).fileName(), sections,
                              target->deviceType() + QStringLiteral(" - ") + target->targetName(), uploaded,
                              memory ? 2 * memory->wordSizeInBytes() : 8, window);
        // The log group was already closed above, so the bracket is told not to close it again.
        // The bracket itself stays open until the user leaves the view.
        bracket.succeeded();
        view.exec();
    } catch (const HException &) {
        // The compare view is all this command shows; a failed read-back simply shows none.
    }
}
