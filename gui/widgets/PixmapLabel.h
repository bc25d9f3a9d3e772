/*
 * Keeps what the label draws apart from the link it stands for: picture, text and hover state
 * decide the painting, while the link string only travels in the signals. Changing the link
 * therefore needs no repaint.
 */
#pragma once
// A clickable link of a pixmap and a text that underlines itself under the mouse.
#include <QPixmap>
#include <QWidget>

class PixmapLabel : public QWidget
{
    Q_OBJECT
public:
    explicit PixmapLabel(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    virtual void setSpacing(int pixels);
    virtual void setMargin(int pixels);

    QString text() const { return label; }
    void setText(const QString &text);
    QString link() const { return target; }
    void setLink(const QString &link) { target = link; }
    QPixmap pixmap() const { return picture; }
    void setPixmap(const QPixmap &pixmap);
    bool isHovered() const { return hovered; }

signals:
    // Sent when the left button goes down, not on its release.
    void linkClicked(const QString &link);
    // Carries the link on entering and an empty string on leaving.
    void linkHighlighted(const QString &link);
    void contextMenuRequested(const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPixmap picture;
    QString label;
    QString target;
    // Kept free left of the contents and right of the text; not applied vertically.
    int margin = 2;
    // Between picture and text, and unused without a picture.
    int spacing = 4;
    bool hovered = false;
};
