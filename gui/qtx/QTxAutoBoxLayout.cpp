/*
 * Direction is chosen afresh on each geometry change, before the base class places the items:
 * three 100-wide items stay in a row at 300.
 */
#include "QTxAutoBoxLayout.h"

namespace QTx {

AutoBoxLayout::AutoBoxLayout(QWidget *parent) : QBoxLayout(QBoxLayout::LeftToRight, parent) {}

void AutoBoxLayout::setGeometry(const QRect &rect)
{
    int limit = threshold;
    if (limit == -1) {
        limit = 0;
        for (int i = 0; i < count(); ++i)
            limit += itemAt(i)->minimumSize().width();
    }
    setDirection(limit > rect.width() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    QBoxLayout::setGeometry(rect);
}

} // namespace QTx
