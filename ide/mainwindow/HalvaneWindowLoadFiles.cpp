// The main window's download and verify of load files over the connected target: the two target
// menus with one entry per load-file type, and the load flows the debug start uses as well.
#include "HalvaneWindow.h"

#include <base/core/HException.h>
#include <base/loadfile/LoadFileFactory.h>
#include <base/loadfile/LoadFileInterface.h>
#include <base/loadfile/StandardLoadFileSection.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <ide/tools/VerifyDiffDialog.h>
#include <mainwindow/WindowLookups.h>
#include <target/core/TargetInterface.h>
#include <target/loadfiles/ProjectLoadFileList.h>
#include <target/memory/TargetMemoryInterface.h>

#include <QFileDialog>
#include <QFileInfo>

namespace {
// Files whose load flag is clear take no part in a load.
template <typename Step> void forEachLoadable(const LoadFileList &files, Step step)
{
    // Entries are visited in list order, so after sortByAddress a step sees them in that sorted
    // order. A throw from step ends the walk and leaves the later files untouched.
    for (const LoadFileListEntry &entry : files)
        if (entry.file->isLoadable())
            step(entry);
}
} // namespace

// Rebuilds the menu from scratch at each showing, since the connection and the file types may have
// changed. It ends up with a single disabled line giving the reason, or with one entry per
// load-file type.
void HalvaneWindow::fillLoadFileMenu(CorvelPopupMenu *menu, const char *verb, bool available, const char *unavailable)
{
    menu->clear();
    auto disabledEntry = [menu](const QString &text) {
        const int id = menu->insertItem(text, nullptr, nullptr);
        menu->findItem(id)->setEnabled(false);
    };
    // Tested before available, because both callers also pass false when there is no interface;
    // the user is then told about the connection and not about a missing ability.
    if (!targetInterface || !loadFiles) {
        disabledEntry(QStringLiteral("(Not connected)"));
        return;
    }
    if (!available) {
        disabledEntry(QLatin1String(unavailable));
        return;
    }
    // The type's index goes along with its entry and is the number that withMenuLoadFile later
    // uses on the same list. With three types the entries carry 0, 1 and 2, so the order of types
    // must stay the same between the two.
    for (size_t i = 0; i < loadFiles->types.size(); ++i)
        menu->insertItem(QStringLiteral("%1 %2 File...").arg(QLatin1String(verb), QLatin1String(loadFiles->types[i].description)),
                         nullptr, nullptr, QKeySequence(), int(i));
}

void HalvaneWindow::targetDownloadMenuAboutToShow()
{
    // Only bit 0x4 decides here, and the && keeps interfaceKind from being called on a null
    // interface.
    fillLoadFileMenu(downloadMenu, "Download", targetInterface && (targetInterface->interfaceKind() & 0x4),
                     "(Target can't download)");
}

void HalvaneWindow::targetVerifyMenuAboutToShow()
{
    // Bit 0x8 must be set and bit 0x20000 clear. A kind of 0xC masks to 0x8 and offers the
    // entries; 0x2000C masks to 0x20008 and does not.
    fillLoadFileMenu(verifyMenu, "Verify", targetInterface && (targetInterface->interfaceKind() & 0x20008) == 0x8,
                     "(Target can't verify)");
}

// Indexes the types unchecked: the caller must have validated type and loadFiles, as
// withMenuLoadFile does.
QString HalvaneWindow::chooseLoadFile(int type, const char *purpose)
{
    const LoadFileTypeInfo &info = loadFiles->types[size_t(type)];
    const QString name = QLatin1String(info.name);
    // The table separates patterns with semicolons and Qt wants spaces. A name of "Hex" with the
    // filter "*.hex;*.ihx" becomes "Hex (*.hex *.ihx);;All Files (*)".
    const QString patterns = QString::fromLatin1(info.filter).split(QLatin1Char(';')).join(QLatin1Char(' '));
    return QFileDialog::getOpenFileName(this, QStringLiteral("Select %1 file to %2").arg(name, QLatin1String(purpose)),
                                        QString(), QStringLiteral("%1 (%2);;All Files (*)").arg(name, patterns));
}

