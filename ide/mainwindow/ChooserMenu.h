#pragma once
// The IDE's narrowing choosers, shown the one way everywhere: as the one entry of a menu, or as a
// pop-up over a window.
#include <Qt>

class ChoiceNarrowingWidget;
class QMenu;
class QWidget;

// The chooser as the menu's one entry, taking the keys typed into the menu, then the tip for the
// command that opens the same chooser.
void addChooserToMenu(QMenu *menu, ChoiceNarrowingWidget *chooser, int width, const char *command);
// The chooser as a frameless pop-up, `width` wide, over the top right of `over` shifted `left`
// pixels to the left: it takes the keys typed, a click outside or Escape closes it, and it is
// deleted when it closes. Other window flags give it another shape, a tool window for one.
void showChooserPopup(QWidget *chooser, QWidget *over, int left = 380, int width = 350,
                      Qt::WindowFlags flags = Qt::Popup | Qt::FramelessWindowHint |
                                              Qt::X11BypassWindowManagerHint | Qt::WindowOverridesSystemGestures);
