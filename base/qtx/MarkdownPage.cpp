#include "MarkdownPage.h"

#include <md4c-html.h>

namespace {

void appendChunk(const MD_CHAR *text, MD_SIZE size, void *buffer)
{
    static_cast<QByteArray *>(buffer)->append(text, int(size));
}

} // namespace

QString markdownToHtmlPage(const QByteArray &markdown, int flags, QString &title)
{
    QByteArray rendered;
    rendered.reserve(2 * markdown.size());
    md_html(markdown.constData(), MD_SIZE(markdown.size()), appendChunk, &rendered, MD_DIALECT_GITHUB,
            MD_HTML_FLAG_XHTML | MD_HTML_FLAG_SKIP_UTF8_BOM);
    QString html = QString::fromUtf8(rendered);

    if (flags & MarkdownTakeTitle && html.startsWith(QLatin1String("<h1>"))) {
        const QLatin1String headingEnd("</h1>\n");
        const int end = html.indexOf(headingEnd, 4);
        if (end >= 0) {
            title = html.mid(4, end - 4);
            html.remove(0, end + headingEnd.size());
        }
    }
    if (flags & MarkdownMakePage) {
        html = QLatin1String("<!DOCTYPE html><html><head><title>") + title
               + QLatin1String("</title><meta charset=\"utf-8\" /></head><body>") + html + QLatin1String("</body></html>");
    }
    return html;
}

QString markdownToHtmlPage(const QByteArray &markdown, int flags)
{
    QString title;
    return markdownToHtmlPage(markdown, flags, title);
}

QString markdownToHtmlPage(const QString &markdown, int flags, QString &title)
{
    return markdownToHtmlPage(markdown.toUtf8(), flags, title);
}

QString markdownToHtmlPage(const QString &markdown, int flags)
{
    QString title;
    return markdownToHtmlPage(markdown.toUtf8(), flags, title);
}
