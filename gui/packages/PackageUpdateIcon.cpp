#include "PackageUpdateIcon.h"
#include "PackageSystem.h"

PackageUpdateIcon::PackageUpdateIcon(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("PackageUpdateIcon"));
    setAutoRaise(true);
    setIcon(QIcon::fromTheme(QStringLiteral("system-software-update")));
    setToolTip(QStringLiteral("Package updates are available"));
    connect(this, &QToolButton::clicked, this, [this] {
        emit activated();
        refresh();
    });
    setVisible(false);
}

void PackageUpdateIcon::refresh()
{
    bool updates = false;
    for (PackageSystemPackageInfo *package : PackageSystem::instance().packages())
        updates = updates || package->updateAvailable();
    setVisible(updates);
}
