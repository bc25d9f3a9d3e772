#pragma once
// A filter field above a list that narrows the choices while the user types, embedded in a dialog
// or as a pop-up; arrow, page and Home/End keys typed in the field move through the list.
#include <base/qtx/MatchResult.h>
#include <gui/frames/CorvelFrame.h>

#include <memory>

class CorvelLineEdit;
class CorvelListBox;
class MatchIterator;
class Q3ListBoxItem;
class QVBoxLayout;
class SearchBox;

class ChoiceNarrowingWidget : public CorvelFrame
{
    Q_OBJECT

public:
    // Takes the iterator over, and deletes it with itself.
    ChoiceNarrowingWidget(MatchIterator *matches, QWidget *parent, const char *name, Qt::WindowFlags flags,
                          bool popup);
    ~ChoiceNarrowingWidget() override;

    CorvelLineEdit *lineEdit() const { return edit; }
    CorvelListBox *listBox() const { return list; }
    SearchBox *searchBox() const { return search; }
    bool isPopup() const { return popup; }
    // Refills the list for the filter text; with the flag, every match counts, else each text once.
    void refreshMatches(bool keepDuplicates);
    // Makes current the items of that text (the last of them stays current); others leave it as it is.
    void selectText(const QString &text);
    void setMargin(int margin);
    // The selected row's candidate with its highlights, icon and badge; an empty one without.
    MatchResult selectedMatch() const;

public slots:
    void textChanged();
    void matchActivated(int index);
    // The choice of an item, for subclasses (null or a row of another kind is no choice); empty here.
    // A click on a row and Return on the current one both come here.
    virtual void itemClicked(Q3ListBoxItem *item);
    // Tab or Backtab made the item at the index current; empty here.
    virtual void syncItem(int index);
    void listBoxOnItem(Q3ListBoxItem *item);
    bool close();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearBadge();

    CorvelLineEdit *edit;
    CorvelListBox *list;
    SearchBox *search;
    std::unique_ptr<MatchIterator> iterator;
    QVBoxLayout *layout;
    bool popup;
    QString noMatchText = QStringLiteral("No match");
};
