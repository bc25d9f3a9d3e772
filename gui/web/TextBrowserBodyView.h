#pragma once
// The HTML view of programs without the IDE's web widget: a text browser showing the body with the
// view's own style sheet.
#include "HtmlBodyView.h"

#include <QTextBrowser>

class TextBrowserBodyView : public QTextBrowser, public HtmlBodyView
{
    Q_OBJECT

public:
    explicit TextBrowserBodyView(QWidget *parent);

    QWidget *htmlWidget() override { return this; }
    void setExtraStyleSheet(const QString &text) override { extraStyle = text; }
    void setBodyHtml(const QString &body) override;

private:
    QString extraStyle;
};
