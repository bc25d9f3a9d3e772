#include "PackageUpdateIcon.h"
#include "PackageSystem.h"

PackageUpdateIcon::PackageUpdateIcon(QWidget *parent) : CorvelUpdateIcon(parent)
{
    setObjectName(QStringLiteral("PackageUpdateIcon"));
    setToolTip(QStringLiteral("<p><b>Package Updates Available</b></p><p>Click here to see updates.</p>"));
}

void PackageUpdateIcon::refresh()
{
    setVisible(PackageSystem::instance().packageSet().hasUpdates());
}

void PackageUpdateIcon::activate()
{
    emit activated();
    refresh();
}
