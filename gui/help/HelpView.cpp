#include "HelpView.h"
#include "HelpContentsWindow.h"
#include "HelpHeader.h"
#include "HelpSystem.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/edits/SearchBox.h>
#include <gui/find/HelpFindWidget.h>
#include <gui/q3/Q3Action.h>
#include <gui/web/WebViewTextSize.h>
#include <settings/ColorSchemes.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {
const char textSizeKey[] = "Environment/Browser/Text Size";
// The main window's actions of the five sizes, smallest first.
const char *const textSizeActions[5] = {"BrowserSmallestTextSize", "BrowserSmallerTextSize", "BrowserMediumTextSize",
                                        "BrowserLargerTextSize", "BrowserLargestTextSize"};

EnvironmentPropertyValue *textSizeSetting()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->builtinValue(QLatin1String(textSizeKey)) : nullptr;
}

ContentsListViewItem *contentsItemOf(const QString &url)
{
    HelpSystem *system = HelpSystem::current();
    return system && !url.isEmpty() ? system->contentsWindow()->findContentsItem(url) : nullptr;
}
} // namespace

HelpView::HelpView(QWidget *parent)
    : QTextBrowser(parent), bar(new HelpFindWidget(this)), head(new HelpHeader(this))
{
    bar->hide();
    bar->installEventFilter(this);
    head->hide();
    head->installEventFilter(this);
    head->setFocusProxy(this);
    connect(head, &HelpHeader::linkClicked, this, &HelpView::linkClicked);
    connect(head, &HelpHeader::linkHighlighted, this, &HelpView::highlighted);
    setWindowIconText(QStringLiteral("Browser"));
    connect(bar, &HelpFindWidget::find, this, &HelpView::findString);
    connect(bar, &HelpFindWidget::findNext, this, &HelpView::findNextString);
    connect(bar, &HelpFindWidget::findPrevious, this, &HelpView::findPreviousString);
    setObjectName(QStringLiteral("HelpView"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    basePointSize = font().pointSizeF();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        baseZoom = screen->logicalDotsPerInchX() / 96.0;
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) { emit linkClicked(resolved(link)); });
    connect(this, QOverload<const QUrl &>::of(&QTextBrowser::highlighted), this,
            [this](const QUrl &link) { emit highlighted(link.isEmpty() ? QString() : resolved(link)); });
    if (EnvironmentSettings *settings = EnvironmentSettings::current()) {
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
        applyTextSize();
    }
}

void HelpView::showHtml(const QString &html, const QString &pageTitleText, const QString &baseAddress)
{
    page = baseAddress;
    title = pageTitleText;
    const QUrl base = baseAddress.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(baseAddress) : QUrl(baseAddress);
    document()->setBaseUrl(base);
    QTextBrowser::setHtml(html);
    const QString shown = pageTitle();
    if (shown.isEmpty()) {
        showHeader(false);
        return;
    }
    head->setTitle(shown);
    ContentsListViewItem *item = contentsItemOf(baseAddress);
    head->setTrail(item ? HelpContentsWindow::breadcrumbTrail(item) : QStringList());
    showHeader(true);
}

void HelpView::showUrl(const QString &address, const QString &pageTitleText)
{
    const QString full = address.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)
                             ? address
                             : QStringLiteral("file://") + address;
    page = full;
    title = pageTitleText;
    ContentsListViewItem *item = contentsItemOf(address);
    setSource(QUrl(full));
    const QString shown = pageTitle();
    if (item && !shown.isEmpty()) {
        head->setTitle(shown);
        head->setTrail(HelpContentsWindow::breadcrumbTrail(item));
    }
    showHeader(item && !shown.isEmpty());
}

void HelpView::showHeader(bool shown)
{
    head->setVisible(shown);
}

QString HelpView::pageTitle() const
{
    return title.isEmpty() ? documentTitle() : title;
}

void HelpView::setHelpTextSize(int size)
{
    sizeStep = size;
    QFont changed = font();
    if (basePointSize > 0)
        changed.setPointSizeF(basePointSize * webViewTextSizeFactor(size));
    setFont(changed);
}

double HelpView::zoomFactor() const
{
    return baseZoom * webViewTextSizeFactor(sizeStep);
}

void HelpView::applyTextSize()
{
    EnvironmentPropertyValue *value = textSizeSetting();
    if (!value)
        return;
    const int size = value->intValue();
    setHelpTextSize(size);
    if (size < 0 || size > 4)
        return;
    if (auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(textSizeActions[size]))))
        action->setOn(true);
}

