#include "FileSelectorComboBox.h"
#include "CorvelLineEdit.h"
#include "SearchBox.h"

#include <gui/combos/FileMatcher.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <gui/paint/FillStyle.h>
#include <gui/q3/Q3ListBoxItem.h>

#include <QFileDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

FileSelectorComboBox::FileSelectorComboBox(int mode, QWidget *parent, const char *name, Qt::WindowFlags flags,
                                           const char *dialogCaption)
    : CorvelFrame(parent, name, flags), matcher(std::make_unique<FileMatcher>(mode)), selectorMode(mode),
      browseCaption(dialogCaption ? QString::fromLatin1(dialogCaption) : QStringLiteral("Browse"))
{
    setFrameStyle(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    search = new SearchBox(this, nullptr, SearchBox::NoButton);
    edit = search->lineEdit();
    // The badge reads "Browse" whatever the chooser's caption.
    edit->setBadge(QStringLiteral("Browse"), FillStyle(33), FillStyle(50));
    // The list follows the window when it moves, so the selector watches every widget above the
    // field, itself and the windows above its own included.
    edit->installEventFilter(this);
    for (QWidget *w = edit->parentWidget(); w; w = w->parentWidget())
        w->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(search, 0);

    list = new CorvelListBox(this, nullptr, Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    list->setFrameStyle(QFrame::Box | QFrame::Plain);
    list->setLineWidth(1);
    list->setFocusPolicy(Qt::NoFocus);
    // Shown, it must leave the field's window active, or the field never hears that the focus moved on.
    list->setAttribute(Qt::WA_ShowWithoutActivating);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->hide();

    connect(edit, &QLineEdit::textChanged, this, &FileSelectorComboBox::textChanged);
    connect(list, qOverload<Q3ListBoxItem *>(&Q3ListBox::highlighted), this, &FileSelectorComboBox::itemHighlighted);
    connect(list, qOverload<Q3ListBoxItem *>(&Q3ListBox::clicked), this, &FileSelectorComboBox::itemClicked);
    connect(search, &SearchBox::badgeClicked, this, &FileSelectorComboBox::browse);
    setFocusProxy(edit);
}

FileSelectorComboBox::~FileSelectorComboBox() = default;

Q3ListBox *FileSelectorComboBox::matches() const
{
    return list;
}

void FileSelectorComboBox::putText(const QString &text)
{
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

void FileSelectorComboBox::setFileName(const QString &text)
{
    putText(text);
    list->hide();
}

QString FileSelectorComboBox::fileName() const
{
    return edit->text();
}

// Its top frame line on the field's bottom edge.
void FileSelectorComboBox::placeList()
{
    const QPoint corner = mapToGlobal(QPoint(0, height() - 1));
    if (list->pos() != corner)
        list->move(corner);
}

void FileSelectorComboBox::textChanged()
{
    refreshMatches();
    edited = true;
}

void FileSelectorComboBox::refreshMatches()
{
    // The text as typed: lower-cased, a folder named with capitals would list nothing, and
    // runs of blanks belong to names.
    const QList<MatchResult> found = matcher->match(edit->text());
    const QSignalBlocker quiet(list);
    list->clear();
    for (const MatchResult &match : found)
        new MatchListBoxItem(list, match);
    const int rows = qMin(int(list->count()), 20);
    list->setFixedHeight(rows ? rows * list->item(0)->height(list) + 2 * list->frameWidth() : 0);
    list->setMinimumWidth(width());
    list->ensureCurrentVisible();
    if (found.isEmpty()) {
        list->hide();
        return;
    }
    placeList();
    list->show();
    edit->setFocus();
}

void FileSelectorComboBox::itemHighlighted(Q3ListBoxItem *item)
{
    if (auto *match = dynamic_cast<MatchListBoxItem *>(item))
        putText(match->match().text);
}

void FileSelectorComboBox::itemClicked(Q3ListBoxItem *item)
{
    auto *match = dynamic_cast<MatchListBoxItem *>(item);
    if (!match)
        return;
    putText(match->match().text);
    list->hide();
}

void FileSelectorComboBox::matchActivated(int index)
{
    if (index >= 0 && index < int(list->count()))
        itemClicked(list->item(index));
}

void FileSelectorComboBox::browse()
{
    // Through the virtual, so that a subclass showing macros starts the dialog in the real folder.
    const QString start = fileName();
    QString chosen;
    if (selectorMode == 0) {
        chosen = QFileDialog::getOpenFileName(this, browseCaption, start);
    } else if (selectorMode == 2) {
        QFileDialog dialog(this, browseCaption);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(start);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    } else {
        chosen = QFileDialog::getExistingDirectory(this, browseCaption, start, QFileDialog::ShowDirsOnly);
    }
    if (chosen.isEmpty())
        return;
    setFileName(chosen);
    edited = true;
}

bool FileSelectorComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int count = int(list->count());
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Tab steps through the shown list and never leaves the field. A hidden list is not
            // stepped: its entry would replace what the user typed without being seen.
            if (list->isVisible() && count > 0) {
                // Without a current entry Tab starts at the first and Backtab at the last.
                const int current = list->currentItem();
                list->setCurrentItem(key == Qt::Key_Tab ? (current + 1) % count : current <= 0 ? count - 1 : current - 1);
            }
            return true;
        }
        // Escape over an open list closes the list only: passed on, it would also cancel the
        // dialog holding the field and lose what the user entered there.
        if (key == Qt::Key_Escape && list->isVisible()) {
            list->hide();
            return true;
        }
    } else if (watched == edit && event->type() == QEvent::FocusOut && !list->underMouse()) {
        // The list is a window of its own: left open it would float over whatever comes next.
        list->hide();
    } else if (event->type() == QEvent::Move && watched != edit && list->isVisible()) {
        placeList();
    }
    return CorvelFrame::eventFilter(watched, event);
}

void FileSelectorComboBox::hideEvent(QHideEvent *event)
{
    list->hide();
    CorvelFrame::hideEvent(event);
}

void FileSelectorComboBox::keyPressEvent(QKeyEvent *event)
{
    const int current = list->currentItem();
    const int count = int(list->count());
    const int visible = list->numItemsVisible();
    const bool editing = edit->hasFocus();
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
        list->hide();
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
