// Internal links, help and web browser: the address dispatcher every link of the IDE ends in, the
// help browser's history and commands, the Help menu and the external web browser.
#include "CorvelWindow.h"
#include "FocusChain.h"
#include "MainWindowGlobals.h"

#include <base/core/InstallDirectories.h>
#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <base/qtx/ExternalPrograms.h>
#include <base/qtx/MarkdownPage.h>
#include <gui/actions/Actions.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/dialogs/AboutDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/groups/WindowGroup.h>
#include <web/HelpBrowser.h>
#include <gui/help/ContentsListView.h>
#include <gui/help/HelpContentsWindow.h>
#include <gui/help/HelpSystem.h>
#include <web/HelpView.h>
#include <gui/help/DownloadsWindow.h>
#include <gui/help/HistoryManager.h>
#include <gui/help/NewsFeed.h>
#include <base/core/UserDirectories.h>
#include <base/xml/BoundedDomContent.h>
#include <gui/help/LinkPolicy.h>
#include <gui/help/WebAddresses.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/packages/PackageSystem.h>
#include <gui/shell/URLInterface.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QUrl>

namespace {

const char textSizeKey[] = "Environment/Browser/Text Size";
// Sizes run from 0 to 4. The stepping methods wrap by this count and the five direct ones pass
// fixed numbers, so they have to change together.
const int textSizeCount = 5;

// Null when there are no settings or no such entry; every caller has its own fallback for that.
EnvironmentPropertyValue *environmentValue(const char *key)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->builtinValue(QLatin1String(key)) : nullptr;
}

// A text that begins with "/" is a file path with an optional "#" fragment; anything else a URL.
QUrl parsedAddress(const QString &address)
{
    // QUrl("/doc/a.html") would have no scheme and not count as a local file, so paths are
    // converted explicitly. "/doc/a.html#x#y" gives the file "/doc/a.html" and the fragment "x#y",
    // since only the first "#" divides.
    if (!address.startsWith(QLatin1Char('/')))
        return QUrl(address);
    QUrl url = QUrl::fromLocalFile(address.section(QLatin1Char('#'), 0, 0));
    if (address.contains(QLatin1Char('#')))
        url.setFragment(address.section(QLatin1Char('#'), 1));
    return url;
}

QString fileNameOf(const QUrl &url)
{
    return url.path().section(QLatin1Char('/'), -1);
}

// Everything after the first "." of the file name: "a.tar.gz" gives "tar.gz".
QString completeSuffixOf(const QString &fileName)
{
    const int dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

// Pages of no protocol (relative), "file" or "dynamic" make the history.
bool entersHistory(const QString &address)
{
    const QString protocol = address.startsWith(QLatin1Char('/')) ? QStringLiteral("file") : QUrl(address).scheme();
    return protocol.isEmpty() || protocol == QLatin1String("file") || protocol == QLatin1String("dynamic");
}

// A path that is not absolute is taken inside the installation.
QString installationPath(const QString &path)
{
    return QDir::isAbsolutePath(path) ? path : QTx::installDirectory() + QLatin1Char('/') + path;
}

// QLinkedList::clear() trips GCC's free-nonheap check on Qt's shared empty list.
void empty(QLinkedList<QString> &list)
{
    list.erase(list.begin(), list.end());
}

} // namespace

HistoryManager *CorvelWindow::newsFeeds()
{
    return newsHistory;
}

// Makes the browser on first demand and wires its view to the window once. helpBrowser stays null
// until then, so code that must not create it tests the pointer and does not call this.
HelpBrowser *CorvelWindow::helpBrowserWindow()
{
    if (!helpBrowser) {
        helpBrowser = new HelpBrowser(this);
        HelpView *view = helpBrowser->view();
        connect(view, &HelpView::linkClicked, this, qOverload<const QString &>(&CorvelWindow::linkClicked));
        connect(view, &HelpView::highlighted, this, &CorvelWindow::linkHighlighted);
        connect(view, &HelpView::contextMenuRequested, this, &CorvelWindow::webBrowserContextMenuRequested);
        connect(view, SIGNAL(message(const QString &)), corvelStatusBar, SLOT(showMessage(const QString &)));
        if (editLeftGroup)
            editLeftGroup->addWidget(helpBrowser, 0);
    }
    return helpBrowser;
}

