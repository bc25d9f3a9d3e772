#pragma once
// The icon images of the editor's colour page and the clipboard ring: the icon set's paste and
// delete icons, and the 16 by 16 letters of the three text effects, light on dark while the icons
// are dark and dark on light otherwise.
#include <QIcon>

class CorvelIcons
{
public:
    static QIcon paste();
    static QIcon remove();
    static QIcon bold();
    static QIcon italic();
    static QIcon underline();
};
