/*
 * Keeps a fixed set of (category, name) entries and rebuilds the list box from them whenever the
 * search text changes, sorting the matches into groups under title rows. Titles are ordinary rows
 * in the numbering, so moveCurrent steps over them and the choosing methods refuse them. A choice
 * is stored in selectionText before a signal carries it out, and which signal follows depends on
 * the mode. The constructor only stores the entries; rebuild has to be called to fill the list and
 * set its height.
 */
#include "TargetSelectionWidget.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetSeparator.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/ListBoxTitle.h>
#include <gui/paint/FillStyle.h>
#include <gui/q3/Q3PopupMenu.h>

#include <QIcon>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

TargetSelectionWidget::TargetSelectionWidget(bool framed, bool fitHeightOn, bool popupOn, bool embeddedOn,
                                             const QStringList &names, const QStringList &categories,
                                             QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelFrame(parent, name, flags), fitHeight(fitHeightOn), popup(popupOn), embeddedList(embeddedOn)
{
    setAutoFillBackground(true);
    entryIcon = QIcon::fromTheme(QStringLiteral("cpu"), QIcon::fromTheme(QStringLiteral("preferences-devices-cpu")))
                    .pixmap(16, 16);
    if (framed) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }
    search = new SearchBox(this, nullptr, popup ? SearchBox::CloseButton : SearchBox::ClearButton);
    edit = search->lineEdit();
    search->setHintText(QStringLiteral("Search"));
    edit->setHintShownWhileFocused(true);
    edit->setBadgeText(QStringLiteral("Working"));
    edit->installEventFilter(this);
    if (framed)
        search->setFrameStyle(QFrame::NoFrame);
    setFocusProxy(edit);

    list = new CorvelListBox(this, nullptr);
    list->setFrameStyle(QFrame::NoFrame);
    list->setHScrollBarMode(Q3ScrollView::AlwaysOff);
    // The field keeps the focus and steers the list, unless the host handles the keys.
    if (!embeddedList) {
        list->setFocusPolicy(Qt::NoFocus);
        list->hide();
    }

    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    if (embeddedList) {
        separator = new WidgetSeparator(this, 1);
        mainLayout->addWidget(search);
        mainLayout->addWidget(separator);
        mainLayout->addWidget(list);
    } else {
        mainLayout->setContentsMargins(1, 1, 1, 1);
        mainLayout->setSpacing(framed ? 0 : 2);
        mainLayout->addWidget(search, 0, Qt::AlignTop);
        if (framed) {
            separator = new WidgetSeparator(this, 1);
            mainLayout->addWidget(separator);
        }
        mainLayout->addWidget(list, 100, Qt::AlignTop);
        // A widget not fitted to its rows can be taller than they are; the stretch takes up room
        // below the list.
        if (!fitHeight)
            mainLayout->addStretch(100);
    }

    connect(edit, &QLineEdit::textChanged, this, &TargetSelectionWidget::textChanged);
    connect(search, &SearchBox::closeClicked, this, &TargetSelectionWidget::close);
    // A pop-up follows the mouse and reports on a single click. Elsewhere a single click only
    // stores the name, and a double click reports it.
    if (popup) {
        connect(list, &Q3ListBox::onItem, this, &TargetSelectionWidget::listBoxOnItem);
    } else {
        connect(list, &Q3ListBox::doubleClicked, this, &TargetSelectionWidget::itemDoubleClicked);
        if (embeddedList)
            connect(list, &Q3ListBox::returnPressed, this,
                    qOverload<Q3ListBoxItem *>(&TargetSelectionWidget::returnPressed));
    }
    connect(list, qOverload<Q3ListBoxItem *>(&Q3ListBox::clicked), this, &TargetSelectionWidget::itemClicked);

    // value(i) gives an empty category where the categories run out, so that list may be shorter
    // than the names.
    for (int i = 0; i < names.size(); ++i)
        entries.push_back(qMakePair(categories.isEmpty() ? QString() : categories.value(i), names[i]));
}

