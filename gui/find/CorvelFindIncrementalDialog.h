#pragma once
// The small frameless find bar that searches while the user types: a search box, the three
// search options and the previous and next buttons. Windows that search bind it to their text by
// deriving from it; the keys that step through matches and end the search are handled here.
#include <gui/frames/CorvelFrame.h>

class CorvelToolButton;
class QLineEdit;
class SearchBox;

class CorvelFindIncrementalDialog : public CorvelFrame
{
    Q_OBJECT

public:
    CorvelFindIncrementalDialog(QWidget *parent, const char *name);

    QLineEdit *lineEdit() const { return edit; }
    SearchBox *searchBox() const { return search; }
    CorvelToolButton *findNextButton() const { return nextButton; }
    CorvelToolButton *findPrevButton() const { return prevButton; }
    CorvelToolButton *optionButton(int index) const { return options[index]; }
    int matchCount() const { return matches; }
    bool isNavigating() const { return navigating; }
    int controlState() const { return control; }
    // Shows the bar at the global position with the width, active and focused.
    void popUpAt(const QPoint &position, int width);
    // The same at the parent's top-right corner, its right edge the inset to the left of it.
    void popUpAtRight(int inset, int width);
    // Puts the text at the front of the find history ("Text Editor/Find/History").
    static void addFindHistory(const QString &text, bool force = false);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    virtual void findNext() = 0;
    virtual void findPrev() = 0;
    virtual void textChanged() = 0;
    void editMatchCaseToggled(bool on);
    void editMatchWholeWordToggled(bool on);
    void editUseRegularExpressionToggled(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // The keys of the line edit that end the search or step through it; true when handled.
    bool handleKey(QKeyEvent *event);
    // Adds the text to the history and closes the bar.
    void finish();

    int matches = 0;
    bool navigating = false;
    int control = 0;

private:
    void storeOption(const char *key, bool on);

    SearchBox *search;
    QLineEdit *edit;
    CorvelToolButton *options[3];
    CorvelToolButton *prevButton;
    CorvelToolButton *nextButton;
};
