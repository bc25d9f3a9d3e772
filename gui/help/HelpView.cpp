#include "HelpView.h"

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QContextMenuEvent>

namespace {
const char textSizeKey[] = "Environment/Browser/Text Size";
// Point-size factors of the five text sizes.
const qreal sizeFactors[5] = {0.7, 0.85, 1.0, 1.25, 1.5};
} // namespace

HelpView::HelpView(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpView"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    basePointSize = font().pointSizeF();
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) { emit linkClicked(resolved(link)); });
    connect(this, QOverload<const QUrl &>::of(&QTextBrowser::highlighted), this,
            [this](const QUrl &link) { emit highlighted(link.isEmpty() ? QString() : resolved(link)); });
    if (EnvironmentSettings *settings = EnvironmentSettings::current()) {
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key) { settingChanged(key); });
        settingChanged(QLatin1String(textSizeKey));
    }
}

void HelpView::setHtml(const QString &html, const QString &pageTitleText, const QString &baseAddress)
{
    page = baseAddress;
    title = pageTitleText;
    const QUrl base = baseAddress.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(baseAddress) : QUrl(baseAddress);
    document()->setBaseUrl(base);
    QTextBrowser::setHtml(html);
}

void HelpView::showUrl(const QString &address, const QString &pageTitleText)
{
    const QString full = address.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)
                             ? address
                             : QStringLiteral("file://") + address;
    page = full;
    title = pageTitleText;
    setSource(QUrl(full));
}

QString HelpView::pageTitle() const
{
    return title.isEmpty() ? documentTitle() : title;
}

void HelpView::applyTextSize(int size)
{
    sizeStep = qBound(0, size, 4);
    QFont changed = font();
    if (basePointSize > 0)
        changed.setPointSizeF(basePointSize * sizeFactors[sizeStep]);
    setFont(changed);
}

void HelpView::contextMenuEvent(QContextMenuEvent *event)
{
    emit contextMenuRequested(event->globalPos());
    event->accept();
}

QString HelpView::resolved(const QUrl &link) const
{
    // Absolute addresses pass unchanged, so that the owner sees the link as the page wrote it.
    if (!link.isRelative())
        return link.toString();
    if (link.toString().startsWith(QLatin1Char('#')))
        return QUrl(page).resolved(link).toString();
    const QUrl base = page.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(page) : QUrl(page);
    return base.resolved(link).toString();
}

void HelpView::settingChanged(const QString &key)
{
    if (key != QLatin1String(textSizeKey))
        return;
    if (EnvironmentPropertyValue *value = EnvironmentSettings::current()->builtinValue(key))
        applyTextSize(value->intValue());
}
