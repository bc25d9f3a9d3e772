/*
 * Holds one flag, false until set, and hands it back.
 */
#include "IconVariant.h"

namespace {
bool darkVariant = false;
}

void setDarkIcons(bool dark)
{
    darkVariant = dark;
}

bool darkIcons()
{
    return darkVariant;
}
