#pragma once
// The large header of dialogs and message boxes, with an icon at its left.
#include "CorvelLabel.h"

#include <QPixmap>

class MessageBoxTitleLabel : public CorvelLabel
{
    Q_OBJECT
public:
    MessageBoxTitleLabel(const QString &text, QWidget *parent, bool bold);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text starts 20 pixels right of the icon.
    void setIcon(const QPixmap &icon);
    const QPixmap &icon() const { return picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture;
};
