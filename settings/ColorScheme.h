#pragma once
// A named colour scheme: 74 colour slots, each with foreground, background and bold, italic and
// underline marks, addressed by the slot's index in the fixed table of slot names.
#include <QColor>
#include <QString>
#include <QStringList>

struct ColorSchemeEntry {
    enum Style { Bold = 1, Italic = 2, Underline = 4 };
    int style = 0;
    // Unset (invalid) colours leave the choice to the user of the slot.
    QColor color;
    QColor background;
};

class ColorScheme
{
public:
    enum Flag { Hidden = 1, Fallback = 2 };
    enum { EntryCount = 74 };

    QString name;
    QString inherits;
    int flags = 0;
    ColorSchemeEntry entries[EntryCount];
};

// The slot names in index order, "editor-text" to "link".
const QStringList &colorSchemeColorNames();
