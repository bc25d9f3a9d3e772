#pragma once
// The popup and context menu of the IDE: Ctrl reveals the badges of its actions, arrow keys skip
// title rows, shortcut texts can be left out, and each entry can have its own tool tip.
#include <gui/qtx/QTxPopupMenu.h>

#include <QKeySequence>

class MenuItemTip;

class CorvelPopupMenu : public QTx::PopupMenu
{
    Q_OBJECT

public:
    CorvelPopupMenu(QWidget *parent, const char *name);
    ~CorvelPopupMenu() override;

    virtual void setOption(bool on) { option = on; }
    bool isOptionSet() const { return option; }
    virtual void setItemToolTip(int id, const QString &text);
    void setShowShortcuts(bool show) { showShortcuts = show; }
    bool showsShortcuts() const { return showShortcuts; }
    QString caption() const { return captionText; }
    MenuItemTip *itemTip() const { return tip; }

public slots:
    void conditionallyRemoveAccels();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString captionText;
    bool showShortcuts = true;
    bool option = false;
    MenuItemTip *tip = nullptr;
};

// Empties the shortcut of every entry, so that none shows a key beside it while the menu is open;
// the keys come back when it closes.
void clearShortcuts(QMenu *menu);
// A title row at the end of the menu.
void addWidgetMenuItem(QWidget *menu, const QString &text);
// The "Tip" rows under a chooser in a menu: the keys that open the same chooser at once, written
// in the given form. Nothing for empty keys.
void addQuickAccessTip(QWidget *menu, const QKeySequence &keys,
                       QKeySequence::SequenceFormat format = QKeySequence::PortableText);
// Runs the menu at the position, its first entry there; the number of the chosen entry, or -1.
int execMenuForId(QMenu *menu, const QPoint &position);
