#pragma once
// The targets window's image of a probe: the probe's symbol from the icon theme, with a green
// tick drawn on it while the target is connected.
#include <QIcon>
#include <QString>

class ProbeIcon
{
public:
    // A null icon without a GUI application: command-line programs never draw.
    static QIcon make(const QString &themeName, bool connected);
};
