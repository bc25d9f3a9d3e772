/*
 * Reads colours from the current scheme at each call and caches nothing here, so a new scheme
 * shows at the next query. The editor colours fall back to the widget's palette; with neither a
 * scheme colour nor a widget the result is an invalid colour. followColorScheme tells a widget
 * when to ask again.
 */
#include "SchemeColors.h"

#include <gui/groups/ShellHost.h>
#include <settings/ColorSchemes.h>

#include <QWidget>

namespace {
const QColor &entryColor(int index)
{
    return ColorSchemes::instance().currentScheme().entries[index].color;
}

QColor entryOrPalette(int index, const QWidget *widget, QPalette::ColorRole role)
{
    const QColor &color = entryColor(index);
    if (color.isValid() || !widget)
        return color;
    return widget->palette().color(role);
}
} // namespace

QColor editorBackgroundColor(const QWidget *widget)
{
    return entryOrPalette(ColorScheme::EditorBackground, widget, QPalette::Base);
}

QColor schemeTextColor(const QWidget *widget)
{
    return entryOrPalette(ColorScheme::EditorText, widget, QPalette::Text);
}

QColor schemeSelectionColor(const QWidget *widget)
{
    return entryOrPalette(ColorScheme::EditorSelection, widget, QPalette::Highlight);
}

QColor snippetHighlightColor(const QWidget *widget)
{
    // A snippet colour of the scheme keeps its own alpha; only the selection colour used in its
    // place is made half transparent.
    if (entryColor(ColorScheme::SnippetHighlight).isValid())
        return entryColor(ColorScheme::SnippetHighlight);
    QColor color = schemeSelectionColor(widget);
    if (color.isValid())
        color.setAlpha(128);
    return color;
}

QColor referenceHighlightColor()
{
    return entryColor(ColorScheme::ReferenceHighlight);
}

QColor cursorLineHighlightColor()
{
    return entryColor(ColorScheme::CursorLineHighlight);
}

QColor terminalSchemeColor(const QWidget *widget, int kind, bool bright)
{
    if (kind == 8 || kind == 9) {
        if (!widget)
            return QColor();
        return widget->palette().color(kind == 8 ? QPalette::Text : QPalette::Base);
    }
    // Out-of-range kinds become 0: both 12 and -3 give black, or bright black.
    if (kind < 0 || kind > 9)
        kind = 0;
    // Relies on the eight entries after each base being consecutive: bright kind 1 is
    // TerminalBrightBlack + 1, bright red.
    return entryColor((bright ? ColorScheme::TerminalBrightBlack : ColorScheme::TerminalBlack) + kind);
}

void followColorScheme(QWidget *widget, const char *slot)
{
    QWidget *window = ShellHost::current()->mainWindow();
    // Looking the signal up first avoids a failed connect and its runtime warning when the window
    // lacks it.
    if (window && window->metaObject()->indexOfSignal("colorSchemeUpdated()") >= 0)
        QObject::connect(window, SIGNAL(colorSchemeUpdated()), widget, slot);
}
