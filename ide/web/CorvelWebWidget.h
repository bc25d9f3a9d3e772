#pragma once
// A web view whose generated pages carry the IDE's common style sheet and a style of their own.
#include "CorvelWebView.h"

#include <gui/web/HtmlBodyView.h>

class CorvelWebWidget : public CorvelWebView, public HtmlBodyView
{
    Q_OBJECT

public:
    explicit CorvelWebWidget(QWidget *parent = nullptr);

    QWidget *htmlWidget() override { return this; }
    void setExtraStyleSheet(const QString &text) override { extraStyle = text; }
    QString extraStyleSheet() const { return extraStyle; }
    // One text for every web widget of the program, set by the start-up from the theme.
    static void setCommonStyleSheet(const QString &text);
    static QString commonStyleSheet();
    // Shows the body in a page in the widget's font, with the common and the widget's own style sheet.
    void setBodyHtml(const QString &body) override;

private:
    QString extraStyle;
};
