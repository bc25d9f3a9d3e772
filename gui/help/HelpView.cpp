#include "HelpView.h"
#include "HTMLView.h"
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

#include <QBoxLayout>
#include <QGuiApplication>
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
    : QWidget(parent), head(new HelpHeader(this)), html(new HTMLView(this)), bar(new HelpFindWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(head);
    layout->addWidget(html, 1);
    layout->addWidget(bar);
    bar->hide();
    head->hide();
    head->setFocusProxy(html);
    setFocusProxy(html);
    connect(head, &HelpHeader::linkClicked, this, &HelpView::linkClicked);
    connect(head, &HelpHeader::linkHighlighted, this, &HelpView::highlighted);
    connect(html, &HTMLView::linkClicked, this, &HelpView::linkClicked);
    connect(html, &HTMLView::linkHighlighted, this, &HelpView::highlighted);
    connect(html, &HTMLView::contextMenuRequested, this, &HelpView::contextMenuRequested);
    connect(html, &HTMLView::textSizeStepRequested, this, &HelpView::stepTextSize);
    setWindowIconText(QStringLiteral("Browser"));
    connect(bar, &HelpFindWidget::find, this, &HelpView::findString);
    connect(bar, &HelpFindWidget::findNext, this, &HelpView::findNextString);
    connect(bar, &HelpFindWidget::findPrevious, this, &HelpView::findPreviousString);
    setObjectName(QStringLiteral("HelpView"));
    basePointSize = html->font().pointSizeF();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        baseZoom = screen->logicalDotsPerInchX() / 96.0;
    if (EnvironmentSettings *settings = EnvironmentSettings::current()) {
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
        applyTextSize();
    }
}

void HelpView::showHtml(const QString &text, const QString &pageTitleText, const QString &baseAddress)
{
    page = baseAddress;
    title = pageTitleText;
    html->setBaseAddress(baseAddress);
    const QUrl base = baseAddress.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(baseAddress) : QUrl(baseAddress);
    html->document()->setBaseUrl(base);
    html->setHtml(text);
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
    html->setBaseAddress(full);
    ContentsListViewItem *item = contentsItemOf(address);
    html->setSource(QUrl(full));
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
    return title.isEmpty() ? html->documentTitle() : title;
}

void HelpView::setHelpTextSize(int size)
{
    sizeStep = size;
    QFont changed = html->font();
    if (basePointSize > 0)
        changed.setPointSizeF(basePointSize * webViewTextSizeFactor(size));
    html->setFont(changed);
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
        QTextDocument *document = html->document();
        for (QTextCursor at = text.isEmpty() ? QTextCursor() : document->find(text, 0, options); !at.isNull();
             at = document->find(text, at, options)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = at;
            mark.format.setBackground(colour);
            marks.append(mark);
        }
        html->setExtraSelections(marks);
        return !marks.isEmpty();
    }
    QTextCursor cursor = html->textCursor();
    if (text.isEmpty()) {
        cursor.setPosition(cursor.selectionStart());
        html->setTextCursor(cursor);
        return false;
    }
    if (flags & FindBackward)
        options |= QTextDocument::FindBackward;
    QTextCursor found = html->document()->find(text, cursor, options);
    if (found.isNull() && (flags & FindWrapsAroundDocument)) {
        QTextCursor edge(html->document());
        if (flags & FindBackward)
            edge.movePosition(QTextCursor::End);
        found = html->document()->find(text, edge, options);
    }
    if (found.isNull())
        return false;
    html->setTextCursor(found);
    html->ensureCursorVisible();
    return true;
}
