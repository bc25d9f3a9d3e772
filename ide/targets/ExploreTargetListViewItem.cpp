/*
 * Turns a device record into the texts of one list row, once, at construction; the row keeps its
 * own copy of the device.
 */
#include "ExploreTargetListViewItem.h"

ExploreTargetListViewItem::ExploreTargetListViewItem(Q3ListView *view, Q3ListViewItem *after, int index,
                                                     const JTAGChainDevice &device, bool connectable)
    : CorvelListViewItem(view, after), shown(device), connectable(connectable)
{
    const uint32_t id = device.idcode;
    setText(0, QStringLiteral("#%1").arg(index));
    // Only the padded digits are upper-cased, so the prefix keeps its small x.
    setText(1, QStringLiteral("0x") + QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper());
    setText(2, device.name);
    setText(3, device.manufacturer);
    // In an IDCODE, bits 12 to 27 are the part number and the top four bits the version:
    // 0x4BA00477 gives 0xba00 here and 4 in the next column.
    setText(4, QString::asprintf("0x%04x", (id >> 12) & 0xFFFF));
    setText(5, QString::asprintf("%d", int(id >> 28)));
    setText(6, QStringLiteral("DR=%1/%2   IR=%3/%4")
                   .arg(device.devicesBefore)
                   .arg(device.devicesAfter)
                   .arg(device.irBitsBefore)
                   .arg(device.irBitsAfter));
    setText(7, QString::number(device.irLength));
    setText(8, QStringLiteral("0x") + QString::number(device.irCapture, 16));
}
