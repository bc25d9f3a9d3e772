#pragma once
// The search and navigation dock windows of the main window: references, outline, dashboard and
// source navigator.

class CorvelWindow;

void createNavigationWindows(CorvelWindow *window);
// Result rows of every results tree open their line in the window's editors, the match selected.
void openResultsIn(CorvelWindow *window);
// The installation's dashboard page, once the packages are in place.
void loadDashboard();
