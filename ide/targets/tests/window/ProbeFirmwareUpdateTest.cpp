// The probe firmware update as the Targets window runs it, against the emulated probe and its
// bootloader: the progress dialog follows the bootloader's stages, and the outcome is a message.
#include <targets/ProbeFirmwareUpdate.h>
#include <target/brisel/tests/BriselFirmwareFile.h>

#include <gui/dialogs/CorvelMessageBox.h>

#include "EmulatedBriselBootloader.h"
#include "EmulatedUsbHost.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

namespace {

// Clicks OK in the next message box and keeps its texts; the progress dialog, modal too, is
// left alone.
class MessageWatch
{
public:
    MessageWatch()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            texts << box->text();
            for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                if (QString(button->text()).remove('&') == "OK") {
                    button->click();
                    return;
                }
            box->close();
        });
        poll.start(10);
    }

    QTimer poll;
    QStringList texts;
};

class ProbeFirmwareUpdateTest : public ::testing::Test
{
protected:
    ProbeFirmwareUpdateTest()
    {
        usb.attach(zentoc);
        update.bootloader().setWait([](int) {});
        // Connected after the update's own handler: the dialog shows this step already.
        QObject::connect(&update.bootloader(), &BriselBootloader::progress, [this](int step, int steps) {
            QPointer<QProgressDialog> dialog = parent.findChild<QProgressDialog *>();
            if (!dialog) {
                ADD_FAILURE() << "no progress dialog at step " << step;
                return;
            }
            if (steps >= 0)
                stages << QStringLiteral("%1 %2").arg(dialog->labelText()).arg(dialog->maximum());
            last = dialog->value();
        });
    }

    EmulatedUsbHost usb;
    EmulatedBriselBootloader zentoc;
    QWidget parent;
    ProbeFirmwareUpdate update{&parent};
    QStringList stages;
    int last = -1;
};

} // namespace

TEST_F(ProbeFirmwareUpdateTest, TheUpdateProgramsAndVerifiesTheProbeAndShowsEachStage)
{
    FirmwareFile file(1000);
    MessageWatch message;
    EXPECT_TRUE(update.update(file.path(), true));
    EXPECT_EQ(stages, (QStringList{"Waiting for bootloader to start 60", "Programming (Bytes) 488",
                                   "Verifying (Bytes) 488"}));
    EXPECT_EQ(last, 488);
    EXPECT_EQ(message.texts, QStringList{"The probe runs the new firmware."});
    EXPECT_EQ(parent.findChild<QProgressDialog *>(), nullptr) << "the dialog closes with the update";
    EXPECT_FALSE(zentoc.bootloaderRunning());
    const QByteArray programmed(reinterpret_cast<const char *>(zentoc.flash().data()) + 512, 488);
    EXPECT_EQ(programmed.left(128), file.bytes.left(128)) << "the vector table";
    EXPECT_EQ(programmed.mid(128), file.bytes.mid(640, 360));
}

TEST_F(ProbeFirmwareUpdateTest, AFailureIsShownWithTheBootloadersText)
{
    const struct {
        int size;
        bool signature;
        int brokenAt;
        const char *message;
    } cases[] = {
        {1000, false, -1, "Bad firmware file"},
        {13312, true, -1, "Application to large to fit in appication zone"},
        // The probe still runs its bootloader from the refusal before: the update starts it again.
        {1000, true, 0x240, "Application download verify failed"},
    };
    for (const auto &c : cases) {
        FirmwareFile file(c.size, "ZT000001", c.signature);
        if (c.brokenAt >= 0)
            zentoc.breakFlashAt(uint16_t(c.brokenAt));
        MessageWatch message;
        EXPECT_FALSE(update.update(file.path(), false)) << c.message;
        EXPECT_EQ(message.texts, QStringList{c.message});
        EXPECT_EQ(parent.findChild<QProgressDialog *>(), nullptr) << c.message;
    }
    MessageWatch message;
    EXPECT_FALSE(update.update("/nonexistent/firmware.bin", false));
    EXPECT_EQ(message.texts, QStringList{"Cannot open /nonexistent/firmware.bin"});
}
