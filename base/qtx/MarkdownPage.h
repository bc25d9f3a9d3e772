#pragma once
// Markdown documents (GitHub dialect) rendered into complete HTML pages for the IDE's web views.
#include <QByteArray>
#include <QString>

enum MarkdownPageFlag {
    // A leading level-one heading is taken out of the body and becomes the title.
    MarkdownTakeTitle = 1,
    // Wraps the body in a document with the title and a UTF-8 character set.
    MarkdownMakePage = 2
};

// `title` receives a heading taken with MarkdownTakeTitle; otherwise its value on entry is
// the page's title.
QString markdownToHtmlPage(const QByteArray &markdown, int flags, QString &title);
QString markdownToHtmlPage(const QByteArray &markdown, int flags);
QString markdownToHtmlPage(const QString &markdown, int flags, QString &title);
QString markdownToHtmlPage(const QString &markdown, int flags);
