#pragma once
// The search and navigation dock windows of the main window: references, outline, dashboard and
// source navigator.

class CorvelWindow;

void createReferencesWindow(CorvelWindow *window);
void createOutlineWindow(CorvelWindow *window);
// Its links reach the main window; the release-update icon is refreshed once it exists.
void createDashboardWindow(CorvelWindow *window);
void createSourceNavigatorWindow(CorvelWindow *window);
// Result rows of every results tree open their line in the window's editors, the match selected.
void openResultsIn(CorvelWindow *window);
// The installation's dashboard page, once the packages are in place.
void loadDashboard();
