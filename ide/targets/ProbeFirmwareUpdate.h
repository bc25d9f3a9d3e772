#pragma once
// The firmware update of the maker's USB probe as the Targets window offers it: asks for the
// firmware file and whether to keep the probe's serial number, shows the bootloader's progress in
// a dialog and a failure in a message box.
#include <target/brisel/BriselBootloader.h>

#include <QObject>
#include <QString>

class QProgressDialog;
class QWidget;

class ProbeFirmwareUpdate : public QObject
{
    Q_OBJECT

public:
    explicit ProbeFirmwareUpdate(QWidget *parent);
    ~ProbeFirmwareUpdate() override;

    // Asks for the file and the serial-number choice, then updates; false when the user cancels
    // or the update fails.
    bool run();
    // Updates the one connected probe from the file; a failure is shown, and answers false.
    bool update(const QString &file, bool keepSerial);

    BriselBootloader &bootloader() { return loader; }

private:
    void showProgress(int step, int steps, const char *task, const char *units);

    QWidget *parent;
    BriselBootloader loader;
    QProgressDialog *dialog = nullptr;
};
