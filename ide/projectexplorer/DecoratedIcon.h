#pragma once
// An explorer icon with its overlays: a box with an arrow at the bottom left for what a dynamic
// folder shows (dark red), a file outside its project (purple) or a linked solution (white, the
// shortcut arrow), a padlock at the bottom right for
// what cannot be edited, and the whole icon greyed for what is excluded from the build. Each
// combination is drawn once and kept for the life of the program.
#include <QPixmap>

enum DecoratedIconFlag : unsigned { DynamicOverlay = 1, NonLocalOverlay = 2, Greyed = 4, Padlock = 8, ShortcutArrow = 16 };

// The base itself without flags; null for a null base.
const QPixmap *decoratedIcon(const QPixmap *base, unsigned flags);
