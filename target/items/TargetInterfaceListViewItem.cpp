/*
 * Gives a row its texts. The name and connection are asked of the target at each call, but the
 * present count is taken once, at construction, so an existing row does not follow later changes
 * in it.
 */
#include "TargetInterfaceListViewItem.h"

#include "target/core/TargetInterface.h"

TargetInterfaceListViewItem::TargetInterfaceListViewItem(TargetInterface *target, const QString &className,
                                                         bool backgroundScan)
    : shown(target), classNameText(className), present(backgroundScan ? target->presentCount() : 0)
{
}

QString TargetInterfaceListViewItem::text() const
{
    return shown->targetName();
}

QString TargetInterfaceListViewItem::adornmentText(int column, int part) const
{
    if (column != 0 || part != 0)
        return QString();
    // Connection wins over the count: a connected target with 3 probes present shows "Connected".
    if (shown->connected())
        return QStringLiteral("Connected");
    if (present == 1)
        return QStringLiteral("Present");
    return present >= 2 ? QStringLiteral("%1 Present").arg(present) : QString();
}
