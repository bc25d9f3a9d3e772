#include "CorvelWebWidget.h"

#include <gui/application/UrlOverrides.h>

CorvelWebWidget::CorvelWebWidget(QWidget *parent) : CorvelWebView(parent) {}

void CorvelWebWidget::setCommonStyleSheet(const QString &text)
{
    setHtmlStyleSheet(text);
}

QString CorvelWebWidget::commonStyleSheet()
{
    return htmlStyleSheet();
}
