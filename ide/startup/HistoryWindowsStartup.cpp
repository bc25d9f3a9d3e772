#include "HistoryWindowsStartup.h"

#include <gui/help/HistoryManager.h>
#include <gui/helpers/FileTypeFilters.h>
#include <ide/history/BookmarkPresenter.h>
#include <ide/history/HistoryListView.h>
#include <ide/history/HistoryMenu.h>
#include <ide/history/HistoryWindow.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>

#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>

namespace {

struct WindowSetUp
{
    const char *caption;
    const char *name;
    const char *identifier;
    const char *emptyText;
    QList<int> columns;
    QList<int> cycle;
    BookmarkFilter filter;
    bool grouped;
};

HistoryWindow *setUp(HistoryWindow *window, const WindowSetUp &setUp)
{
    window->setEmptyText(QLatin1String(setUp.emptyText));
    if (setUp.grouped) {
        window->setColumns(setUp.columns, setUp.cycle, setUp.filter);
        window->groupView();
    }
    return window;
}

HistoryWindow *createWindow(CorvelWindow *main, HistoryManager *store, const WindowSetUp &setUp)
{
    auto *window = new HistoryWindow(store, QLatin1String(setUp.caption), QIcon(), setUp.name, main, setUp.identifier);
    QObject::connect(window, &HistoryWindow::locateBookmark, main, &CorvelWindow::locateBookmark);
    return ::setUp(window, setUp);
}

// The menu lists the window's own store, with the window's show action to manage it.
void createMenu(CorvelWindow *main, const char *name, const BookmarkFilter &filter, const BookmarkPresenter &presenter,
                HistoryWindow *window)
{
    auto *menu = new HistoryMenu(window->historyMenuList(), &filter, &presenter, main, name, 20, window->showAction());
    QObject::connect(menu, &HistoryMenu::linkClicked, main, qOverload<const Bookmark &>(&CorvelWindow::linkClicked));
}

// The menus keep pointers to these: they live as long as the program.
const BookmarkFilter lastVisited(7, 0, 0), visitCount(6, 0, 0), rating(3, 0, 0);
const BookmarkPresenter byDayShort(7, 4), byDayWithTitle(7, 3), byDay(7, 0), byRating(3, 0);

// Links to the wider world, offered after the maker's own: resellers, communities, chip families and news.
struct WorldFavorite
{
    const char *title, *url;
    int importance;
};

const struct
{
    const char *group;
    QList<WorldFavorite> links;
} worldFavorites[] = {
    {"Tavisk Associates Resellers",
     {{"Australia", "https://www.tavisk.example/resellers/au", 0},
      {"Brazil", "https://www.tavisk.example/resellers/br", 0},
      {"China", "https://www.tavisk.example/resellers/cn", 0},
      {"France", "https://www.tavisk.example/resellers/fr", 0},
      {"Germany", "https://www.tavisk.example/resellers/de", 0},
      {"India", "https://www.tavisk.example/resellers/in", 0},
      {"Italy", "https://www.tavisk.example/resellers/it", 0},
      {"Japan", "https://www.tavisk.example/resellers/jp", 0},
      {"Korea", "https://www.tavisk.example/resellers/kr", 0},
      {"Sweden", "https://www.tavisk.example/resellers/se", 0},
      {"United Kingdom", "https://www.tavisk.example/resellers/uk", 0},
      {"United States", "https://www.tavisk.example/resellers/us", 0}}},
    {"Forums, Mailing Lists, and Online Resources",
     {{"Arm Community", "https://community.arm.com/", 5},
      {"GCC Help Mailing List", "https://gcc.gnu.org/mailman/listinfo/gcc-help", 4},
      {"Newlib Mailing List", "https://sourceware.org/newlib/", 3},
      {"LLVM Discourse", "https://discourse.llvm.org/", 3},
      {"ST Community", "https://community.st.com/", 4},
      {"NXP Community", "https://community.nxp.com/", 4},
      {"Nordic DevZone", "https://devzone.nordicsemi.com/", 4},
      {"TI E2E Forums", "https://e2e.ti.com/", 3},
      {"Microchip Forums", "https://forum.microchip.com/", 3},
      {"Stack Overflow: embedded", "https://stackoverflow.com/questions/tagged/embedded", 2},
      {"EEVblog Electronics Forum", "https://www.eevblog.com/forum/", 1}}},
    {"Microcontrollers",
     {{"Cortex-M > Arm", "https://developer.arm.com/Processors#q=cortex-m", 0},
      {"STM32 > STMicroelectronics", "https://www.st.com/stm32", 0},
      {"LPC > NXP Semiconductors", "https://www.nxp.com/lpc", 0},
      {"Kinetis > NXP Semiconductors", "https://www.nxp.com/kinetis", 0},
      {"nRF52 > Nordic Semiconductor", "https://www.nordicsemi.com/Products/nRF52-Series", 0},
      {"SAM > Microchip Technology", "https://www.microchip.com/sam", 0},
      {"MSPM0 > Texas Instruments", "https://www.ti.com/mspm0", 0},
      {"EFM32 > Silicon Labs", "https://www.silabs.com/mcu/32-bit", 0},
      {"RP2040 > Raspberry Pi", "https://www.raspberrypi.com/products/rp2040/", 0},
      {"XMC > Infineon Technologies", "https://www.infineon.com/xmc", 0},
      {"RA > Renesas Electronics", "https://www.renesas.com/ra", 0}}},
    {"Industry News",
     {{"Embedded.com", "https://www.embedded.com/", 4},
      {"EE Times", "https://www.eetimes.com/", 4},
      {"Electronics Weekly", "https://www.electronicsweekly.com/", 3},
      {"Embedded Computing Design", "https://embeddedcomputing.com/", 3},
      {"Hackaday", "https://hackaday.com/blog/feed/", 3}}},
};

// The predefined favourites, offered once: a favourite the user deleted stays deleted.
void addDefaultFavorites(CorvelWindow *window)
{
    HistoryManager *offered = autoAddedFavorites;
    const QString maker = QLatin1String(companyName());
    const QString site = QLatin1String(productUrl());
    const QString tutorial = QTx::installDirectory().replace(QLatin1Char('\\'), QLatin1Char('/'))
                             + QStringLiteral("/html/ide_tutorial.htm");
    const struct
    {
        QString title, url;
        int importance;
    } links[] = {
        {QStringLiteral("Getting Started"), tutorial, 4},
        {QStringLiteral("Frequently Asked Questions"), window->redirectURL(QStringLiteral("faq")), 5},
        {maker + QStringLiteral(" Home Page"), site, 2},
        {QStringLiteral("Quenmark Suggestion Forum"), window->redirectURL(QStringLiteral("suggestion")), 3},
        {maker + QStringLiteral(" on Social Media"), QStringLiteral("https://social.tavisk.example/quenmark"), 1},
        {QStringLiteral("Quenmark Downloads"), site + QStringLiteral("/downloads"), 2},
        {QStringLiteral("Technical Support"), window->redirectURL(QStringLiteral("support")), 3},
        {maker + QStringLiteral(" News"), site + QStringLiteral("/news.rss"), 5},
    };
    for (const auto &link : links)
        addDefaultFavorite(window->favoritesList(), offered, link.title, link.url, maker, link.importance, 1);
    for (const auto &group : worldFavorites)
        for (const WorldFavorite &link : group.links)
            addDefaultFavorite(window->favoritesList(), offered, QLatin1String(link.title), QLatin1String(link.url),
                               QLatin1String(group.group), link.importance, 0);
}

} // namespace

