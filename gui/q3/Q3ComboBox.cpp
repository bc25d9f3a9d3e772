/*
 * Shows one entry of a list and lets the user choose another from a popup, with the arrow keys or
 * by typing. The user's choice of an entry goes through activateItem, which closes the popup,
 * calls setCurrentItem and then emits both activated signals. Program code that calls
 * setCurrentItem directly gets the same display without activated. setCurrentItem, removeItem and
 * clear block the list's signals while they work, so that their changes do not come out as
 * highlighted.
 */
#include "Q3ComboBox.h"

#include "Q3ListBox.h"
#include "Q3ListBoxItem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

Q3ComboBox::Q3ComboBox(bool readWrite, QWidget *parent, const char *name) : QWidget(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The popup window flag makes the frame a window of its own although the combo is its parent,
    // so it can reach beyond the combo and is still deleted with it.
    dropDown = new QFrame(this, Qt::Popup);
    dropDown->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *layout = new QVBoxLayout(dropDown);
    // The frame's own line is the border.
    layout->setContentsMargins(0, 0, 0, 0);
    list = new Q3ListBox(dropDown, "in-combo");
    list->setFrameStyle(QFrame::NoFrame);
    list->setHScrollBarMode(Q3ScrollView::AlwaysOff);
    layout->addWidget(list);
    // Keys may arrive at the list or at its viewport, so eventFilter watches both.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    connect(list, QOverload<Q3ListBoxItem *>::of(&Q3ListBox::clicked), this, [this](Q3ListBoxItem *item) {
        // A click that hits no entry comes with a null item and leaves the popup open.
        if (item)
            activateItem(list->index(item));
    });
    connect(list, QOverload<int>::of(&Q3ListBox::highlighted), this, [this](int index) {
        emit highlighted(index);
        emit highlighted(text(index));
    });
    if (readWrite) {
        edit = new QLineEdit(this);
        edit->setFrame(false);
        // Giving the combo the focus puts it in the line edit, so typing can start at once.
        setFocusProxy(edit);
        connect(edit, &QLineEdit::textChanged, this, &Q3ComboBox::textChanged);
        // textEdited reports the user's edits only, so the setText in complete does not call
        // complete again.
        connect(edit, &QLineEdit::textEdited, this, &Q3ComboBox::complete);
        connect(edit, &QLineEdit::returnPressed, this, &Q3ComboBox::returnPressed);
    }
}

Q3ComboBox::~Q3ComboBox() = default;

int Q3ComboBox::count() const { return int(list->count()); }

void Q3ComboBox::insertItem(const QString &text, int index)
{
    list->insertItem(text, index);
    // A list without a current entry gets its first one, so a combo filled from empty shows
    // something.
    if (list->currentItem() < 0)
        setCurrentItem(0);
}

void Q3ComboBox::removeItem(int index)
{
    // Read before the removal, which can change the list's current index.
    const bool wasCurrent = index == list->currentItem();
    {
        const QSignalBlocker blocker(list);
        list->removeItem(index);
    }
    // The entry that moved up takes over, or the new last one: removing index 2 of 3 selects
    // min(2, 1) = 1.
    if (wasCurrent && count() > 0)
        setCurrentItem(qMin(index, count() - 1));
    update();
}

void Q3ComboBox::clear()
{
    {
        const QSignalBlocker blocker(list);
        list->clear();
    }
    if (edit)
        edit->clear();
    update();
}

QString Q3ComboBox::text(int index) const { return list->text(index); }

QString Q3ComboBox::currentText() const { return edit ? edit->text() : text(currentItem()); }

int Q3ComboBox::currentItem() const { return list->currentItem(); }

void Q3ComboBox::setCurrentItem(int index)
{
    if (index < 0 || index >= count())
        return;
    {
        // Only the user's moves in the drop-down list count as highlights.
        const QSignalBlocker blocker(list);
        list->setCurrentItem(index);
    }
    showCurrent();
}

void Q3ComboBox::showCurrent()
{
    if (edit)
        edit->setText(text(currentItem()));
    update();
}

void Q3ComboBox::setEditText(const QString &text)
{
    if (edit)
        edit->setText(text);
}

// The popup is closed and the new entry is current before the signals go out, so slots see the
// finished state. Choosing the entry that is already current emits them too.
void Q3ComboBox::activateItem(int index)
{
    if (index < 0 || index >= count())
        return;
    hidePopup();
    setCurrentItem(index);
    emit activated(index);
    emit activated(text(index));
}

