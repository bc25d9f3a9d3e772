// The editor interface: session state, loading, saving and closing.
#include "BinaryEdit.h"

#include "FileBinaryEdit.h"
#include <base/core/Logging.h>
#include <base/core/ProductInformation.h>
#include <documents/CodeEditDocument.h>

#include <QAbstractButton>
#include <QDomElement>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {
// Commands the binary editor offers among the editor command ids.
const int enabledCommands[] = {2, 3, 7, 8, 17, 31, 42, 43, 49, 52, 55, 57, 67, 69, 79, 81, 83, 86};
} // namespace

// The editor interface.

void BinaryEdit::saveSession(QDomDocument &, QDomElement &element, const QString &)
{
    element.setAttribute(QStringLiteral("useBinaryEdit"), QStringLiteral("1"));
}

void BinaryEdit::restoreSession(QDomDocument &, const QDomElement &, const QString &) {}

QString BinaryEdit::statusText() const
{
    return QStringLiteral("At ") + QStringLiteral("%1").arg(caretAddress, addressDigits() == 4 ? 4 : 8, 16, QLatin1Char('0')).toUpper();
}

bool BinaryEdit::isActionEnabled(int command) const
{
    return std::find(std::begin(enabledCommands), std::end(enabledCommands), command) != std::end(enabledCommands);
}

bool BinaryEdit::save()
{
    // A change made on disk since the file was read would be lost to this write without a word.
    const QString file = bytes->path().toString();
    if (!file.isEmpty() && modificationTime.isValid() && QFileInfo::exists(file) &&
        QFileInfo(file).lastModified() != modificationTime) {
        QMessageBox question(QMessageBox::Warning, QString(), QStringLiteral("File modified externally"),
                             QMessageBox::NoButton, this);
        question.setInformativeText(CodeEditDocument::changedOnDiskQuestion(file));
        QAbstractButton *overwrite = question.addButton(QStringLiteral("&Overwrite"), QMessageBox::AcceptRole);
        question.setDefaultButton(question.addButton(QMessageBox::Cancel));
        question.exec();
        if (question.clickedButton() != overwrite)
            return false;
    }
    if (file.isEmpty() || !bytes->save()) {
        QMessageBox box(this);
        box.setObjectName(QStringLiteral("Save Warning"));
        box.setText(QStringLiteral("Can not save file!\nTry Save As."));
        box.setIcon(QMessageBox::Warning);
        box.exec();
        return false;
    }
    modificationTime = QFileInfo(bytes->path().toString()).lastModified();
    clearUndo();
    emit finished();
    return true;
}

bool BinaryEdit::saveAs(const Path &path)
{
    if (!bytes->saveAs(path)) {
        QMessageBox box(this);
        box.setObjectName(QStringLiteral("Save Warning"));
        box.setText(QStringLiteral("Can not save file!"));
        box.setIcon(QMessageBox::Warning);
        box.exec();
        return false;
    }
    modificationTime = QFileInfo(path.toString()).lastModified();
    clearUndo();
    setPath(path);
    emit saved(this);
    emit renamed(this);
    emit finished();
    return true;
}

bool BinaryEdit::saveAs()
{
    // The checked file asks about an existing file; Qt 5's dialog would ask a second time.
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Choose a file"), QString(),
                                                      QStringLiteral("*.bin"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return false;
    const QFileInfo info(name);
    if (info.exists() && !info.isWritable()) {
        QMessageBox::warning(this, info.fileName() + QStringLiteral(" read-only"),
                             name + QStringLiteral("\n\nThis file exists and is read-only. Please use a different filename.\n"),
                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        return false;
    }
    return saveAs(Path(name));
}

void BinaryEdit::setReadOnly(int, bool)
{
    // Read-only follows the file at load and the user's toggle alone, so that the main window's
    // permission checks do not undo the toggle.
}

bool BinaryEdit::load(const Path &path)
{
    QFile file(path.toString());
    if (!file.open(QIODevice::ReadOnly)) {
        if (logMask & 1)
            logMessage("error", 1, "Can't open %s for reading", path.toString().toLocal8Bit().constData());
        return false;
    }
    file.close();
    std::unique_ptr<FileBinaryEdit> fresh(new FileBinaryEdit(path));
    const bool loaded = fresh->size() > 0;
    // An empty file leaves the editor with its bytes under their own name.
    if (loaded) {
        ownBytes = std::move(fresh);
        bytes = ownBytes.get();
        setPath(path);
        modificationTime = QFileInfo(path.toString()).lastModified();
        topAddress = caretAddress = anchorAddress = 0;
        caretShown = textMode = false;
        documentStart();
        clearUndo();
        const QSignalBlocker blocker(bar);
        bar->setRange(0, int(bytes->size() / 16));
        bar->setValue(0);
        update();
    }
    emit finished();
    return loaded;
}

bool BinaryEdit::saveAndClose()
{
    const bool saved = save();
    if (saved)
        deleteLater();
    return saved;
}

bool BinaryEdit::close(bool alsoDelete)
{
    if (maybeSave() == -1)
        return false;
    closing = true;
    const bool closed = QWidget::close();
    closing = false;
    if (closed && alsoDelete)
        deleteLater();
    return closed;
}
