/*
 * Joins style sheet and body into one HTML text per call, so a changed style sheet shows from the
 * next setBodyHtml() on.
 */
#include "TextBrowserBodyView.h"

HtmlBodyView::~HtmlBodyView() = default;

TextBrowserBodyView::TextBrowserBodyView(QWidget *parent) : QTextBrowser(parent)
{
    // A click then only emits anchorClicked(); the browser does not load the target itself.
    setOpenLinks(false);
}

void TextBrowserBodyView::setBodyHtml(const QString &body)
{
    setHtml(QStringLiteral("<html><head><style>") + extraStyle + QStringLiteral("</style></head><body>") + body
            + QStringLiteral("</body></html>"));
}