void TargetSelectionWidget::rebuild(const QString &selection)
{
    const QString filter = edit->text().toLower().simplified();
    list->clear();
    QList<QPair<QString, QString>> matches;
    for (const auto &entry : entries) {
        const QString lower = entry.second.toLower();
        // Matches in both directions: the entry "m4" stays for "m" and also for "m4 board". An
        // empty filter keeps every entry.
        if (lower.contains(filter) || filter.contains(lower))
            matches.append(entry);
    }
    // Entries of one category must lie together, because the loop below writes a title whenever
    // the category changes.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const auto &a, const auto &b) { return a.first.toLower() < b.first.toLower(); });
    // Starts out empty, so entries without a category, which sort first, get no title.
    QString category;
    QStringList collected;
    // Writes the names gathered for one category, sorted, and empties the buffer. It has to run
    // before the next title is added and once more after the loop, or the last group would be
    // missing.
    auto insertCollected = [&] {
        collected.sort(Qt::CaseSensitive);
        // The space put before each name is part of the row's text, so readers of a row call
        // simplified() to get the name back.
        for (const QString &n : collected)
            new Q3ListBoxPixmap(list, entryIcon, QLatin1Char(' ') + n);
        collected.clear();
    };
    for (const auto &match : matches) {
        if (match.first != category) {
            insertCollected();
            new ListBoxTitle(list, match.first);
            category = match.first;
        }
        collected.append(match.second);
    }
    insertCollected();

    const int rows = int(list->count());
    if (rows > 0) {
        // An entry equal to the selection wins over one that merely contains it, and a title row
        // is never made current for a value.
        int current = -1;
        if (!selection.isEmpty()) {
            // For the selection "m4" and the rows "m4f" and "m4", this pass takes the second; the
            // containing pass alone would have stopped at "m4f".
            for (int i = 0; i < rows && current < 0; ++i)
                if (!isTitleRow(i) && list->text(i).simplified().compare(selection.simplified(), Qt::CaseInsensitive) == 0)
                    current = i;
            for (int i = 0; i < rows && current < 0; ++i)
                if (!isTitleRow(i) && list->text(i).contains(selection, Qt::CaseInsensitive))
                    current = i;
        }
        if (current >= 0) {
            list->setCurrentItem(current);
        } else if (isTitleRow(0) && rows >= 2 && !entries.empty()) {
            // With no row for the selection, a list that opens with a title falls back to the
            // first row containing the name of the first entry given. That row also becomes the
            // stored choice, so chosenName() can answer before the user picks anything. If the
            // filter has removed it, no row is set.
            for (int i = 0; i < rows; ++i)
                if (!isTitleRow(i) && list->text(i).contains(entries.front().second, Qt::CaseInsensitive)) {
                    list->setCurrentItem(i);
                    list->setSelected(i, true);
                    selectionText = list->text(i).simplified();
                    break;
                }
        }
    }
    if (!embeddedList) {
        // Titles count as rows and row 0 stands for the height of all: 30 rows of 18 pixels under
        // a limit of 20 give 360.
        const int height = rows > 0 ? list->itemHeight(0) * qMin(rows, maxVisibleRows) : 0;
        list->setFixedHeight(height);
        if (fitHeight) {
            const QMargins m = mainLayout->contentsMargins();
            // The separator exists only in some layouts, hence the null test.
            setFixedHeight(height + search->sizeHint().height() + (separator ? separator->sizeHint().height() : 0) +
                           m.top() + m.bottom());
        }
    }
    list->ensureCurrentVisible();
    if (rows > 0) {
        list->show();
        clearBadge();
    } else {
        // An embedded list stays visible even when empty, as its place in the layout is permanent.
        if (!embeddedList)
            list->hide();
        edit->setBadgeText(QStringLiteral("No match"), FillStyle(3841));
    }
}

bool TargetSelectionWidget::isTitle(const Q3ListBoxItem *item) const
{
    return dynamic_cast<const ListBoxTitle *>(item) != nullptr;
}

bool TargetSelectionWidget::isTitleRow(int index) const
{
    // A null item is reported as no title, so false does not prove that the row exists.
    return isTitle(list->item(index));
}

QString TargetSelectionWidget::currentText() const
{
    const int current = list->currentItem();
    return isTitleRow(current) ? QString() : list->text(current).simplified();
}

void TargetSelectionWidget::moveCurrent(int index, int direction)
{
    const int count = int(list->count());
    if (count == 0)
        return;
    // Callers may pass an index just past either end, such as c - 1 on the first row. With the
    // rows title, a, title, b, moving up from 3 asks for 2, a title, and lands on 1; moving up
    // from 1 meets only the title at 0 and changes nothing.
    int row = qBound(0, index, count - 1);
    if (direction > 0) {
        while (row < count && isTitleRow(row))
            ++row;
        if (row == count)
            return;
    } else {
        while (row > 0 && isTitleRow(row))
            --row;
        if (isTitleRow(row))
            return;
    }
    list->setCurrentItem(row);
}

void TargetSelectionWidget::textChanged()
{
    // The empty selection skips both text searches in rebuild, leaving only its fallback row.
    rebuild(QString());
}

