#pragma once
// A one-line toggle: a title with a small button that reveals or conceals a set of other widgets,
// optionally keeping its state in a Boolean setting.
#include <QIcon>
#include <QList>
#include <QWidget>

class PropertyValue;
class Q3Accel;
class QToolButton;
class TitleLabel;

class DisclosureWidget : public QWidget
{
    Q_OBJECT

public:
    // Without a label-first choice the label comes first; the scale is the title's font scale.
    DisclosureWidget(QWidget *parent, const char *name, double scale = 1.0);
    DisclosureWidget(const QString &text, QWidget *parent, const char *name, double scale = 1.0);
    DisclosureWidget(int labelFirst, QWidget *parent, const char *name, double scale = 1.0);
    DisclosureWidget(int labelFirst, const QString &text, QWidget *parent, const char *name, double scale = 1.0);

    bool isConcealed() const { return concealedState; }
    bool isPinned() const { return pinned; }
    void setPinned(bool pinned);
    void setIcons(const QIcon &revealed, const QIcon &concealed);
    // The toolkit's own minus and plus, the button shown only under the mouse.
    void setDefaultIcons();
    void updateToolTip();
    void addWidget(QWidget *widget);
    // Null unbinds; a value reveals or conceals at once and then follows every change.
    void setPropertyValue(PropertyValue *value);
    TitleLabel *label() const { return titleLabel; }
    QToolButton *button() const { return toggleButton; }

public slots:
    virtual void setConcealed(bool concealed);
    virtual void reveal();
    virtual void conceal();
    virtual void setText(const QString &text);
    virtual void setConcealTooltip(const QString &text);
    virtual void setRevealTooltip(const QString &text);
    void toggle();

signals:
    void revealed();
    void concealed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setState(bool concealed);
    bool isOwnPart(const QWidget *widget) const;

    TitleLabel *titleLabel;
    QToolButton *toggleButton;
    QList<QWidget *> widgets;
    QString concealTip;
    QString revealTip;
    Q3Accel *accelerator;
    bool concealedState = true;
    bool pinned = false;
    int labelFirst;
    QIcon revealedIcon;
    QIcon concealedIcon;
    PropertyValue *property = nullptr;
};
