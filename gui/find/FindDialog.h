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
    QPushButton *nextButton() const { return next; }
    QPushButton *previousButton() const { return previous; }

public slots:
    void find(bool forward);
    void findNext();
    void findPrev();
    void findStringChanged(const QString &text);

private:
    FindTarget *target;
    FindStringComboBox *box;
    QPushButton *previous;
    QPushButton *next;
};
