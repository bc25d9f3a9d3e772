#include "DebugLocateDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/HException.h>
#include <debugger/arm/core/ARMDebugger.h>

#include <QDialogButtonBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const char *const registerNames[] = {"r0", "r1", "r2",  "r3",  "r4", "r5", "r6", "r7", "r8",
                                     "r9", "r10", "r11", "r12", "sp", "lr", "pc", "xpsr"};

ARMDebugger *mainDebugger()
{
    return corvelWindow ? dynamic_cast<ARMDebugger *>(corvelWindow->debugger()) : nullptr;
}
} // namespace

DebugLocateDialog::DebugLocateDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Debug Locate"));
    list = new QTreeWidget(this);
    list->setHeaderLabels({QStringLiteral("Register"), QStringLiteral("Value")});
    list->setRootIsDecorated(false);
    for (const char *name : registerNames) {
        auto *row = new QTreeWidgetItem(list, {QLatin1String(name), QStringLiteral("0x00000000")});
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DebugLocateDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DebugLocateDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addWidget(buttons);
    fillFrom(mainDebugger());
}

void DebugLocateDialog::fillFrom(ARMDebugger *debugger)
{
    if (!debugger)
        return;
    try {
        for (int number = 0; number < list->topLevelItemCount(); ++number) {
            unsigned char bytes[4] = {};
            debugger->readFrameRegister(nullptr, uint32_t(number), 4, bytes);
            uint64_t value = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
            // Bit 0 of the program counter tells the Thumb state, as the accepted values do.
            if (number == 15 && debugger->instructionSetAt(uint32_t(value)) == 2)
                value |= 1;
            list->topLevelItem(number)->setText(1, QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0')));
        }
    } catch (const HException &) {
        // A target without registers leaves the zeros for the user to fill in.
    }
}

std::vector<uint64_t> DebugLocateDialog::values() const
{
    std::vector<uint64_t> result;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        bool ok = false;
        const uint64_t value = list->topLevelItem(i)->text(1).trimmed().toULongLong(&ok, 0);
        result.push_back(ok ? value : 0);
    }
    return result;
}

void DebugLocateDialog::accept()
{
    if (ARMDebugger *debugger = mainDebugger())
        debugger->setFramesFromRegisters(values().data());
    QDialog::accept();
}
