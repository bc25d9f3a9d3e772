// FileType's picture, apart from the rest of the class: only programs that draw it link QtGui.
#include "BuiltinFileIcons.h"
#include "FileType.h"

#include <QPixmap>

QPixmap FileType::pixmap() const
{
    if (icon)
        return *icon;
    return builtinFileIcon(binary ? BuiltinFileIcon::BinaryType : BuiltinFileIcon::TextType);
}