void Q3ComboBox::complete(const QString &typed)
{
    if (!completing || typed.isEmpty())
        return;
    for (int i = 0; i < count(); ++i) {
        const QString candidate = text(i);
        if (candidate.startsWith(typed, Qt::CaseInsensitive)) {
            edit->setText(candidate);
            // The negative length selects backwards and leaves the cursor after the typed part:
            // "ap" completed to "Apple" selects from 5 by -3, so the next key replaces "ple".
            edit->setSelection(candidate.size(), typed.size() - candidate.size());
            return;
        }
    }
}

// Text equal to an entry, case included, activates the first such entry instead of adding another.
// Empty text, or any new text under NoInsertion, is reported through activated with the text
// alone, as there is no index for it.
void Q3ComboBox::returnPressed()
{
    const QString typed = edit->text();
    for (int i = 0; i < count(); ++i)
        if (text(i) == typed)
            return activateItem(i);
    if (typed.isEmpty() || insertion == NoInsertion) {
        emit activated(typed);
        return;
    }
    int at = count();
    // With three entries and index 1 current, AfterCurrent inserts at 2 and BeforeCurrent at 1,
    // while AtCurrent replaces entry 1. Without a current entry (-1), the first two insert at 0
    // and AtCurrent appends.
    switch (insertion) {
    case AtTop: at = 0; break;
    case AtCurrent:
        if (currentItem() >= 0) {
            list->changeItem(typed, currentItem());
            return activateItem(currentItem());
        }
        break;
    case AfterCurrent: at = currentItem() + 1; break;
    case BeforeCurrent: at = qMax(0, currentItem()); break;
    default: break;
    }
    list->insertItem(typed, at);
    activateItem(at);
}

void Q3ComboBox::popup()
{
    if (count() == 0)
        return;
    // The limit caps the rows shown, not the entries: 25 entries with a limit of 10 open 10 rows
    // high. A limit of 0 or less still shows one row.
    const int rows = qMin(count(), qMax(1, limit));
    int height = 0;
    for (int i = 0; i < rows; ++i)
        height += list->itemHeight(i);
    // As wide as the combo, or as the list asks to be.
    const int width = qMax(this->width() - 2, list->minimumWidth());
    list->resize(width, height);
    // The 2 extra pixels are the frame's line, one on each side.
    dropDown->resize(width + 2, height + 2);
    dropDown->move(mapToGlobal(QPoint(0, this->height())));
    list->setCurrentItem(qMax(0, currentItem()));
    list->ensureCurrentVisible();
    dropDown->show();
    list->setFocus(Qt::PopupFocusReason);
}

void Q3ComboBox::hidePopup() { dropDown->hide(); }

bool Q3ComboBox::isPopupVisible() const { return dropDown->isVisible(); }

bool Q3ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == list || watched == list->viewport()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activateItem(list->currentItem());
            // Returning true keeps the key from the list, which would otherwise handle it as well.
            return true;
        }
        if (key == Qt::Key_Escape || key == Qt::Key_F4) {
            hidePopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Q3ComboBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_F4 || ((key == Qt::Key_Down || key == Qt::Key_Up) && event->modifiers() & Qt::AltModifier)) {
        popup();
    } else if ((key == Qt::Key_Down || key == Qt::Key_Up) && count() > 0) {
        // The index stops at both ends, and a step past the end activates the end entry again.
        // With no current entry, either key chooses entry 0.
        activateItem(qBound(0, currentItem() + (key == Qt::Key_Down ? 1 : -1), count() - 1));
    } else {
        QWidget::keyPressEvent(event);
    }
}

void Q3ComboBox::mousePressEvent(QMouseEvent *) { isPopupVisible() ? hidePopup() : popup(); }

QRect Q3ComboBox::editRect() const
{
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    opt.editable = edit != nullptr;
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
}

void Q3ComboBox::resizeEvent(QResizeEvent *)
{
    // The line edit is in no layout, so it has to be placed again on every resize.
    if (edit)
        edit->setGeometry(editRect());
}

QSize Q3ComboBox::sizeHint() const
{
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    opt.editable = edit != nullptr;
    // Room for the widest entry, but for no less than twelve letters, so that an empty combo stays
    // usable.
    const QSize text(qMax(list->maxItemWidth(), fontMetrics().horizontalAdvance(QLatin1Char('x')) * 12),
                     qMax(fontMetrics().height(), edit ? edit->sizeHint().height() : 0));
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, this);
}

void Q3ComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    opt.editable = edit != nullptr;
    // With a line edit the style gets no text and no label is drawn, because the line edit shows
    // the text itself.
    opt.currentText = edit ? QString() : text(currentItem());
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    if (!edit)
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}
