#pragma once
// The editor's tool tip, one shared by all editors: it remembers the editor and the document
// position it was shown for, so that its "quickfix" link opens the quick fixes there.
#include "CorvelToolTip.h"

#include <buffer/CodeEditBufferPosition.h>

class CodeEdit;

class CodeEditToolTip : public CorvelToolTip
{
    Q_OBJECT

public:
    explicit CodeEditToolTip(QWidget *parent);

    void showText(const QPoint &position, const QString &text, QWidget *widget, const QRect &rect, CodeEdit *editor,
                  const CodeEditBufferPosition &at);
    // Made on first use with the editor's window as parent; null before that.
    static CodeEditToolTip *instance();
    static void showToolTip(CodeEdit *editor, const QPoint &position, const QString &text, QWidget *widget,
                            const QRect &rect, const CodeEditBufferPosition &at);

public slots:
    void linkActivated(const QString &link) override;

private:
    QPointer<CodeEdit> editor;
    CodeEditBufferPosition position;
};
