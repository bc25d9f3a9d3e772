#pragma once
// The incremental find bar of one editor: it searches the editor from where the caret was when the
// bar opened, shows "n of m" for the matches and steps through them.
#include <buffer/CodeEditBufferPosition.h>
#include <gui/find/CorvelFindIncrementalDialog.h>

#include <QPointer>

class CodeEdit;

class CodeEditFindIncrementalDialog : public CorvelFindIncrementalDialog
{
    Q_OBJECT

public:
    explicit CodeEditFindIncrementalDialog(CodeEdit *editor);

    // Shows the text without searching it, with every match of it marked in the editor.
    void setSearchText(const QString &text);
    QString statusText() const { return status; }
    CodeEditBufferPosition startPosition() const { return origin; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void findNext() override;
    void findPrev() override;
    void textChanged() override;

private:
    void search(bool backwards);
    // The status in the search box; a warning shows in the warning colour.
    void setStatus(const QString &text, bool warning = false, const QString &badge = QString());
    void setButtons();
    void restoreOrigin();

    QPointer<CodeEdit> editor;
    CodeEditBufferPosition origin;
    QString status;
};
