#pragma once
// What the Finished page says after a package's row: OK, or the failure of its download or
// installation in red.
#include <QString>

class PackageManagerTreeWidgetItem;

QString packageRowResultText(const PackageManagerTreeWidgetItem *row);
