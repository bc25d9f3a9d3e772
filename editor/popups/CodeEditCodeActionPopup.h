#pragma once
// The quick fixes of the diagnostics at a place, listed below it; activating one hands its
// workspace edit to whoever applies edits to the documents (the main window).
#include <lsp/ClientInterface.h>

#include <QFrame>

#include <functional>
#include <memory>
#include <vector>

class CodeEditCodeActionListWidget;
class QLabel;
class QListWidgetItem;

class CodeEditCodeActionPopup : public QFrame
{
    Q_OBJECT

public:
    explicit CodeEditCodeActionPopup(QWidget *parent);
    ~CodeEditCodeActionPopup() override;

    // The application's one pop-up, made on first use with the parent; null before that.
    static CodeEditCodeActionPopup *instance();
    static CodeEditCodeActionPopup *instance(QWidget *parent);
    // The main window, the pop-up's parent wherever the editor asking for it stands (a floating
    // window may close while the pop-up lives on); without one, the editor's own window.
    static std::function<QWidget *()> mainWindow;
    // Applies a code action's workspace edit: the main window's, which opens the files it names.
    static std::function<void(const JSON::Value &edit)> workspaceEditHandler;

    void clear();
    // Lists the "quickfix" actions of a diagnostic (the JSON text of its code actions), with the
    // diagnostic's 1-based column and line after each title when asked.
    void addCodeActions(int column, int line, const QString &text, bool withPositions);
    void updateHeader();

    QLabel *headerLabel() const { return header; }
    CodeEditCodeActionListWidget *actionList() const { return list; }

public slots:
    void applyCodeAction(QListWidgetItem *item);
    void applyCurrentCodeAction();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QLabel *header;
    CodeEditCodeActionListWidget *list;
    std::vector<std::unique_ptr<JSON::Value>> actions;
};