void TargetSelectionWidget::matchActivated(int index)
{
    itemClicked(list->item(index));
}

void TargetSelectionWidget::choose(Q3ListBoxItem *item, bool closePopup)
{
    // Read before close(), so the item is not needed once the widget has closed.
    const QString name = item->text().simplified();
    if (closePopup)
        close();
    selectionText = name;
}

bool TargetSelectionWidget::chooseClicked(Q3ListBoxItem *item)
{
    if (!item) {
        if (popup)
            close();
        return false;
    }
    if (isTitle(item))
        return false;
    choose(item, popup);
    return true;
}

void TargetSelectionWidget::itemClicked(Q3ListBoxItem *item)
{
    // Outside a pop-up the name is stored without a signal and can be read through chosenName().
    if (chooseClicked(item) && popup)
        emit selected(selectionText);
}

void TargetSelectionWidget::itemDoubleClicked(Q3ListBoxItem *item)
{
    if (!chooseClicked(item))
        return;
    // A double click emits both signals, so a listener to selected needs no second connection for
    // it.
    emit selected(selectionText);
    emit doubleClicked(selectionText);
}

void TargetSelectionWidget::returnPressed(Q3ListBoxItem *item)
{
    if (!item || isTitle(item))
        return;
    // Return in the list stores the name and leaves the widget open; only returnPressed is
    // emitted, not selected.
    choose(item, false);
    emit returnPressed(selectionText);
}

void TargetSelectionWidget::listBoxOnItem(Q3ListBoxItem *item)
{
    // Moving over a title or off the rows leaves the last entry current.
    if (item && !isTitle(item))
        list->setCurrentItem(item);
}

bool TargetSelectionWidget::close()
{
    const bool closed = CorvelFrame::close();
    if (auto *menu = qobject_cast<Q3PopupMenu *>(parentWidget()))
        menu->close();
    return closed;
}

void TargetSelectionWidget::clearBadge()
{
    edit->setBadgeText(QString());
}

void TargetSelectionWidget::keyPressEvent(QKeyEvent *event)
{
    // Accepted in advance: a return below keeps the key here, while a break reaches ignore() at
    // the end and lets the parent have it.
    event->accept();
    if (embeddedList)
        return;
    const int c = list->currentItem();
    const int count = int(list->count());
    const int page = list->numItemsVisible();
    switch (event->key()) {
    case Qt::Key_Up:
        clearBadge();
        moveCurrent(c - 1, -1);
        return;
    case Qt::Key_Down:
        clearBadge();
        moveCurrent(c + 1, 1);
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        // While the field has the focus, Home and End are left to its text cursor.
        if (edit->hasFocus())
            break;
        clearBadge();
        if (event->key() == Qt::Key_Home)
            moveCurrent(0, 1);
        else
            moveCurrent(count - 1, -1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On a title the key does nothing but is still used up, so it does not reach a dialog's
        // default button.
        if (!isTitleRow(c))
            matchActivated(c);
        return;
    case Qt::Key_PageDown:
        clearBadge();
        // The view and the current row shift by the same page, each held to the last row: with 15
        // rows, a page of 10, top 0 and current 3, they aim for 10 and 13.
        list->setTopItem(qMax(0, qMin(list->topItem() + page, count - 1)));
        moveCurrent(qMin(c + page, count - 1), 1);
        return;
    case Qt::Key_PageUp:
        clearBadge();
        list->setTopItem(qMax(list->topItem() - page, 0));
        moveCurrent(qMax(c - page, 0), -1);
        return;
    case Qt::Key_Alt:
        if (popup) {
            close();
            return;
        }
        break;
    default:
        break;
    }
    event->ignore();
}

bool TargetSelectionWidget::eventFilter(QObject *watched, QEvent *event)
{
    // With an embedded list the keys of the field get no special treatment here.
    if (watched != edit || embeddedList || event->type() != QEvent::KeyPress)
        return CorvelFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const int count = int(list->count());
    const int c = list->currentItem();
    if (key == Qt::Key_Escape) {
        close();
        return false;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Wraps round the ends: of 5 rows, Tab on 4 goes to 0 and Backtab on 0 goes to 4. With no
        // current row (-1), Tab takes 0 and Backtab 4.
        if (count > 0)
            list->setCurrentItem(key == Qt::Key_Tab ? (c + 1 < count ? c + 1 : 0) : (c < 1 ? count - 1 : c - 1));
        // Consumed even when the list is empty, so Tab does not move the focus away.
        return true;
    }
    // The field sees every other key first; those it ignores reach keyPressEvent as Qt passes them
    // up to the parents.
    return false;
}
