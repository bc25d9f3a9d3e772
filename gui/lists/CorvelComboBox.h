#pragma once
// The toolkit's combo box; while it has no items it shows its empty text, grey or as a badge.
// An editable one edits through the toolkit's line edit, with its hint text.
#include <gui/paint/FillStyle.h>

#include <QComboBox>
#include <QPixmap>

class CorvelLineEdit;

class CorvelComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CorvelComboBox(QWidget *parent = nullptr, const char *name = nullptr, bool editable = false);
    // An editable box edits through a CorvelLineEdit whose hint comes from the GUI string table;
    // the box tracks the mouse so that hover states can be painted.
    CorvelComboBox(bool editable, QWidget *parent, const char *name);

    // Also forgets the internal state flag.
    void clear();
    bool stateFlag() const { return state; }

    // A null style shows the text grey; any other as a centred badge of that style.
    void setEmptyText(const QString &text, const FillStyle &style);
    void setEmptyText(const QString &text);
    QString emptyText() const { return empty; }
    FillStyle fillStyle() const { return emptyStyle; }
    CorvelLineEdit *corvelLineEdit() const { return edit; }
    void setHintText(const QString &text);
    QString hintText() const;
    void setHintShownWhileFocused(bool shown);
    // With elided set, a current text too wide for the box is the tool tip instead.
    void setToolTipText(const QString &text, bool elided);

    // The first popup is made wide enough for the widest item, its icon and a scroll bar.
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *e) override;
    bool event(QEvent *e) override;
    // Whether the current text is wider than the edit field leaves for it.
    bool currentTextCutOff() const;
    // Enter never leaves the entered text selected.
    void keyPressEvent(QKeyEvent *e) override;

private:
    CorvelLineEdit *edit = nullptr;
    bool popupWidthSet = false;
    QString empty;
    FillStyle emptyStyle;
    QString toolTipText;
    bool elidedToolTip = false;
    bool state = false;
};

// A combo box that leaves the mouse wheel to its parent unless it has the focus.
class ComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent *event) override;
};

// An item of a pixmap and a text, as the entry lists of the IDE's boxes hold them.
struct ComboEntry {
    QString text;
    QPixmap pixmap;
};

// Inserts an item with the pixmap as icon at the index (the end when negative), first raising the
// box's icon size to the pixmap's when it is larger.
void insertComboItem(QComboBox *box, const QPixmap &pixmap, const QString &text, int index);
// One item per text, all with the icon, from the index on; the icon size stays.
void insertComboItems(QComboBox *box, const QPixmap &pixmap, const QStringList &texts, int index);
// Mode 1 the text only, 0 the pixmap only, 2 both; other modes add nothing.
void insertComboEntry(QComboBox *box, const ComboEntry &entry, int mode);
