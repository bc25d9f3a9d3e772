#pragma once
// A heading: an optional picture, the title, a grey second text and a rule after the text.
#include <gui/paint/FillStyle.h>

#include <QLabel>
#include <QPixmap>

class TitleLabel : public QLabel
{
    Q_OBJECT
public:
    enum IconPlacement { BeforeText = 1, RightEdge = 2 };

    TitleLabel(const QString &text, QWidget *parent, double scale = 1.0);
    TitleLabel(const QPixmap &pixmap, const QString &text, QWidget *parent, double scale = 1.0);

    QSize sizeHint() const override;
    virtual void setLineColor(const QColor &color);

    void setText(const QString &text);
    QString text() const { return title; }
    void setSecondText(const QString &text);
    QString secondText() const { return second; }
    void setIconPlacement(int placement);
    void setSecondTextShown(bool shown);
    bool isSecondTextShown() const { return secondShown; }
    // A spacing of -1 keeps the current one.
    void setPixmap(const QPixmap &pixmap, int spacing);
    void setTextColor(const QColor &color);
    void setFillStyle(const FillStyle &style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture;
    QString title;
    QString second;
    QColor textColor;
    int iconPlacement = BeforeText;
    int spacing = 0;
    bool secondShown = true;
    FillStyle fill;
    bool filled = false;
    QColor lineColor;
};