// The common path of the two menu commands: check, ask for a file, create the load file, lend it
// to use, release it. The pointer is valid only during the call, so use must not keep it.
void HalvaneWindow::withMenuLoadFile(int type, const char *purpose,
                                     const std::function<void(LoadFileInterface *, const QString &)> &use)
{
    // The connection can have gone and the type list changed since the menu was filled, so all of
    // it is checked again. The negative test comes before the cast to size_t.
    if (!HalvaneWindow::isTargetConnected() || !loadFiles || !loadFileList || type < 0 || size_t(type) >= loadFiles->types.size())
        return;
    const QString path = chooseLoadFile(type, purpose);
    // An empty path is the dialog's answer to Cancel.
    if (path.isEmpty())
        return;
    LoadFileInterface *file =
        loadFileList->createLoadFile(path, QLatin1String(loadFiles->types[size_t(type)].name), nullptr, QString());
    // The load file goes back through loadFiles->release, not through delete, and does so even
    // when use throws.
    std::unique_ptr<LoadFileInterface, std::function<void(LoadFileInterface *)>> release(
        file, [this](LoadFileInterface *made) { loadFiles->release(made); });
    use(file, path);
}

void HalvaneWindow::downloadLoadFile(int type)
{
    withMenuLoadFile(type, "download",
                     [this](LoadFileInterface *file, const QString &path) { downloadSingleLoadFile(file, path); });
}

void HalvaneWindow::verifyLoadFile(int type)
{
    // A verify from the menu reports success as well, and passes false for afterDownload because
    // no download came before it.
    withMenuLoadFile(type, "verify", [this](LoadFileInterface *file, const QString &path) {
        verifySingleLoadFile(file, path, true, false);
    });
}

// Guards the load flows that dereference targetInterface. It throws instead of returning, so a
// caller such as the debug start can't mistake a skipped load for a finished one.
void HalvaneWindow::requireConnectedTarget()
{
    if (!HalvaneWindow::isTargetConnected())
        throw HException("No target is connected");
}

// Resets the target, loads the one file through the list flow, then drops the caches, whose
// contents may date from before the download. Differential loading is off, so the flow is asked
// for a full download.
void HalvaneWindow::downloadSingleLoadFile(LoadFileInterface *file, const QString &fileName)
{
    requireConnectedTarget();
    targetInterface->resetTarget(true, true);
    LoadFileList single;
    // A list of one lets the single file take the same checks and steps as a project's files. The
    // name is stored in the file system's encoding, which compareWithTarget decodes again.
    single.add(file, QFile::encodeName(fileName).toStdString(), false);
    downloadLoadFiles(single, false);
    targetInterface->invalidateCaches(true);
}

void HalvaneWindow::verifySingleLoadFile(LoadFileInterface *file, const QString &fileName, bool reportSuccess,
                                         bool afterDownload)
{
    requireConnectedTarget();
    targetInterface->resetTarget(true, true);
    LoadFileList single;
    single.add(file, QFile::encodeName(fileName).toStdString(), false);
    verifyLoadFiles(single, false, reportSuccess, afterDownload);
    targetInterface->invalidateCaches(true);
}

// Every call needs a matching endTargetLoad. The address of the file list serves as the context.
// Setting the mode to its present value and updating the actions lets the window follow the
// target's loading state.
void HalvaneWindow::beginTargetLoad(const void *context)
{
    targetInterface->beginLoad(context);
    setMode(mode);
    updateTargetActions();
}

void HalvaneWindow::endTargetLoad()
{
    // The connection may have been lost during the load. The window still has to refresh its mode
    // and actions, so only the target's part is skipped.
    if (targetInterface)
        targetInterface->endLoad();
    setMode(mode);
    updateTargetActions();
}

// Does all checks before the first erase, so a list that overlaps or doesn't fit leaves the
// target's memory as it was. Then it erases, downloads, flushes and, if enabled, verifies, all
// inside one load.
void HalvaneWindow::downloadLoadFiles(LoadFileList &files, bool allowDifferential)
{
    requireConnectedTarget();
    // Reorders the caller's own list, and the erase, download and verify passes then follow that
    // order.
    files.sortByAddress();
    if (files.count() > 1 && files.overlaps())
        throw HException("cannot download multiple load files because they overlap");
    // A separate pass over all files: checking each just before its download would find a misfit
    // in the second file only after the first had been written.
    forEachLoadable(files, [this](const LoadFileListEntry &entry) { targetInterface->checkLoadFileFits(entry.file); });
    // debugStopClicked reads this flag, so Stop counts as stopping a download from here on, even
    // before the target itself reports that it is loading.
    downloading = true;
    // Clears the flag and closes the load however the function is left, by a throw too. began
    // stays false until beginTargetLoad has returned, so a load that never opened is not ended.
    struct Finish {
        HalvaneWindow *window;
        bool began = false;
        ~Finish()
        {
            window->downloading = false;
            if (began)
                window->endTargetLoad();
        }
    } finish{this};
    beginTargetLoad(&files);
    finish.began = true;
    // Either everything is erased once or each file's own range is. All erasing is finished before
    // any file is written, so erasing for one file can't wipe what another has just put there.
    if (targetInterface->eraseAllBeforeDownload())
        targetInterface->eraseAll();
    else
        forEachLoadable(files, [&](const LoadFileListEntry &entry) {
            targetInterface->eraseFile(entry.file, entry.fileName.c_str(), true, allowDifferential);
        });
    forEachLoadable(files, [&](const LoadFileListEntry &entry) {
        targetInterface->downloadFile(entry.file, entry.fileName.c_str(), true, allowDifferential);
    });
    // Flushed before the verify, so that writes still held back reach the target before it is
    // compared.
    targetInterface->flush();
    // The verify that follows a download looks at the verify bit alone.
    if ((targetInterface->interfaceKind() & 0x8) && windowSettingOn("Target/Enable Load Verification", true))
        verifyLoadFiles(files, allowDifferential, false, true);
}

