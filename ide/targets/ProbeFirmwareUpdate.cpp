/*
 * Updates a probe in two stages: run collects the file and the serial-number answer, then update
 * drives the bootloader and reports the result. Meanwhile the bootloader's progress signal reaches
 * showProgress, which draws on the window that update owns through the dialog pointer. Progress
 * that arrives while this pointer is null is ignored.
 */
#include "ProbeFirmwareUpdate.h"

#include <base/core/HException.h>
#include <base/core/Path.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <target/brisel/BriselFirmwareImage.h>

#include <QFileDialog>
#include <QProgressDialog>

#include <memory>

namespace {
const QString caption = QStringLiteral("Update Probe Firmware");
}

ProbeFirmwareUpdate::ProbeFirmwareUpdate(QWidget *parent) : parent(parent)
{
    connect(&loader, &BriselBootloader::progress, this, &ProbeFirmwareUpdate::showProgress);
}

ProbeFirmwareUpdate::~ProbeFirmwareUpdate() = default;

bool ProbeFirmwareUpdate::run()
{
    const QString file = QFileDialog::getOpenFileName(parent, QStringLiteral("Select Probe Firmware File"), QString(),
                                                      QStringLiteral("All Files (*)"));
    if (file.isEmpty())
        return false;
    const int answer = CorvelMessageBox::ask(
        CorvelMessageBox::Question, parent, caption, QStringLiteral("Keep serial number"),
        QStringLiteral("Do you want to keep the probe's serial number?"), CorvelDialog::Yes | CorvelDialog::DefaultButton,
        CorvelDialog::No, CorvelDialog::Cancel | CorvelDialog::EscapeButton);
    // No is a real answer and goes on without keeping the number; anything but Yes or No ends
    // here, before the probe is touched.
    if (answer != CorvelDialog::Yes && answer != CorvelDialog::No)
        return false;
    return update(file, answer == CorvelDialog::Yes);
}

bool ProbeFirmwareUpdate::update(const QString &file, bool keepSerial)
{
    // The probe restarts and is rewritten: the dialog only shows how far it got, it cannot stop it.
    std::unique_ptr<QProgressDialog> progress(new QProgressDialog(parent));
    progress->setWindowTitle(caption);
    progress->setWindowModality(Qt::WindowModal);
    progress->setCancelButton(nullptr);
    // By default the dialog waits some seconds before it appears; zero shows it without that
    // delay.
    progress->setMinimumDuration(0);
    // Otherwise reaching the maximum would reset and hide the dialog, even if another task were to
    // follow.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    dialog = progress.get();
    QString failure;
    // The image is read inside the try too, so an HException from a bad file is shown like one
    // from the transfer.
    try {
        BriselFirmwareImage image{Path(file), QString()};
        loader.updateFirmware(image, keepSerial);
    } catch (const HException &error) {
        failure = QString::fromStdString(error.message);
    }
    // Cleared before the widget is deleted, so showProgress cannot reach a dead dialog; the window
    // is also gone before a message box opens.
    dialog = nullptr;
    progress.reset();
    if (!failure.isEmpty()) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, parent, caption, QStringLiteral("Firmware update failed"),
                              failure, CorvelDialog::Ok | CorvelDialog::DefaultButton);
        return false;
    }
    CorvelMessageBox::ask(CorvelMessageBox::Success, parent, caption, QStringLiteral("Firmware updated"),
                          QStringLiteral("The probe runs the new firmware."), CorvelDialog::Ok | CorvelDialog::DefaultButton);
    return true;
}

void ProbeFirmwareUpdate::showProgress(int step, int steps, const char *task, const char *units)
{
    if (!dialog)
        return;
    // A negative steps keeps the label and the maximum and only moves the bar. After step 0 of 200
    // with task "Write" and units "KB", the label is "Write (KB)"; step 50 with steps -1 then
    // shows a quarter.
    if (steps >= 0) {
        QString label = QString::fromLatin1(task ? task : "");
        if (units)
            label += QStringLiteral(" (") + QString::fromLatin1(units) + QLatin1Char(')');
        dialog->setLabelText(label);
        dialog->setMaximum(steps);
    }
    dialog->setValue(step);
}
