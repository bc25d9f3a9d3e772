#pragma once
// The message box's kind icons: a 32 by 32 shield, blue with "i" (information), yellow with "!"
// (warning), red with a cross (critical), blue with "?" (question) and green with a tick (success).
#include <QPixmap>

QPixmap messageBoxShield(int kind);
