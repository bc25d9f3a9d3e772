/*
 * Stacks a header, the help page and a find bar, and keeps the three in step. showHtml and showUrl
 * record what was asked for before handing it to the page; updateHeader then works from that
 * record, at once and again when the page reports a title or the end of a load. Text size comes
 * from an environment setting and is applied again whenever that setting changes. The find bar
 * only emits signals, and the searches run here on the page.
 */
#include "HelpView.h"
#include "HTMLView.h"

#include <gui/help/HelpContentsWindow.h>
#include <gui/help/HelpHeader.h>
#include <gui/help/HelpSystem.h>

#include <gui/actions/GUIBuilder.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/edits/SearchBox.h>
#include <gui/find/HelpFindWidget.h>
#include <gui/q3/Q3Action.h>
#include <gui/web/WebViewTextSize.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QBoxLayout>
#include <QWebFrame>

namespace {
const char textSizeKey[] = "Environment/Browser/Text Size";
// The main window's actions of the five sizes, smallest first.
const char *const textSizeActions[5] = {"BrowserSmallestTextSize", "BrowserSmallerTextSize", "BrowserMediumTextSize",
                                        "BrowserLargerTextSize", "BrowserLargestTextSize"};

// Null when there are no settings; applyTextSize then leaves the zoom alone.
EnvironmentPropertyValue *textSizeSetting()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->builtinValue(QLatin1String(textSizeKey)) : nullptr;
}

// Null without a help system, for an empty address, or when the contents have no entry for it.
ContentsListViewItem *contentsItemOf(const QString &url)
{
    HelpSystem *system = HelpSystem::current();
    return system && !url.isEmpty() ? system->contentsWindow()->findContentsItem(url) : nullptr;
}
} // namespace

HelpView::HelpView(QWidget *parent)
    : QWidget(parent), head(new HelpHeader(this)), html(new HTMLView(this)), bar(new HelpFindWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(head);
    // The page alone has a stretch factor, so it takes the height that header and find bar leave.
    layout->addWidget(html, 1);
    layout->addWidget(bar);
    bar->hide();
    head->hide();
    // Focus given to the header or to this widget lands on the page, so that keys scroll it.
    head->setFocusProxy(html);
    setFocusProxy(html);
    connect(head, &HelpHeader::linkClicked, this, &HelpView::linkClicked);
    connect(head, &HelpHeader::linkHighlighted, this, &HelpView::highlighted);
    connect(html, &HTMLView::linkClicked, this, &HelpView::linkClicked);
    connect(html, &HTMLView::linkHighlighted, this, &HelpView::highlighted);
    connect(html, &HTMLView::contextMenuRequested, this, &HelpView::contextMenuRequested);
    connect(html, &QWebView::titleChanged, this, &HelpView::updateHeader);
    connect(html, &QWebView::loadFinished, this, &HelpView::updateHeader);
    setWindowIconText(QStringLiteral("Browser"));
    connect(bar, &HelpFindWidget::find, this, &HelpView::findString);
    connect(bar, &HelpFindWidget::findNext, this, &HelpView::findNextString);
    connect(bar, &HelpFindWidget::findPrevious, this, &HelpView::findPreviousString);
    setObjectName(QStringLiteral("HelpView"));
    if (EnvironmentSettings *settings = EnvironmentSettings::current()) {
        // The signal comes for other settings as well; settingChanged picks out the text size by
        // its key.
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
        applyTextSize();
    }
}

HelpView::~HelpView()
{
    // The page's last load, as its view goes, must not reach a header that is already gone.
    disconnect(html, nullptr, this, nullptr);
}

void HelpView::showHtml(const QString &text, const QString &pageTitleText, const QString &baseAddress)
{
    page = baseAddress;
    title = pageTitleText;
    // An empty loading address marks generated text. updateHeader then shows the title even
    // without a contents entry, and pageTitle does not wait for a load.
    loading = QUrl();
    contentsAddress = baseAddress;
    // A path with a leading slash needs fromLocalFile to get a "file" scheme; parsed as a plain
    // URL it would have none. The page's relative links and images are resolved against this base.
    const QUrl base = baseAddress.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(baseAddress) : QUrl(baseAddress);
    html->setHtml(text, base);
    updateHeader();
}

