#pragma once
// The toolkit's tool button: a standard tool button without menu arrow, or, given fill styles, a
// rounded coloured badge with its text; Shift+click and Ctrl+click are a second gesture, a right
// press checks a checkable button, and it may carry its own context menu.
#include <gui/paint/FillStyle.h>

#include <QToolButton>

class QMenu;

class CorvelToolButton : public QToolButton
{
    Q_OBJECT
public:
    CorvelToolButton(QWidget *parent, const char *name);
    CorvelToolButton(const QIcon &icon, const QString &text, const QString &groupText, QObject *receiver,
                     const char *member, QWidget *parent, const char *name);
    CorvelToolButton(Qt::ArrowType arrow, QWidget *parent, const char *name);
    CorvelToolButton(const FillStyle &normal, const FillStyle &highlight, const QString &text, QWidget *parent);
    CorvelToolButton(const FillStyle &normal, const FillStyle &highlight, const QString &text, const QFont &font,
                     QWidget *parent);

    void setShiftClickEnabled(bool enabled) { shiftClick = enabled; }
    bool isShiftClickEnabled() const { return shiftClick; }
    void setContextMenu(QMenu *menu) { contextMenu = menu; }
    // The badge look per state, each repainting only when it changes; without a checked style the
    // button paints as a plain tool button.
    void setNormalStyle(const FillStyle &style);
    void setHoverStyle(const FillStyle &style);
    void setPressedStyle(const FillStyle &style);
    void setCheckedStyle(const FillStyle &style);
    // The normal state's style, and one for the pressed, hover and checked states.
    void setStyles(const FillStyle &normalStyle, const FillStyle &otherStyle);
    // The styles as above, or all four in the order normal, pressed, hover, checked, then the text;
    // the tool tip ends empty.
    void setStylesAndText(const FillStyle &normalStyle, const FillStyle &otherStyle, const QString &text);
    void setStylesAndText(const FillStyle &normalStyle, const FillStyle &pressedStyle, const FillStyle &hoverStyle,
                          const FillStyle &checkedStyle, const QString &text);
    const FillStyle &normalStyle() const { return normal; }
    const FillStyle &hoverStyle() const { return hover; }
    const FillStyle &thirdStyle() const { return third; }
    const FillStyle &checkedStyle() const { return checked; }

    QSize sizeHint() const override;

signals:
    void shiftClicked();

public slots:
    void openPopup();
    // The two icon sizes of strip buttons: 32 x 32 with big pixmaps, else 22 x 22.
    void setUsesBigPixmap(bool big);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setUp(const char *name);
    void setUpBadge(const FillStyle &normalStyle, const FillStyle &highlight, const QString &text);
    void replaceStyle(FillStyle &held, const FillStyle &style);
    void setTextWithoutTip(const QString &text);

    bool shiftClick = false;
    bool shiftPress = false;
    QMenu *contextMenu = nullptr;
    FillStyle normal;
    FillStyle hover;
    FillStyle third;
    FillStyle checked;
};

// A tool button in the panels of the ribbon.
class FluentToolButton : public CorvelToolButton
{
    Q_OBJECT
public:
    FluentToolButton(QWidget *parent, const char *name) : CorvelToolButton(parent, name) {}
};

// Retitles a strip button; a badge button whose text changed repaints and drops its tool tip.
void updateButtonText(CorvelToolButton *button, const QString &text, bool setToolTip);
