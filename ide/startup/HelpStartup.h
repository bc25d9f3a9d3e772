#pragma once
// The help system of the main window over the installation's contents, and the help browser.

class CorvelWindow;

void createHelpSystem(CorvelWindow *window);
