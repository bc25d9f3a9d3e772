/*
 * Presents a target as a list row with an icon and a short status text. The connection state is
 * asked from the target whenever the text is wanted, while the probe count is cached and changes
 * only through updatePresent. The icon is a snapshot, so updateIcon has to be called after the
 * target connects or disconnects.
 */
#include "TargetInterfaceListViewItem.h"
#include "TargetIconImage.h"

#include <gui/icons/IconCatalogue.h>
#include <target/core/TargetInterface.h>

TargetInterfaceListViewItem::TargetInterfaceListViewItem(Q3ListView *view, Q3ListViewItem *after,
                                                         TargetInterface *target, const QString &className)
    : CorvelListViewItem(view, after, target->targetName()), shown(target), classNameText(className)
{
    setRenameEnabled(0, true);
    updateIcon();
}

QString TargetInterfaceListViewItem::adornmentText(int column, int part) const
{
    if (column != 0 || part != 0)
        return QString();
    // Being connected outranks the count: a connected target with two probes attached reads
    // "Connected".
    if (shown->connected())
        return QStringLiteral("Connected");
    if (presentCount == 1)
        return QStringLiteral("Present");
    // A count of 3 gives "3 Present"; 0 gives no text.
    return presentCount >= 2 ? QStringLiteral("%1 Present").arg(presentCount) : QString();
}

void TargetInterfaceListViewItem::updatePresent(bool backgroundScan)
{
    // With the scan off the count drops to 0, which also removes an earlier "Present" text.
    const int count = backgroundScan ? shown->presentCount() : 0;
    if (count == presentCount)
        return;
    presentCount = count;
    repaint();
}

void TargetInterfaceListViewItem::setFavorite(bool on)
{
    favorite = on;
    // Rank -1 sorts ahead of the 0 that other rows have.
    setSortRank(on ? -1 : 0);
    updateIcon();
}

void TargetInterfaceListViewItem::updateIcon()
{
    // A catalogue without the favourite icon gives null, and the row falls back to the target's
    // own icon.
    const QIcon *star = favorite ? ::iconPixmap(QStringLiteral("Favorites")) : nullptr;
    const QIcon icon = star ? *star : TargetIconImage::draw(shown->icon());
    setIcon(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
}
