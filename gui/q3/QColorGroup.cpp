/*
 * Binds a palette to the one group that is read.
 */
#include "QColorGroup.h"

QColorGroup::QColorGroup(const QPalette &palette, QPalette::ColorGroup group) : pal(palette), grp(group)
{
}
