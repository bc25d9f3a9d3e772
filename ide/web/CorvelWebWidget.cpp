#include "CorvelWebWidget.h"

#include <QFontInfo>

namespace {

QString &sharedStyleSheet()
{
    static QString text;
    return text;
}

} // namespace

CorvelWebWidget::CorvelWebWidget(QWidget *parent) : CorvelWebView(parent) {}

void CorvelWebWidget::setCommonStyleSheet(const QString &text)
{
    sharedStyleSheet() = text;
}

QString CorvelWebWidget::commonStyleSheet()
{
    return sharedStyleSheet();
}

void CorvelWebWidget::setBodyHtml(const QString &body)
{
    const QString size = QString::number(font().pointSize());
    // The family the font resolved to: WebKit knows no alias such as "Sans Serif" and would fall back
    // to its serif face.
    const QString page = QStringLiteral("<html><head><style>body { font-family: ") + QFontInfo(font()).family()
                         + QStringLiteral("; font-size: ") + size + QStringLiteral("pt; }table { font-size: ") + size
                         + QStringLiteral("pt; }") + commonStyleSheet() + extraStyle
                         + QStringLiteral("</style></head><body>") + body + QStringLiteral("</body></html>");
    setHtml(page, QUrl());
}
