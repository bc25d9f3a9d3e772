/*
 * Scans the JTAG chain while the dialog is being constructed and lists one row for each device
 * found. Selection changes then decide whether Connect is enabled, and currentDevice gives the
 * caller the chosen row.
 */
#include "ExploreTargetDialog.h"
#include "ExploreTargetListViewItem.h"

#include <projectexplorer/ProjectWindow.h>

#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>
#include <target/jtag/TargetJTAGInterface.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExploreTargetDialog::ExploreTargetDialog(QWidget *parent, TargetJTAGInterface *jtag)
    : CorvelDialog(parent, "ExploreTargetDialog", true, "Explore Target Dialog", QSize())
{
    setCaption(QStringLiteral("Devices"));
    jtag->selectDevice(0, 0, 0, 0);
    std::vector<JTAGChainDevice> devices;
    // Fills both the vector and totalIRLength, so it has to run before the labels and rows are
    // made from them.
    deviceCount = jtag->scanChain(devices, totalIRLength);

    auto *header = new QVBoxLayout(headerFrame());
    header->setContentsMargins(8, 8, 8, 8);
    header->setSpacing(6);
    header->addWidget(new QLabel(QStringLiteral("Number Of Devices Found: %1").arg(deviceCount), headerFrame()));
    header->addWidget(
        new QLabel(QStringLiteral("Total Instruction Register Length: %1").arg(totalIRLength), headerFrame()));

    auto *main = new QVBoxLayout(mainFrame());
    main->setContentsMargins(8, 8, 8, 8);
    main->setSpacing(6);
    deviceList = new CorvelListView(mainFrame(), "DeviceList");
    // A negative column turns sorting off, so the rows keep the order of the chain.
    deviceList->setSorting(-1);
    deviceList->setAllColumnsShowFocus(true);
    for (const char *column : {"Device", "IDCODE", "Device Name", "Manufacturer", "Part", "Version",
                               "Bits Before/After", "IR Length", "IR Capture"})
        deviceList->addColumn(QLatin1String(column));
    main->addWidget(deviceList);
    // Each row is inserted after the previous one; without this, Q3ListView would put new rows at
    // the top and reverse the chain.
    Q3ListViewItem *last = nullptr;
    for (size_t i = 0; i < devices.size(); ++i)
        last = new ExploreTargetListViewItem(deviceList, last, int(i), devices[i],
                                             jtag->isDeviceTypeSupported(devices[i].type));
    connect(deviceList, qOverload<>(&Q3ListView::selectionChanged), this, &ExploreTargetDialog::selectionChanged);

    addButtons(Ok | AcceptButton | NoAutoDefault | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoAutoDefault | NoButtonClicked);
    buttonAt(0)->setText(QStringLiteral("Connect"));
    // Nothing has been chosen yet; selectionChanged enables the button later.
    buttonAt(0)->setEnabled(false);
}

ExploreTargetListViewItem *ExploreTargetDialog::currentDevice() const
{
    return dynamic_cast<ExploreTargetListViewItem *>(deviceList->currentItem());
}

void ExploreTargetDialog::selectionChanged()
{
    ExploreTargetListViewItem *row = currentDevice();
    // The null checks come first: there may be no current row, and no project window.
    buttonAt(0)->setEnabled(row && row->isConnectable() && projectWindow && projectWindow->activeProjectElement());
}
