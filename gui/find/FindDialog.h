#pragma once
// The small find dialog that windows other than the editor use: a find text searched in its
// target with the shared find options, and a notice when the text is not there.
#include <gui/dialogs/CorvelDialog.h>

#include <QRegExp>

class FindStringComboBox;
class QPushButton;

// What a find dialog searches: the window moves to the next or previous match of the pattern.
class FindTarget
{
public:
    virtual ~FindTarget() = default;
    virtual bool findPattern(QRegExp &pattern, bool forward, bool wholeWord) = 0;
};

class FindDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // Without a target every search reports the text as not found.
    FindDialog(QWidget *parent, FindTarget *target);

    FindStringComboBox *findBox() const { return box; }
    QPushButton *nextButton() const { return button(Next); }
    QPushButton *previousButton() const { return button(Prev); }

public slots:
    void find(bool forward);
    void findNext();
    void findPrev();
    // "< &Prev" and "&Next >" work only with a text to find.
    void findStringChanged(const QString &text);

private:
    FindTarget *target;
    FindStringComboBox *box;
};
