#pragma once
// What a page of generated HTML asks of its view: a page built around a body in the view's font,
// with a style sheet of its own. The IDE's web widget is one; the shell host makes them.
class QString;
class QWidget;

class HtmlBodyView
{
public:
    virtual ~HtmlBodyView();

    virtual QWidget *htmlWidget() = 0;
    virtual void setExtraStyleSheet(const QString &text) = 0;
    virtual void setBodyHtml(const QString &body) = 0;
};
