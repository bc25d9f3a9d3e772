#pragma once
// The help view's find bar: a search box "Find in page" and a "Match Case" box; typing searches.
#include <QWidget>

class QCheckBox;
class SearchBox;

class HelpFindWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HelpFindWidget(QWidget *parent);

    SearchBox *searchBox() const { return search; }
    bool matchCase() const;
    // The typed text while the bar is shown; empty while it is hidden.
    QString searchText() const;

signals:
    void find();
    void findNext();
    void findPrevious();

public slots:
    void cancelFind();
    void settingChanged();

private:
    SearchBox *search;
    QCheckBox *caseBox;
};
