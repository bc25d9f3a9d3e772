#pragma once
// The targets window's image of a target's icon: the style's yes or no sign, a symbol of the icon
// theme, a probe's symbol with a green tick drawn on it while the target is connected, or a
// picture the target ships itself.
#include <target/core/TargetIcon.h>

#include <QIcon>

class TargetIconImage
{
public:
    // A null icon without a GUI application.
    static QIcon draw(const TargetIcon &icon);
};