void addDefaultFavorite(HistoryManager *favorites, HistoryManager *offered, const QString &title, const QString &url,
                        const QString &group, int importance, int flag)
{
    Bookmark link(url, -1, -1, title, 0);
    link.setTitle(title);
    if (offered->containsLink(link))
        return;
    favorites->addFavorite(title, url, group, importance, flag != 0, QString());
    offered->addFavorite(title, url, group, importance, flag != 0, QString());
}

void createFileHistoryWindow(CorvelWindow *main)
{
    Bookmark::setFileTypeNamer(fileTypeNameForSuffix);
    HistoryWindow *files =
        createWindow(main, main->fileHistoryList(),
                     {"Recent Files", "FileHistoryWindow", "$ide_file_history_window", "No history", {5},
                      {7, 11, 25, 0}, BookmarkFilter(7, 5, 0), true});
    createMenu(main, "RecentFilesMenu", lastVisited, byDayShort, files);
    createMenu(main, "MostVisitedFilesMenu", visitCount, byDayWithTitle, files);
}

void createProjectHistoryWindow(CorvelWindow *main)
{
    HistoryWindow *projects =
        createWindow(main, main->projectHistoryList(),
                     {"Recent Projects", "ProjectHistoryWindow", "$ide_project_history_window", "No history", {1, 10},
                      {7, 11, 0}, BookmarkFilter(7, 5, 0), true});
    createMenu(main, "RecentProjectsMenu", lastVisited, byDay, projects);
    createMenu(main, "MostVisitedProjectsMenu", visitCount, byDayShort, projects);
}

void createFavoritesWindow(CorvelWindow *main)
{
    HistoryWindow *favorites =
        createWindow(main, main->favoritesList(),
                     {"Favorites", "FavoritesWindow", "$ide_favorites_window", "No favorites", {1, 3, 10}, {9, 11, 0},
                      BookmarkFilter(9, 1, 0), true});
    addDefaultFavorites(main);
    createMenu(main, "FavoritesMenu", rating, byRating, favorites);
}

void createWaypointsWindow(CorvelWindow *main)
{
    // The trail of the last session means nothing in this one.
    main->waypointsWindow()->historyMenuList()->clear();
    setUp(main->waypointsWindow(), {"Waypoints", "WaypointsWindow", "$ide_waypoint_window", "No waypoints", {1, 5, 20},
                                    {0}, BookmarkFilter(0, 24, 0), true});
}

void createBrowserHistoryWindow(CorvelWindow *main)
{
    HistoryWindow *pages = createWindow(main, main->browserHistoryList(),
                                        {"Browser History", "BrowserHistoryWindow", "$ide_browser_history_window",
                                         "No history", {}, {}, BookmarkFilter(), false});
    createMenu(main, "BrowserHistoryMenu", lastVisited, byDay, pages);
    createMenu(main, "MostVisitedPagesMenu", visitCount, byDay, pages);
}

void createTasksWindow(CorvelWindow *main)
{
    HistoryManager *taskStore = taskHistory;
    HistoryWindow *tasks = createWindow(main, taskStore,
                                        {"Tasks", "TasksWindow", "$ide_tasks_window", "No tasks", {1, 9, 2}, {2, 9, 0},
                                         BookmarkFilter(2, 12, 0), true});
    tasks->setAcceptDrops(true);
    createMenu(main, "TasksMenu", rating, byRating, tasks);
}