void HelpView::showUrl(const QString &address, const QString &pageTitleText)
{
    const QString full = address.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)
                             ? address
                             : QStringLiteral("file://") + address;
    page = full;
    title = pageTitleText;
    loading = QUrl(full);
    // The contents are searched with the address as the caller gave it, not with the completed
    // one.
    contentsAddress = address;
    html->load(loading);
    // This first call normally still finds the previous page in the view. With no title given, the
    // header hides until the load's own signals bring it back.
    updateHeader();
}

void HelpView::updateHeader()
{
    const QString shown = pageTitle();
    ContentsListViewItem *item = contentsItemOf(contentsAddress);
    // A page loaded by address gets a header only if the contents list it; generated text needs
    // just a title.
    if (shown.isEmpty() || (!loading.isEmpty() && !item)) {
        head->hide();
        return;
    }
    head->setTitle(shown);
    head->setTrail(item ? HelpContentsWindow::breadcrumbTrail(item) : QStringList());
    head->show();
}

// Prefers the title given by the caller over the page's own, and returns an empty one while a load
// is pending.
QString HelpView::pageTitle() const
{
    if (!title.isEmpty())
        return title;
    // Until the page asked for has replaced the one before, its title is not known.
    const QUrl shown = html->url().adjusted(QUrl::RemoveFragment);
    // Anchors are dropped on both sides, so "a.html#part" counts as arrived when the view shows
    // "a.html".
    if (!loading.isEmpty() && shown != loading.adjusted(QUrl::RemoveFragment))
        return QString();
    return html->title();
}

void HelpView::setHelpTextSize(int size)
{
    sizeStep = size;
    // Computed from the base factor, not the current one, so that repeated calls do not multiply
    // up.
    html->setZoomFactor(html->baseZoomFactor() * webViewTextSizeFactor(size));
}

double HelpView::baseZoomFactor() const
{
    return html->baseZoomFactor();
}

double HelpView::zoomFactor() const
{
    return html->zoomFactor();
}

void HelpView::applyTextSize()
{
    EnvironmentPropertyValue *value = textSizeSetting();
    if (!value)
        return;
    const int size = value->intValue();
    setHelpTextSize(size);
    // The table holds five actions, for 0 to 4. A value outside that range has been passed on to
    // the zoom above but must not be used as an index.
    if (size < 0 || size > 4)
        return;
    // The action may not exist, in which case only the zoom changes.
    if (auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(textSizeActions[size]))))
        action->setOn(true);
}

void HelpView::settingChanged(const QString &key)
{
    if (key == QLatin1String(textSizeKey))
        applyTextSize();
}

void HelpView::find()
{
    bar->setVisible(true);
    bar->activateWindow();
    bar->setFocus(Qt::OtherFocusReason);
    // With the old text selected, typing replaces it.
    bar->searchBox()->lineEdit()->selectAll();
    // Emitted on the bar's behalf, so that findString runs through its connection and text left
    // from last time is highlighted again at once.
    emit bar->find();
}

QWebPage::FindFlags HelpView::caseFlag() const
{
    return bar->matchCase() ? QWebPage::FindCaseSensitively : QWebPage::FindFlags();
}

// Starts a search afresh, in two passes: one marks all the matches, the other selects a single
// match and scrolls to it. Empty text stops after the clearing, which leaves the page unmarked.
void HelpView::findString()
{
    const QString text = bar->searchText();
    // An empty search with the highlight flag removes the old marks; the one after it, without the
    // flag, drops the selection left by the last match.
    html->findText(QString(), QWebPage::HighlightAllOccurrences);
    html->findText(QString(), QWebPage::FindWrapsAroundDocument);
    if (text.isEmpty())
        return;
    html->findText(text, QWebPage::HighlightAllOccurrences | caseFlag());
    html->findText(text, QWebPage::FindWrapsAroundDocument | caseFlag());
}

// Moves only the selection and goes on from the top after the last match. The marks set by
// findString stay as they are.
void HelpView::findNextString()
{
    html->findText(bar->searchText(), QWebPage::FindWrapsAroundDocument | caseFlag());
}

void HelpView::findPreviousString()
{
    html->findText(bar->searchText(), QWebPage::FindBackward | QWebPage::FindWrapsAroundDocument | caseFlag());
}