// Builds the help system on first demand, with its contents window, connections and place in the
// right top group. helpSystem is set first, so a call that comes back here during the setup finds
// the object and does not build another.
HelpSystem *CorvelWindow::helpSystemObject()
{
    if (!helpSystem) {
        helpSystem = new HelpSystem(this);
        ContentsListViewItem::setFileTypes(&fileTypes());
        HelpContentsWindow *contents = helpSystem->contentsWindow();
        connect(contents, &HelpContentsWindow::linkClicked, this, qOverload<const QString &>(&CorvelWindow::linkClicked));
        connect(contents->contentsView(), &ContentsListView::externalBrowserRequested, this,
                &CorvelWindow::externalBrowserShowURL);
        contents->setPackageDocuments(packageDocumentsList());
        if (ideActions) {
            // The signals and slots here are matched by name at run time: a renamed one still
            // compiles, and the topic action then does nothing.
            if (QObject *next = ideActions->actionByName(QStringLiteral("HelpNextTopic")))
                connect(next, SIGNAL(activated()), contents, SLOT(nextTopic()));
            if (QObject *previous = ideActions->actionByName(QStringLiteral("HelpPrevTopic")))
                connect(previous, SIGNAL(activated()), contents, SLOT(previousTopic()));
        }
        if (rightTopGroup)
            rightTopGroup->addWidget(contents, 0);
        // The installation's contents file is registered before initialize(). helpReload calls
        // initialize() again later, without repeating the connections above.
        helpSystem->addContentsFile(QTx::installDirectory() + QStringLiteral("/html/contents.xml"));
        helpSystem->initialize();
    }
    return helpSystem;
}

HelpContentsWindow *CorvelWindow::helpContents()
{
    return helpSystemObject()->contentsWindow();
}

HistoryManager *CorvelWindow::browserHistoryList()
{
    return browserHistory;
}

HistoryManager *CorvelWindow::favoritesList()
{
    return browserFavorites;
}

// Both texts are inserted as markup without escaping, so a caller with plain text has to escape it
// first. The style sheets are taken from the installation, which gives generated pages the look of
// the installed ones.
QString CorvelWindowBrowserState::helpPageHtml(const QString &body, const QString &title)
{
    QString page = QStringLiteral("<html><head><title>") + title + QStringLiteral("</title>");
    for (const char *sheet : {"/html/qel/styles/default.css", "/html/qel/styles/qel.css",
                              "/html/qel/styles/qel-doc-page.css", "/html/qel/styles/theme.css"})
        page += QStringLiteral("<link rel=\"STYLESHEET\" type=\"text/css\" href=\"file:///") + QTx::installDirectory()
                + QLatin1String(sheet) + QStringLiteral("\">");
    return page + QStringLiteral("</head><body><div id=\"qel-content\">") + body + QStringLiteral("</div></body></html>");
}

void CorvelWindow::linkClicked(const QString &address)
{
    // A page from outside the installation (a download, a user's file) may show and link, but not
    // run the IDE's commands.
    HelpView *view = helpBrowser ? helpBrowser->view() : nullptr;
    // The policy is asked only when the signal comes from the help view itself. Calls from the
    // window's own code, such as browseHome, have another sender or none and go straight to
    // focusURL.
    if (view && sender() == view && !LinkPolicy::allows(view->pageAddress(), address, QTx::installDirectory())) {
        showWarning(QStringLiteral("Link ignored: \"") + address
                    + QStringLiteral("\" runs a command and the page is not part of the installation"));
        updateNavigationActions();
        return;
    }
    focusURL(address);
    updateNavigationActions();
}

