#pragma once
// The toolkit's single-line text field: a grey italic hint while empty, a clickable badge at the
// right end and a progress fill behind the hint; the click that focuses it keeps the selection.
#include <gui/paint/FillStyle.h>

#include <QLineEdit>

class CorvelLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    CorvelLineEdit(QWidget *parent, const char *name);
    CorvelLineEdit(const QString &text, QWidget *parent, const char *name);

    void setHintText(const QString &text);
    QString hintText() const { return hint; }
    virtual void setHintShownWhileFocused(bool shown);
    virtual void setBadgeShownWhileFocused(bool shown);
    bool isHintShownWhileFocused() const { return hintWhileFocused; }
    bool isBadgeShownWhileFocused() const { return badgeWhileFocused; }
    void setProgress(double fraction);
    double progress() const { return progressFraction; }

    QString badgeText() const { return badge; }
    const FillStyle &badgeFillStyle() const { return badgeStyle; }
    void setBadge(const QString &text, const FillStyle &style, const FillStyle &hoverStyle);
    void setBadgeText(const QString &text);
    void setBadgeText(const QString &text, const FillStyle &style);
    // Where the badge was painted last; null while none is shown.
    QRect badgeRect() const { return badgeRectangle; }
    bool isBadgeHovered() const { return badgeHovered; }

signals:
    void badgeClicked();
    // The field gave up the keyboard focus, whatever its validator thinks of the text.
    void lostFocus();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init(const char *name);
    bool badgeClickable() const { return badgeHoverStyle.styleNumber() != 0; }

    QString hint;
    QString badge;
    bool hintWhileFocused;
    bool badgeWhileFocused = true;
    bool focusClickPending = false;
    bool badgeHovered = false;
    FillStyle badgeStyle;
    FillStyle badgeHoverStyle;
    QRect badgeRectangle;
    double progressFraction = 0.0;
};
