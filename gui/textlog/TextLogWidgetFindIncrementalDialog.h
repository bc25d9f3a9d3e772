#pragma once
// The find bar of a text log: typing searches the log from its selection, the buttons and keys
// step to the next or previous match, with the environment's search options.
#include <gui/find/CorvelFindIncrementalDialog.h>

class TextLogWidget;

class TextLogWidgetFindIncrementalDialog : public CorvelFindIncrementalDialog
{
    Q_OBJECT
public:
    explicit TextLogWidgetFindIncrementalDialog(TextLogWidget *log);

public slots:
    void findNext() override;
    void findPrev() override;
    void textChanged() override;

private:
    // The log the bar was made for, its parent.
    TextLogWidget *log() const;
};
