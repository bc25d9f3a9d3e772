#include "FileSelectorComboBox.h"
#include "CorvelLineEdit.h"
#include "SearchBox.h"

#include <gui/q3/Q3ListBox.h>

#include <QKeyEvent>
#include <QVBoxLayout>

FileSelectorComboBox::FileSelectorComboBox(QWidget *parent, const char *name)
    : CorvelFrame(parent, name), search(new SearchBox(this, nullptr, SearchBox::ClearButton)),
      list(new Q3ListBox(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(search);
    layout->addWidget(list, 100);
    setFocusProxy(search);
}

void FileSelectorComboBox::matchActivated(int index)
{
    if (index >= 0 && index < int(list->count()))
        search->lineEdit()->setText(list->text(index));
}

void FileSelectorComboBox::keyPressEvent(QKeyEvent *event)
{
    const int current = list->currentItem();
    const int count = int(list->count());
    const int visible = list->numItemsVisible();
    const bool editing = search->lineEdit()->hasFocus();
    switch (event->key()) {
    case Qt::Key_Up:
        if (current > 0)
            list->setCurrentItem(current - 1);
        break;
    case Qt::Key_Down:
        if (current + 1 < count)
            list->setCurrentItem(current + 1);
        break;
    case Qt::Key_Home:
        if (editing) {
            event->ignore();
            return;
        }
        list->setCurrentItem(0);
        break;
    case Qt::Key_End:
        if (editing) {
            event->ignore();
            return;
        }
        list->setCurrentItem(count - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        matchActivated(current);
        emit fileSelected();
        break;
    case Qt::Key_PageDown:
        list->setCurrentItem(qMin(current + visible, count - 1));
        list->setTopItem(qMin(list->topItem() + visible, count - 1));
        break;
    case Qt::Key_PageUp:
        list->setCurrentItem(qMax(current - visible, 0));
        list->setTopItem(qMax(list->topItem() - visible, 0));
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}
