/*
 * Derives a line's class from its kind and, for diagnostics, from the bookmark's severity. The
 * icon, the scroll-bar marker and the filter buttons all build on that class, so kind and bookmark
 * must be set before any of them is asked for.
 */
#include "DiagnosticTextLogLine.h"

#include <editor/icons/CodeEditPixmaps.h>
#include <gui/actions/GuiSettings.h>
#include <settings/ColorSchemes.h>
#include <settings/EnvironmentPropertyValue.h>

namespace {
// A setting that does not exist counts as on.
bool settingOn(const char *key)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return !value || value->boolValue();
}
} // namespace

DiagnosticTextLogLine::Class DiagnosticTextLogLine::lineClass() const
{
    switch (kind) {
    case UnfilteredLine:
        return NoClass;
    case CommandLine:
        return CommandClass;
    case DiagnosticLine:
        // Severities 4 and 5 both count as errors; a diagnostic of severity 1 falls to the other
        // lines.
        switch (bookmark.kind()) {
        case 2:
            return NoteClass;
        case 3:
            return WarningClass;
        case 4:
        case 5:
            return ErrorClass;
        default:
            return OtherClass;
        }
    default:
        return OtherClass;
    }
}

const QPixmap *DiagnosticTextLogLine::icon() const
{
    CodeEditPixmaps *pixmaps = CodeEditPixmaps::defaultSet();
    if (!pixmaps)
        return nullptr;
    switch (lineClass()) {
    case ErrorClass:
        return pixmaps->pixmap(CodeEditPixmaps::Error);
    case WarningClass:
        return pixmaps->pixmap(CodeEditPixmaps::Warning);
    case NoteClass:
        return pixmaps->pixmap(CodeEditPixmaps::Note);
    case CommandClass:
        return pixmaps->pixmap(CodeEditPixmaps::Command);
    default:
        return nullptr;
    }
}

// Lines that are neither warnings nor errors, or whose setting is off, get an invalid colour. The
// settings are read on each call, so nothing is cached here.
QColor DiagnosticTextLogLine::markerColor() const
{
    const ColorScheme &scheme = ColorSchemes::instance().currentScheme();
    const Class shown = lineClass();
    if (shown == WarningClass && settingOn("Environment/Build Log/Show Warnings In Vertical Scroll Bar"))
        return scheme.entries[ColorScheme::Warning].color;
    if (shown == ErrorClass && settingOn("Environment/Build Log/Show Errors In Vertical Scroll Bar"))
        return scheme.entries[ColorScheme::Error].color;
    return QColor();
}
