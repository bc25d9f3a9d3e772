#pragma once
// The autos window: the expressions written on the caret line of the current code editor,
// evaluated in that line's scope; rows that stay off the scanned lines age out.
#include "VariableWindow.h"

#include <base/core/Path.h>

#include <QPointer>

class CodeEdit;

class AutosWindow : public VariableWindow
{
    Q_OBJECT

public:
    AutosWindow(const QString &title, const QIcon &icon, const char *name, QWidget *parent, const char *objectName,
                Qt::WindowFlags flags = {});

    // The next refresh updates the rows in place instead of emptying the view first.
    void markForUpdate() { keepRows = 1; }
    // Scans the caret line of the current editor and evaluates what it finds.
    void collectAutos();

    // The scanner over the line text.
    void setLineText(const QString &text);
    QChar currentChar() const;
    QChar nextChar();
    int nextToken();
    int tokenKind() const { return kind; }
    void collectExpressions(const Path &path, int line);

public slots:
    void reset() override;

protected:
    void updateDisplay() override;
    // Evaluates one found expression into the view unless it is a keyword of the editor's language.
    virtual void addAutoExpression(const Path &path, int line, const QString &text);

private:
    void skipPlainTokens();

    QString lineText;
    int position = 0;
    int tokenStart = 0;
    int keepRows = 0;
    int kind = 0;
    QPointer<CodeEdit> editor;
    // Brackets nest no deeper than this; a line of thousands of them is not worth a deep stack.
    int nesting = 0;
};
