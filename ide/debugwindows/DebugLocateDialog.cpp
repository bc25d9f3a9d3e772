#include "DebugLocateDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/HException.h>
#include <debugger/arm/core/ARMDebugger.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
SymbolicDebuggerInterface *mainDebugger()
{
    return corvelWindow ? corvelWindow->debugger() : nullptr;
}
} // namespace

DebugLocateDialog::DebugLocateDialog(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Debug Locate"));
    setMinimumSize(450, 350);
    list = new QTreeWidget(this);
    list->setHeaderLabels({QStringLiteral("Register"), QStringLiteral("Value")});
    list->setRootIsDecorated(false);
    list->header()->setStretchLastSection(true);
    SymbolicDebuggerInterface *debugger = mainDebugger();
    for (const QString &name : debugger ? debugger->coreRegisterNames() : QStringList()) {
        auto *row = new QTreeWidgetItem(list, {name, QString()});
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DebugLocateDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &DebugLocateDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(list);
    layout->addLayout(buttons);
    fillFrom(dynamic_cast<ARMDebugger *>(debugger));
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
    if (SymbolicDebuggerInterface *debugger = mainDebugger())
        debugger->locateWithRegisters(values());
    QDialog::accept();
}
