#pragma once
// The picture a target shows in the targets window, named rather than drawn: targets live in
// programs without windows too, and only the window that shows the picture draws it.
#include <QString>

class TargetIcon
{
public:
    enum Kind {
        // The style's yes sign while connected, its no sign otherwise.
        ConnectionSign,
        // The icon theme's symbol of the name.
        ThemeSymbol,
        // The icon theme's symbol of the name with a green tick drawn on it while connected.
        ProbeSymbol,
        // A picture the target ships itself, named by its resource path.
        OwnImage,
    };

    static TargetIcon connectionSign(bool connected) { return {ConnectionSign, QString(), connected}; }
    static TargetIcon themeSymbol(const QString &name) { return {ThemeSymbol, name, false}; }
    static TargetIcon probeSymbol(const QString &name, bool connected) { return {ProbeSymbol, name, connected}; }
    static TargetIcon ownImage(const QString &resource) { return {OwnImage, resource, false}; }

    bool operator==(const TargetIcon &other) const
    {
        return kind == other.kind && name == other.name && connected == other.connected;
    }
    bool operator!=(const TargetIcon &other) const { return !(*this == other); }

    Kind kind;
    QString name;
    bool connected;
};
