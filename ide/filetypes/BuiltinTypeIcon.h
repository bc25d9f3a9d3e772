#pragma once
// The built-in picture of a file type, from the icon catalogue; null when the catalogue has none.
#include <QPixmap>
#include <QString>

#include <memory>

std::unique_ptr<QPixmap> builtinTypeIcon(const char *name);