// Chooses by scheme first and by suffix after that, and the first match wins, so the order of the
// branches matters. An http address ending in ".html" goes to the external browser because the web
// test precedes the suffix test, and a "pdf" goes there even when it is a local file. An empty
// address matches nothing and only refreshes the navigation actions.
void CorvelWindow::focusURL(const QString &address)
{
    const QUrl url = parsedAddress(address);
    const QString fileName = fileNameOf(url);
    const QString suffix = completeSuffixOf(fileName);
    const QString scheme = url.scheme();
    const QString host = url.host();
    const bool dynamic = scheme == QLatin1String("dynamic");

    auto showHelp = [&] {
        // Syncing needs an entry in the contents, so the action is switched off for a page that
        // has none and on again for the next one that does.
        auto setSyncEnabled = [](bool on) {
            if (ideActions)
                if (QObject *sync = ideActions->actionByName(QStringLiteral("HelpSyncContents")))
                    sync->setProperty("enabled", on);
        };
        if (!url.isLocalFile() && !dynamic && scheme != QLatin1String("help") && scheme != QLatin1String("search")) {
            externalBrowserShowURL(address);
        } else {
            HelpView *view = helpBrowserWindow()->view();
            // Contents entries are looked up without the anchor, which is put back for display:
            // "a.html#b" is searched as "a.html" and shown with "#b" at the end of the entry's
            // file.
            const int hash = address.indexOf(QLatin1Char('#'));
            const QString base = hash < 0 ? address : address.left(hash);
            const QString anchor = hash < 0 ? QString() : address.mid(hash);
            if (dynamic) {
                QString body, title;
                if (host == QLatin1String("packages"))
                    PackageSystem::instance().packagePage(url, body, title);
                setSyncEnabled(true);
                // The title is package data: text, never markup of the page.
                view->showHtml(helpPageHtml(body, title.toHtmlEscaped()), title, address);
            } else {
                ContentsListViewItem *item = helpContents()->findContentsItem(base);
                const QString title = item ? item->pageItem()->title() : QString();
                if (title.isEmpty()) {
                    setSyncEnabled(false);
                    view->showUrl(address, QString());
                } else {
                    setSyncEnabled(true);
                    // The entry's help address as the local file it names.
                    const QUrl resolved(item->url(true));
                    const QString file = resolved.isLocalFile() ? resolved.toLocalFile() : item->url(true);
                    view->showUrl(file + anchor, title);
                    // The bookmark leaves the anchor out, so visits to different places of one
                    // page are recorded under the same address.
                    browserHistoryList()->addBookmark(Bookmark(file, -1, -1, title, 0));
                }
            }
        }
        focusWindow(helpBrowserWindow());
        // Going to a help or search page leaves the history as it is.
        if (entersHistory(address) && address != currentUrl && !currentUrl.isEmpty()) {
            // Going to a new page drops the way forward. backHistory has the nearest page first:
            // with B shown and [A] behind it, a link to C leaves [B, A]. An address equal to
            // currentUrl changes nothing, which browseBack and browseForward rely on.
            empty(forwardHistory);
            backHistory.prepend(currentUrl);
        }
        currentUrl = address;
        emit message(QString());
    };

    auto showMarkdown = [&] {
        QFile file(url.toLocalFile());
        // A file that cannot be read leaves the shown page, the history and currentUrl as they
        // were.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        QString title;
        const QString page = markdownToHtmlPage(file.readAll(), MarkdownTakeTitle | MarkdownMakePage, title);
        helpBrowserWindow()->view()->showHtml(helpPageHtml(page, title), QString(), address);
        focusWindow(helpBrowserWindow());
        // The same history rule as in showHelp; entersHistory needs no asking, because only local
        // files get here.
        if (address != currentUrl && !currentUrl.isEmpty()) {
            empty(forwardHistory);
            backHistory.prepend(currentUrl);
        }
        currentUrl = address;
        emit message(QString());
    };

    // The project window is brought up only if a project system exists after the attempt, so a
    // solution that did not open gets no message of success.
    auto openSolutionAt = [&](const QString &path) {
        openSolution(installationPath(path), true);
        if (projectSystem()) {
            showWindow(projectWindow);
            showMessage(QStringLiteral("Solution \"") + QFileInfo(path).fileName() + QStringLiteral("\" opened"));
        }
    };

    // The four package commands are told apart by the host and have to precede the plain "sw"
    // branch, which would otherwise take them for file names.
    if (scheme == QLatin1String("sw") && host == QLatin1String("install-package")) {
        installPackages(QStringList{fileName});
    } else if (scheme == QLatin1String("sw") && host == QLatin1String("manage-packages")) {
        managePackages();
    } else if (scheme == QLatin1String("sw") && host == QLatin1String("update-packages")) {
        updatePackages();
    } else if (scheme == QLatin1String("sw") && host == QLatin1String("update-package")) {
        updatePackages(QStringList{fileName});
    } else if (scheme == QLatin1String("sw")) {
        openFile(Path(address.mid(5)), 0);
    } else if (scheme == QLatin1String("action")) {
        const QString name = address.mid(9).remove(QLatin1Char('/'));
        if (ideActions)
            ideActions->actionActivateByName(name);
    } else if (scheme == QLatin1String("project")) {
        openSolution(installationPath(systemMacros()->replaceMacros(MacroMap(), address.mid(10), false, true)), true);
        showWindow(projectWindow);
    } else if (scheme == QLatin1String("external-redirect")) {
        QString key = address.mid(20);
        if (key.endsWith(QLatin1Char('/')))
            key.chop(1);
        externalBrowserShowRedirect(key);
    } else if (scheme == QLatin1String("external-file")) {
        // Only "external-file:" is dropped, so the path keeps its slash.
        // "external-file:/doc/a.html?package_dependencies=x;y" gives the file "/doc/a.html" and
        // the packages x and y.
        const QString rest = address.mid(14);
        const QString file = QUrl::fromLocalFile(rest.section(QLatin1Char('?'), 0, 0)).toString();
        const QStringList parts = rest.split(QLatin1Char('?'), Qt::SkipEmptyParts);
        QStringList packages;
        if (parts.size() >= 2)
            for (const QString &parameter : parts[1].split(QLatin1Char('&'), Qt::SkipEmptyParts))
                if (parameter.startsWith(QLatin1String("package_dependencies=")))
                    packages += parameter.mid(21).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // The file opens only if it names no packages or installMissingPackages reports success.
        if (packages.isEmpty() || installMissingPackages(packages))
            externalBrowserShowURL(file);
    } else if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || suffix == QLatin1String("pdf")) {
        externalBrowserShowURL(address);
    } else if (dynamic || scheme == QLatin1String("help") || scheme == QLatin1String("search")
               || suffix == QLatin1String("htm") || suffix == QLatin1String("html") || suffix == QLatin1String("txt")) {
        showHelp();
    } else if (suffix == QLatin1String("md") && url.isLocalFile()) {
        showMarkdown();
    } else if (suffix.compare(QLatin1String("duz"), Qt::CaseInsensitive) == 0
               || suffix.compare(QLatin1String("olnProject"), Qt::CaseInsensitive) == 0) {
        openSolutionAt(systemMacros()->replaceMacros(MacroMap(), url.toLocalFile(), true, true));
    } else if (!address.isEmpty()) {
        // toLocalFile() applies to "file" addresses only, so an address without a scheme is opened
        // by its plain path; a fragment is lost either way.
        const QString path = scheme == QLatin1String("file") ? url.toLocalFile() : url.path();
        openFile(Path(systemMacros()->replaceMacros(MacroMap(), path, true, true)), 0);
    }
    updateNavigationActions();
}

