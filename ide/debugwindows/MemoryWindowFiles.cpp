// The memory window's files: the displayed range or the selection saved in one of five load-file
// formats, and a load file written into target memory.
#include "MemoryWindow.h"

#include "MemoryTargetAccess.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/HException.h>
#include <base/loadfile/CodeBuffer.h>
#include <base/loadfile/LoadFileFactory.h>
#include <base/loadfile/LoadFileInterface.h>
#include <base/loadfile/LoadFileSectionInterface.h>
#include <base/loadfile/LoadFileSections.h>
#include <gui/dialogs/CorvelMessageBox.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

namespace {
void reportFileError(const QString &heading, const QString &text)
{
    CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), heading, text, 1);
}

// The load-file reader's type name of a menu's extension.
const char *readerType(const QString &extension)
{
    if (extension == QLatin1String("hex"))
        return "ihex";
    if (extension == QLatin1String("txt"))
        return "tihex";
    if (extension == QLatin1String("lst"))
        return "hex";
    return extension == QLatin1String("srec") ? "srec" : "bin";
}

bool writeFile(const QString &fileName, const QString &extension, uint64_t start, const QByteArray &data)
{
    if (extension == QLatin1String("bin")) {
        QSaveFile file(fileName);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    }
    std::unique_ptr<CodeBuffer> writer =
        CodeBuffer::create(extension.toStdString(), QFile::encodeName(fileName).toStdString());
    if (!writer)
        return false;
    writer->setAddress(uint32_t(start));
    for (char byte : data)
        writer->writeByte(static_cast<unsigned char>(byte));
    // A memory range has no entry address: an S-record file closes with S9 0000.
    return writer->finish(0);
}
} // namespace

void saveMemoryToFile(MemoryWindow *window, const QString &extension, uint64_t start, uint64_t size)
{
    QString fileName = QFileDialog::getSaveFileName(window, QStringLiteral("Choose a file"), QString(),
                                                    QStringLiteral("*.") + extension);
    if (fileName.isEmpty())
        return;
    if (!fileName.contains(QLatin1Char('.')))
        fileName += QLatin1Char('.') + extension;
    const QFileInfo info(fileName);
    if (info.exists() && !info.isWritable()) {
        reportFileError(info.fileName() + QStringLiteral(" read-only"),
                        info.absoluteFilePath() +
                            QStringLiteral("\n\nThis file exists and is not writable. Please use a different filename."));
        return;
    }
    QByteArray data;
    if (!MemoryTargetAccess::readMemoryBytes(corvelWindow ? corvelWindow->debugger() : nullptr,
                                             window->addressSpaceName(), start, uint32_t(size), data)) {
        reportFileError(QStringLiteral("Save failed"), QStringLiteral("Cannot read the target memory to save."));
        return;
    }
    // A failed write leaves the old file as it was and says so.
    if (!writeFile(fileName, extension, start, data))
        reportFileError(QStringLiteral("Save failed"), QStringLiteral("Cannot write ") + fileName);
}

void MemoryWindow::saveRange(const QString &extension)
{
    uint64_t start = 0;
    uint32_t bytes = 0;
    readRange(start, bytes);
    saveMemoryToFile(this, extension, start, bytes);
}

void MemoryWindow::saveSelection(const QString &extension)
{
    if (!memoryView->hasSelection())
        return;
    const uint64_t low = memoryView->selectionLow();
    saveMemoryToFile(this, extension, low, memoryView->selectionHigh() - low + 1);
}

void MemoryWindow::loadFromFile(const QString &extension)
{
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Choose a file"), QString(),
                                                          QStringLiteral("*.") + extension);
    if (fileName.isEmpty())
        return;
    LoadFileFactory factory;
    LoadFileInterface *file = nullptr;
    try {
        file = factory.create(QFile::encodeName(fileName).constData(), readerType(extension));
        if (file) {
            if (!file->hasAddresses())
                file->setLoadAddress(address);
            LoadFileSections &sections = file->sections();
            for (int i = 0; i < sections.count(); ++i) {
                LoadFileSectionInterface *section = sections.at(i);
                MemoryTargetAccess::writeMemoryBytes(debugger(), addressSpaceName(), section->address(),
                                                     section->data(false), section->size());
            }
        }
    } catch (const HException &error) {
        reportFileError(QStringLiteral("Load failed"), QString::fromStdString(error.message));
    }
    if (file)
        factory.release(file);
    evaluate();
}
