#pragma once
// The process-wide choice between the light and the dark variant of the built-in icons, set once
// at start-up from the theme.
void setDarkIcons(bool dark);
bool darkIcons();