// Checks the loadable files in turn and stops at the first mismatch. The user may then compare
// that file with the target; the files after it are not verified.
void HalvaneWindow::verifyLoadFiles(LoadFileList &files, bool allowDifferential, bool reportSuccess,
                                    bool afterDownload)
{
    requireConnectedTarget();
    beginTargetLoad(&files);
    // Ends the load if something throws. done is set by the paths that end it themselves or have
    // nothing left to end, so it isn't ended twice.
    struct Finish {
        HalvaneWindow *window;
        bool done = false;
        ~Finish()
        {
            if (!done)
                window->endTargetLoad();
        }
    } finish{this};
    for (const LoadFileListEntry &entry : files) {
        if (!entry.file->isLoadable())
            continue;
        if (targetInterface->verifyFile(entry.file, entry.fileName.c_str(), afterDownload, allowDifferential))
            continue;
        // A mismatch, whatever the user answers, rules out the success message at the end.
        reportSuccess = false;
        if (CorvelMessageBox::ask(CorvelMessageBox::Critical, QStringLiteral("Target System"),
                                  QStringLiteral("Verifier has found errors"),
                                  QStringLiteral("Do you want to compare the differences?"), 0x103, 0x204) == 3) {
            // The connection can drop while the question is open, so it is tested again before
            // targetInterface is used.
            if (!HalvaneWindow::isTargetConnected()) {
                // Nothing is left to close: the connection ended the load with it.
                finish.done = true;
                return;
            }
            // The load is still open here, and the upload that the comparison needs runs within
            // it.
            compareWithTarget(entry.file, entry.fileName);
        }
        break;
    }
    // Set before the call, so that a throw from endTargetLoad doesn't make the destructor call it
    // a second time. The load is over before the success message waits for the user.
    finish.done = true;
    endTargetLoad();
    if (reportSuccess)
        CorvelMessageBox::ask(CorvelMessageBox::Success, QStringLiteral("Target System"),
                              QStringLiteral("Verify complete"), QStringLiteral("Verifier has found no errors."), 1);
}

// Shows the file's sections beside what the target holds at present. The upload fills one list and
// the file's own data the other.
void HalvaneWindow::compareWithTarget(LoadFileInterface *file, const std::string &fileName)
{
    LoadFileSections listed, uploaded;
    {
        // The block limits the busy cursor to the upload, so it is gone before the dialog opens.
        BusyCursor busy;
        targetInterface->upload(file, fileName.c_str(), uploaded);
    }
    for (const auto &section : file->sections())
        if (!targetInterface->isNoLoadSection(section->name(), section->address(), section->size()))
            listed.add(new StandardLoadFileSection(section->name(), section->address(), section->size(),
                                                   section->data(false)));
    const QString title = targetInterface->deviceType() + QStringLiteral(" - ") + targetInterface->targetName();
    TargetMemoryInterface *memory = targetInterface->memoryInterface();
    // The last number is twice the memory's word size, so 4-byte words give 8 and 2-byte words
    // give 4. Without a memory interface it is 8.
    VerifyDiffDialog dialog(QFileInfo(QFile::decodeName(fileName.c_str())).fileName(), listed, title, uploaded,
                            memory ? 2 * memory->wordSizeInBytes() : 8, this);
    dialog.exec();
}

void HalvaneWindow::releaseLoadFileData(LoadFileList &files)
{
    // Walks every entry, including those whose load flag is clear. The copies are released even
    // without a target; only the breakpoints need one.
    for (const LoadFileListEntry &entry : files) {
        entry.file->releaseSectionCopies();
        if (targetInterface)
            targetInterface->insertSoftwareBreakpoints(entry.file);
    }
}
