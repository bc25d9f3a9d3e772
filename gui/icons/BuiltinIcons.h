#pragma once
// The toolkit's small built-in icons, drawn in the theme's text colour.
#include <QIcon>

// One horizontal stroke.
const QIcon &minusIcon();
// A horizontal and a vertical stroke.
const QIcon &plusIcon();
// Three dots: more to come behind the button.
const QIcon &ellipsisIcon();
// A green tick and a red cross: a filter that is on, and one that is off.
const QIcon &tickIcon();
const QIcon &crossIcon();
// The disclosure toggle's 16 by 16 pictures, a minus while revealed and a plus while concealed, in
// the light or the dark icon variant as the flag says when first asked for.
const QIcon &disclosureIcon(bool revealed);