// Remembers the link under the mouse for browseOpenExternal. An empty address means that the mouse
// has left the link, and clears both the memory and the status bar.
void CorvelWindow::linkHighlighted(const QString &address)
{
    highlightedLink = address;
    if (address.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(address);
}

void CorvelWindow::webBrowserContextMenuRequested(const QPoint &position)
{
    auto *menu = new CorvelPopupMenu(this, "BrowserContextMenu");
    GUIBuilder::populate(menu, QStringLiteral("BrowserContextMenu"));
    clearShortcuts(menu);
    // The second argument places the menu so that its first entry lies at the position; value(0)
    // gives null for an empty menu, which exec() accepts.
    menu->exec(position, menu->actions().value(0));
    // The menu is a child of the window, so without this each right click would leave one behind
    // until the window closes.
    delete menu;
}

// Moves currentUrl before calling focusURL, so the address equals the current one and is not
// entered again. With C shown and [B, A] behind it, B is shown, [A] remains and C is added to
// forwardHistory. Without a page behind, the present one is loaded again.
void CorvelWindow::browseBack()
{
    if (!backHistory.isEmpty()) {
        forwardHistory.append(currentUrl);
        currentUrl = backHistory.takeFirst();
    }
    focusURL(currentUrl);
    updateNavigationActions();
}

// The reverse of browseBack: forwardHistory has its nearest page at the end, so it is taken from
// there. Unlike browseBack, it loads nothing when there is nowhere to go.
void CorvelWindow::browseForward()
{
    if (!forwardHistory.isEmpty()) {
        backHistory.prepend(currentUrl);
        currentUrl = forwardHistory.takeLast();
        focusURL(currentUrl);
    }
    updateNavigationActions();
}

void CorvelWindow::browseRefresh()
{
    focusURL(currentUrl);
}

void CorvelWindow::browseHome()
{
    linkClicked(HelpContentsWindow::homePageUrl());
}

// Prefers the link under the mouse, as needed by a command chosen over a link, and falls back on
// the shown page.
void CorvelWindow::browseOpenExternal()
{
    if (highlightedLink.isEmpty()) {
        externalBrowserShowURL(currentUrl);
        return;
    }
    QString link = highlightedLink;
    // Both tests are needed: QDir also calls "http:" addresses relative, and the scheme tells them
    // apart. On the page "/doc/a/b.html" the link "c.html" becomes "/doc/a/c.html".
    if (QDir::isRelativePath(link) && QUrl(link).scheme().isEmpty()) {
        const QString page = currentUrl.startsWith(QLatin1Char('/')) ? currentUrl : QUrl(currentUrl).toLocalFile();
        link = QFileInfo(page).absolutePath() + QLatin1Char('/') + link;
    }
    externalBrowserShowURL(link);
}

// Wraps from the largest size to the smallest: 4 + 1 = 5 gives 0. Without a setting it starts from
// 2, the medium size.
void CorvelWindow::browseIncreaseTextSize()
{
    EnvironmentPropertyValue *size = environmentValue(textSizeKey);
    setWebBrowserTextSize(((size ? size->intValue() : 2) + 1) % textSizeCount);
}

void CorvelWindow::browseDecreaseTextSize()
{
    EnvironmentPropertyValue *size = environmentValue(textSizeKey);
    // The count is added first because the remainder of a negative number is negative in C++: from
    // 0, 0 + 5 - 1 = 4 wraps to the largest size, where -1 % 5 would give -1.
    setWebBrowserTextSize(((size ? size->intValue() : 2) + textSizeCount - 1) % textSizeCount);
}

void CorvelWindow::browseSmallestTextSize()
{
    setWebBrowserTextSize(0);
}

void CorvelWindow::browseSmallerTextSize()
{
    setWebBrowserTextSize(1);
}

void CorvelWindow::browseMediumTextSize()
{
    setWebBrowserTextSize(2);
}

void CorvelWindow::browseLargerTextSize()
{
    setWebBrowserTextSize(3);
}

void CorvelWindow::browseLargestTextSize()
{
    setWebBrowserTextSize(4);
}

// Only stores the size and tells the browser nothing directly; without the setting the request is
// dropped.
void CorvelWindow::setWebBrowserTextSize(int size)
{
    if (EnvironmentPropertyValue *value = environmentValue(textSizeKey))
        value->setValue(size);
}

// currentUrl is cleared as well, so the page shown at the moment does not enter backHistory with
// the next link. A refresh after this has no address and loads nothing.
void CorvelWindow::webClearHistory()
{
    empty(backHistory);
    empty(forwardHistory);
    currentUrl.clear();
    updateNavigationActions();
}

// Focuses the view when the browser exists; the first use creates the browser and focuses that.
void CorvelWindow::viewWebBrowser()
{
    focusWindow(helpBrowser ? static_cast<QWidget *>(helpBrowser->view()) : helpBrowserWindow());
}

void CorvelWindow::showDashboard()
{
    if (QWidget *dashboard = findChild<QWidget *>(QStringLiteral("Dashboard")))
        showWindow(dashboard);
}

void CorvelWindow::helpSyncContents()
{
    helpContents()->syncContents(currentUrl);
}

// The contents are built anew, so the entry of the current page is looked up again afterwards.
void CorvelWindow::helpReload()
{
    helpSystemObject()->initialize();
    helpSyncContents();
}

// A widget in the focus chain with its own help() slot comes first. Otherwise the page is found
// from object names between the focus widget and the top; if none of them begins with "$", nothing
// happens.
void CorvelWindow::helpHelpClicked()
{
    QWidget *focus = QApplication::focusWidget();
    if (QObject *owner = focusChainSlotOwner("help()")) {
        QMetaObject::invokeMethod(owner, "help");
        return;
    }
    const QString directory = QFileInfo(HelpContentsWindow::homePageUrl()).absolutePath();
    QString anchor;
    // The nearest "#" name becomes the anchor and the first "$" name ends the climb: "#find"
    // inside "$editor" opens "editor.htm#find" in the home page's directory. A "#" name above the
    // "$" one is not reached.
    for (QObject *object = focus; object; object = object->parent()) {
        const QString name = object->objectName();
        if (name.startsWith(QLatin1Char('$'))) {
            linkClicked(directory + QLatin1Char('/') + name.mid(1) + QStringLiteral(".htm") + anchor);
            return;
        }
        if (name.startsWith(QLatin1Char('#')) && anchor.isEmpty())
            anchor = name;
    }
}

void CorvelWindow::helpAboutClicked()
{
    AboutDialog about(this);
    about.exec();
}

void CorvelWindow::helpFAQClicked()
{
    externalBrowserShowRedirect(QStringLiteral("faq"));
}

void CorvelWindow::helpSuggestionClicked()
{
    externalBrowserShowRedirect(QStringLiteral("suggestion"));
}

void CorvelWindow::helpSupportClicked()
{
    externalBrowserShowRedirect(QStringLiteral("support"));
}

void CorvelWindow::helpHomePageClicked()
{
    externalBrowserShowURL(QLatin1String(supportUrl("home")));
}

QString CorvelWindow::redirectURL(const QString &key)
{
    return QLatin1String(supportUrl(key.toLatin1().constData()));
}

void CorvelWindow::externalBrowserShowRedirect(const QString &key)
{
    externalBrowserShowURL(redirectURL(key));
}

// Every external address ends here, those of sendMail and the redirects included, so all of them
// depend on the browser setting and show the warning when it is empty.
void CorvelWindow::externalBrowserShowURL(const QString &address)
{
    if (address.isEmpty())
        return;
    EnvironmentPropertyValue *browser = environmentValue("Environment/External Web Browser");
    const QString command = browser ? browser->value() : QString();
    if (command.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Warning"),
                             QStringLiteral("<p>No external web browser command line specified.</p><p>You can select the "
                                            "external web browser command line by clicking <b>Tools > Options</b> and "
                                            "setting the <b>Environment > Web Browser Options > External Web "
                                            "Browser</b> environment option.</p>"));
        return;
    }
    // The program and the address are two words: neither is ever read by a shell. The address keeps
    // its encoding, so that an encoded "?" or "&" is not read as a new part; its protocol is always given.
    QUrl url = address.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(address) : QUrl(address);
    if (url.scheme().isEmpty())
        url.setScheme(QStringLiteral("file"));
    const QStringList words{command, url.toString(QUrl::FullyEncoded)};
    // A negative result means that the program did not start. The call does not report whether the
    // browser could show the address.
    if (QTx::runProcess(words, false, QString(), nullptr, nullptr, nullptr) < 0)
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Cannot start external web browser"),
                              QStringLiteral("<p>You can select the external web browser command line by choosing "
                                             "<b>Tools > Options</b> and setting <b>Environment > Web Browser Options "
                                             "> External Web Browser</b> to your preferred browser.</p>"),
                              1);
}