void HelpView::stepTextSize(int step)
{
    EnvironmentPropertyValue *value = textSizeSetting();
    const int size = qBound(0, (value ? value->intValue() : sizeStep) + step, 4);
    if (value)
        value->setValue(size);
    else
        setHelpTextSize(size);
}

void HelpView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta)
            stepTextSize(delta > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QTextBrowser::wheelEvent(event);
}

void HelpView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::ZoomIn || event == QKeySequence::ZoomOut) {
        stepTextSize(event == QKeySequence::ZoomIn ? 1 : -1);
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void HelpView::contextMenuEvent(QContextMenuEvent *event)
{
    emit contextMenuRequested(event->globalPos());
    event->accept();
}

void HelpView::mousePressEvent(QMouseEvent *event)
{
    const char *command = event->button() == Qt::XButton1 ? "Browser.Back"
                          : event->button() == Qt::XButton2 ? "Browser.Forward"
                                                            : nullptr;
    if (!command) {
        QTextBrowser::mousePressEvent(event);
        return;
    }
    event->accept();
    auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(command)));
    if (action && action->isEnabled())
        action->activate();
}

void HelpView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton || event->button() == Qt::ForwardButton) {
        event->accept();
        return;
    }
    QTextBrowser::mouseReleaseEvent(event);
}

QString HelpView::resolved(const QUrl &link) const
{
    const QUrl base = page.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(page) : QUrl(page);
    const QUrl full = link.isRelative() ? base.resolved(link) : link;
    // A local page goes on as its path (with the anchor), any other address as its full text.
    if (!full.isLocalFile())
        return full.toString();
    return full.toLocalFile() + (full.hasFragment() ? QLatin1Char('#') + full.fragment() : QString());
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
    bar->searchBox()->lineEdit()->selectAll();
    emit bar->find();
}

HelpView::FindFlags HelpView::caseFlag() const
{
    return bar->matchCase() ? FindCaseSensitively : FindFlags();
}

void HelpView::findString()
{
    const QString text = bar->searchText();
    findText(QString(), HighlightAllOccurrences);
    findText(QString(), FindWrapsAroundDocument);
    if (text.isEmpty())
        return;
    findText(text, HighlightAllOccurrences | caseFlag());
    findText(text, FindWrapsAroundDocument | caseFlag());
}

void HelpView::findNextString()
{
    findText(bar->searchText(), FindWrapsAroundDocument | caseFlag());
}

void HelpView::findPreviousString()
{
    findText(bar->searchText(), FindBackward | FindWrapsAroundDocument | caseFlag());
}

bool HelpView::findText(const QString &text, FindFlags flags)
{
    QTextDocument::FindFlags options;
    if (flags & FindCaseSensitively)
        options |= QTextDocument::FindCaseSensitively;
    if (flags & HighlightAllOccurrences) {
        QList<QTextEdit::ExtraSelection> marks;
        const ColorSchemeEntry &scheme = ColorSchemes::instance().currentScheme().entries[ColorScheme::FindHighlight];
        const QColor colour = scheme.background.isValid() ? scheme.background
                              : scheme.color.isValid()    ? scheme.color
                                                          : QColor(255, 235, 90);
        for (QTextCursor at = text.isEmpty() ? QTextCursor() : document()->find(text, 0, options); !at.isNull();
             at = document()->find(text, at, options)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = at;
            mark.format.setBackground(colour);
            marks.append(mark);
        }
        setExtraSelections(marks);
        return !marks.isEmpty();
    }
    QTextCursor cursor = textCursor();
    if (text.isEmpty()) {
        cursor.setPosition(cursor.selectionStart());
        setTextCursor(cursor);
        return false;
    }
    if (flags & FindBackward)
        options |= QTextDocument::FindBackward;
    QTextCursor found = document()->find(text, cursor, options);
    if (found.isNull() && (flags & FindWrapsAroundDocument)) {
        QTextCursor edge(document());
        if (flags & FindBackward)
            edge.movePosition(QTextCursor::End);
        found = document()->find(text, edge, options);
    }
    if (found.isNull())
        return false;
    setTextCursor(found);
    ensureCursorVisible();
    return true;
}

void HelpView::layoutBars()
{
    const int top = head->isVisibleTo(this) ? head->height() : 0;
    const int height = bar->isVisibleTo(this) ? bar->sizeHint().height() : 0;
    setViewportMargins(0, top, 0, height);
    const QRect area = contentsRect();
    head->setGeometry(area.left(), area.top(), area.width(), top);
    bar->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
}

void HelpView::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    layoutBars();
}

bool HelpView::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == bar || watched == head) && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        layoutBars();
    return QTextBrowser::eventFilter(watched, event);
}
