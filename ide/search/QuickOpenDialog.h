#pragma once
// The quick-open pop-up: a strip of places, a search field and the entries of the current place
// that hold the typed text. A file chosen opens in an editor, a folder or directory macro shows
// its contents; back, forward and up move through the places as in a file browser.
#include "VirtualStore.h"

#include <gui/frames/CorvelFrame.h>

class CorvelAction;
class CorvelLineEdit;
class CorvelListBox;
class Q3ListBoxItem;
class QToolButton;
class QVBoxLayout;
class QuickOpenDynamicTip;
class SearchBox;

class QuickOpenDialog : public CorvelFrame
{
    Q_OBJECT

public:
    QuickOpenDialog(const VirtualLocation &place, QWidget *parent, const char *name, Qt::WindowFlags flags);

    VirtualStore &virtualStore() { return store; }
    CorvelListBox *listBox() const { return list; }
    SearchBox *searchBox() const { return search; }
    QToolButton *backToolButton() const { return backButton; }
    QToolButton *forwardToolButton() const { return forwardButton; }
    // The place button of a kind, or the "Up" action for `VirtualLocation::None`; null for a kind
    // the strip does not offer.
    CorvelAction *placeAction(VirtualLocation::Kind kind) const { return placeActions[kind]; }
    // Lists the entries that hold the typed text, each with that text highlighted; the first whose
    // text starts with it becomes current, else the first row.
    void filterEntries();

public slots:
    void textChanged();
    void matchActivated(int index);
    void itemClicked(Q3ListBoxItem *item);
    void syncItem(int index);
    void listBoxOnItem(Q3ListBoxItem *item);
    bool close();
    void refreshVisuals();
    void actionSelected();
    void cdUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Empties the field without filtering: the next place lists in full.
    void clearField();

    VirtualStore store;
    CorvelLineEdit *edit;
    CorvelListBox *list;
    SearchBox *search;
    QVBoxLayout *layout;
    QString filter;
    QToolButton *forwardButton;
    QToolButton *backButton;
    CorvelAction *placeActions[VirtualLocation::None + 1] = {};
    int extraHeight = 0;
    QuickOpenDynamicTip *tip;
};
