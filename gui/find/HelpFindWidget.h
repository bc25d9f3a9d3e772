#pragma once
// The help view's find bar: a search box "Find in page", a "Match Case" toggle button and a close button;
// typing searches, Return and F3 find the next occurrence (with Shift the previous one), Escape closes.
#include <QWidget>

class QToolButton;
class SearchBox;

class HelpFindWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HelpFindWidget(QWidget *parent);

    SearchBox *searchBox() const { return search; }
    QToolButton *matchCaseButton() const { return caseButton; }
    bool matchCase() const;
    // The typed text while the bar is shown; empty while it is hidden.
    QString searchText() const;

signals:
    void find();
    void findNext();
    void findPrevious();

public slots:
    // Hides the bar and gives the focus back to the page.
    void cancelFind();
    void settingChanged();

protected:
    // The keys typed into the search box; they still reach it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SearchBox *search;
    QToolButton *caseButton;
};
