#pragma once
// A menu whose one entry is a narrowing chooser, as the IDE's choose-from-a-list menus show it.
class ChoiceNarrowingWidget;
class QMenu;

// The chooser as the menu's one entry, taking the keys typed into the menu, then the tip for the
// command that opens the same chooser.
void addChooserToMenu(QMenu *menu, ChoiceNarrowingWidget *chooser, int width, const char *command);
