#pragma once
// The toolkit's small built-in icons, drawn in the theme's text colour.
#include <QIcon>

// One horizontal stroke.
const QIcon &minusIcon();
// A horizontal and a vertical stroke.
const QIcon &plusIcon();
// A green tick and a red cross: a filter that is on, and one that is off.
const QIcon &tickIcon();
const QIcon &crossIcon();
