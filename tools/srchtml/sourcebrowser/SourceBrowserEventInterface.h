#pragma once
// Receives what the tokenizer and the parser meet on the way: directives, tagged comments, scopes,
// declarations and access changes. Every hook does nothing here.
#include <QString>

class SourceBrowserEventInterface
{
public:
    virtual ~SourceBrowserEventInterface() = default;
    virtual void directive(const QString &text, int line) { (void)text, (void)line; }
    virtual void taggedComment(const QString &word, int line, int endLine) { (void)word, (void)line, (void)endLine; }
    virtual void scopeBegin(int kind, const QString &name, const QString &title, const QString &text, int line)
    {
        (void)kind, (void)name, (void)title, (void)text, (void)line;
    }
    virtual void scopeEnd() {}
    virtual void declared(int kind, const QString &name, const QString &text, int line)
    {
        (void)kind, (void)name, (void)text, (void)line;
    }
    virtual void accessChanged(int access, int line) { (void)access, (void)line; }
};
