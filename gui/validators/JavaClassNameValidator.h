#pragma once
// Dotted Java class names: one identifier (mode 0), one or more (mode 1) or at least two parts.
#include <QValidator>

class JavaClassNameValidator : public QValidator
{
public:
    JavaClassNameValidator(QObject *parent, const char *name, int mode);

    void setMode(int mode) { nameMode = mode; }
    State validate(QString &text, int &pos) const override;

    static bool isIdentifierStart(QChar c);
    static bool isIdentifierPart(QChar c);
    static bool isKeyword(const QString &word);

private:
    int nameMode;
};