// Mail goes out as a mailto address through the external browser, which passes it to the mail
// program.
void CorvelWindow::sendMail(const QString &address, const QString &subject, const QString &body)
{
    externalBrowserShowURL(WebAddresses::mailto(address, subject, body));
}

void CorvelWindow::addToFavorites()
{
    // Looks at the current window of the focused group. The cast gives null both for no window and
    // for a window without an address, and then nothing is added.
    if (auto *located = dynamic_cast<URLInterface *>(currentWindow(false)))
        favoritesList()->addBookmark(located->historyBookmark());
}

// Takes only pinned favourites whose address ends in one of the three suffixes. The comparison
// respects case and looks at the very end, so "news.rss?page=2" is not fetched.
void CorvelWindow::updateFeeds()
{
    for (const Bookmark &favourite : favoritesList()->bookmarksSortedBy(3, 9999)) {
        const QString url = favourite.url();
        if (favourite.isPinned()
            && (url.endsWith(QLatin1String(".xml")) || url.endsWith(QLatin1String(".atom"))
                || url.endsWith(QLatin1String(".rss"))))
            updateFeed(url, favourite.title());
    }
}

// The downloads window's rows carry no label: the news rows take their titles from the feed.
void CorvelWindow::updateFeed(const QString &url, const QString & /*title*/)
{
    // Without a downloads window nothing is fetched. The result arrives later in
    // feedDownloadFinished, which is named as text here, so renaming the slot means changing this
    // string too.
    if (auto *downloads = findChild<DownloadsWindow *>()) {
        // Hidden, replacing the last copy, named after the whole address.
        downloads->download(QUrl(url), Path(downloadsDirectory()), nullptr, 13, nullptr, nullptr, this,
                            SLOT(feedDownloadFinished(DownloadInfo)));
    }
}

void CorvelWindow::feedDownloadFinished(const DownloadInfo &info)
{
    // A feed that cannot be read is passed over without a word: the next refresh tries again. A
    // failed fetch leaves the last copy on disk, whose items are in the news already.
    if (!info.error.isEmpty())
        return;
    QFile file(info.destination.toString());
    QDomDocument document;
    // The items are read only if the file opens and its content is accepted as a document; the
    // feed list stays unchanged otherwise.
    if (file.open(QIODevice::ReadOnly) && setBoundedDomContent(document, &file))
        parseRSSFeed(document);
}

// Adds nothing of its own to the reading; it settles that the items go into the window's news
// history.
void CorvelWindow::parseRSSFeed(QDomDocument &document)
{
    parseNewsFeed(newsFeeds(), document);
}
