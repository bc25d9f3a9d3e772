#pragma once
// The history dock windows of the main window (recent files and projects, favourites, waypoints,
// browser history, tasks) and the history menus that the GUI definition places.

class CorvelWindow;
class HistoryManager;
class QString;

void createFileHistoryWindow(CorvelWindow *window);
void createProjectHistoryWindow(CorvelWindow *window);
// With the maker's predefined favourites, each offered once.
void createFavoritesWindow(CorvelWindow *window);
// Emptied at every start.
void createWaypointsWindow(CorvelWindow *window);
void createBrowserHistoryWindow(CorvelWindow *window);
void createTasksWindow(CorvelWindow *window);

// Adds the link to the favourites and to the record of offered ones, unless that record holds it.
void addDefaultFavorite(HistoryManager *favorites, HistoryManager *offered, const QString &title, const QString &url,
                        const QString &group, int importance, int flag);
