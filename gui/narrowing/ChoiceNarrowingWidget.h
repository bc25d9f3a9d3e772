#pragma once
// A filter field above a list that narrows the choices while the user types, embedded in a dialog
// or as a pop-up; arrow, page and Home/End keys typed in the field move through the list.
#include <base/qtx/MatchResult.h>
#include <gui/frames/CorvelFrame.h>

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
    ChoiceNarrowingWidget(MatchIterator *matches, QWidget *parent, const char *name, Qt::WindowFlags flags,
                          bool popup);

    CorvelLineEdit *lineEdit() const { return edit; }
    CorvelListBox *listBox() const { return list; }
    SearchBox *searchBox() const { return search; }
    bool isPopup() const { return popup; }
    void setNoMatchText(const QString &text) { noMatchText = text; }
    // Refills the list for the filter text; with the flag, every match counts, else each text once.
    void refreshMatches(bool keepDuplicates);
    // Makes current the items of that text (the last of them stays current); others leave it as it is.
    void selectText(const QString &text);
    void setMargin(int margin);
    // The selected row's candidate with its highlights, icon and badge; an empty one without.
    MatchResult selectedMatch() const;
    // Escape typed in the field closes the widget (and still reaches the base handling).
    void setCloseOnEscape(bool on) { closeOnEscape = on; }

public slots:
    void textChanged();
    void matchActivated(int index);
    void itemClicked(Q3ListBoxItem *item);
    void syncItem(int index);
    void listBoxOnItem(Q3ListBoxItem *item);
    bool close();

protected:
    // The chosen entry, for subclasses; the base does nothing with it.
    virtual void itemChosen(Q3ListBoxItem *item);
    // After Tab or Backtab moved the current item.
    virtual void currentChanged(int) {}
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearBadge();

    CorvelLineEdit *edit;
    CorvelListBox *list;
    SearchBox *search;
    MatchIterator *iterator;
    QVBoxLayout *layout;
    bool popup;
    bool closeOnEscape = false;
    QString noMatchText = QStringLiteral("No match");
};
