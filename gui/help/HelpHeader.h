#pragma once
// The header over a help page: the page's place in the help contents as a trail of links, its
// ancestors outermost first, and the page's title under it.
#include <QFont>
#include <QFrame>
#include <QStringList>
#include <QVector>

class HelpHeader : public QFrame
{
    Q_OBJECT

public:
    explicit HelpHeader(QWidget *parent);

    void setTitle(const QString &text);
    QString title() const { return titleText; }
    // (title, URL) pairs, the page itself last; a lone pair is shown as its own link.
    void setTrail(const QStringList &pairs);
    const QStringList &trail() const { return pairs; }
    // Where each link of the trail is drawn: every pair but the page's.
    const QVector<QRect> &zones() const { return zoneRects; }
    int hoveredZone() const { return hovered; }

signals:
    void linkClicked(const QString &url);
    void linkHighlighted(const QString &url);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void layoutZones();
    void hover(const QPoint &position);

    QStringList pairs;
    QVector<QRect> zoneRects;
    QString titleText;
    int hovered = -1;
    QFont titleFont, trailFont;
};
