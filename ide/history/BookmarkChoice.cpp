#include "BookmarkChoice.h"

#include <gui/lists/CorvelComboBox.h>
#include <project/diagnostics/Bookmark.h>

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

namespace {
// A row of five star outlines, the first count of them filled.
QPixmap starsPicture(int count)
{
    QPixmap pixmap(5 * 12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int point = 0; point < 10; ++point) {
        const qreal radius = point % 2 ? 2.4 : 5.5;
        const qreal angle = M_PI / 2 + point * M_PI / 5;
        star << QPointF(6 + radius * qCos(angle), 6.5 - radius * qSin(angle));
    }
    for (int index = 0; index < 5; ++index) {
        painter.setPen(QColor(170, 130, 20));
        painter.setBrush(index < count ? QColor(250, 200, 40) : QColor(Qt::transparent));
        painter.drawPolygon(star.translated(index * 12, 0));
    }
    return pixmap;
}

QList<BookmarkChoice> makeChoices(int column)
{
    QList<BookmarkChoice> choices;
    const QStringList texts = bookmarkChoiceTexts(column);
    for (int index = 0; index < texts.size(); ++index)
        choices.append({column == 3 ? starsPicture(index) : QPixmap(), texts[index]});
    return choices;
}
} // namespace

QList<BookmarkChoice> bookmarkChoices(int column)
{
    static const QList<BookmarkChoice> importance = makeChoices(2);
    static const QList<BookmarkChoice> rating = makeChoices(3);
    return column == 2 ? importance : column == 3 ? rating : QList<BookmarkChoice>();
}

void addBookmarkChoices(CorvelComboBox *combo, const QList<BookmarkChoice> &choices, int mode)
{
    for (const BookmarkChoice &choice : choices) {
        if (mode == 1)
            combo->addItem(choice.text);
        else
            combo->addItem(QIcon(choice.picture), mode == 0 ? QString() : choice.text);
    }
}
