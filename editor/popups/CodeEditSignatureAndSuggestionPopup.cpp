/*
 * Builds the pop-up from three parts (signature header, suggestion list, message line) and manages
 * its life for the editor. The free functions at the end run in order: ensureEditorCompletionPopup
 * makes or reuses the window, the setters fill it, and placeEditorCompletionPopup positions and
 * shows it, or dismisses it when every part is hidden. The setters change only the parts, so
 * placing has to follow them. Cursor and page steps go to the list while it is visible and
 * otherwise move through the signatures. Key events go on to the editor, which may dismiss the
 * pop-up during that very call; event() guards against this.
 */
#include "CodeEditSignatureAndSuggestionPopup.h"
#include "CodeEditSuggestion.h"
#include "CorvelListWidget.h"
#include "OutlineFill.h"
#include "SuggestionItemWidget.h"

#include <widget/CodeEdit.h>
#include <widget/EditorSettingValue.h>

#include <buttons/CorvelToolButton.h>
#include <gui/labels/MessageLabel.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollBar>

namespace {

// Null for a null item and for a row without a SuggestionItemWidget, so callers can pass the
// list's answers straight in and test only the result.
SuggestionItemWidget *rowWidget(const QListWidget *list, QListWidgetItem *item)
{
    return item ? dynamic_cast<SuggestionItemWidget *>(list->itemWidget(item)) : nullptr;
}

} // namespace

CodeEditSignatureAndSuggestionPopup::CodeEditSignatureAndSuggestionPopup(CodeEdit *editor)
    : QFrame(editor, Qt::Popup | Qt::FramelessWindowHint), edit(editor)
{
    // Closing the window posts a deferred delete, which event() may have to put off.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Frame, list and step buttons all refuse the focus, so key events arrive at the pop-up
    // itself, where event() sends them to the editor.
    setFocusPolicy(Qt::NoFocus);
    setFont(editor->font());
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);

    header = new QWidget(this);
    header->setBackgroundRole(QPalette::Base);
    header->setAutoFillBackground(true);
    header->hide();
    header->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    header->setFont(editor->font());
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    previousButton = new CorvelToolButton(Qt::UpArrow, header, "previousSignature");
    nextButton = new CorvelToolButton(Qt::DownArrow, header, "nextSignature");
    for (CorvelToolButton *button : {previousButton, nextButton}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    previousButton->setToolTip(QStringLiteral("Previous Signature"));
    nextButton->setToolTip(QStringLiteral("Next Signature"));
    connect(previousButton, &QAbstractButton::clicked, this, &CodeEditSignatureAndSuggestionPopup::previousSignature);
    connect(nextButton, &QAbstractButton::clicked, this, &CodeEditSignatureAndSuggestionPopup::nextSignature);
    counter = new QLabel(header);
    signatureLabel = new QLabel(header);
    signatureLabel->setBackgroundRole(QPalette::Base);
    // The format is fixed, not detected, so a signature's second string must already have
    // characters such as "<" escaped.
    signatureLabel->setTextFormat(Qt::RichText);
    row->addWidget(previousButton);
    row->addWidget(counter);
    row->addWidget(nextButton);
    row->addSpacing(4);
    row->addWidget(signatureLabel, 100);
    row->addSpacing(4);

    list = new CorvelListWidget(this);
    list->setFrameStyle(QFrame::NoFrame);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list's own height hint is ignored; setSuggestions fixes the height from the rows it
    // adds.
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    list->hide();
    connect(list, &QListWidget::itemDoubleClicked, this, &CodeEditSignatureAndSuggestionPopup::suggestionDoubleClicked);
    // The outline of the first row goes once a row is current.
    connect(list, &QListWidget::currentRowChanged, list->viewport(), [this] { list->viewport()->update(); });

    message = new MessageLabel(this);
    message->setMargin(4);
    message->setAlignment(Qt::AlignCenter);
    // A label that fills its background uses the Window role, so that role gets the pop-up's Base
    // colour to match the header.
    QPalette filled = message->palette();
    filled.setColor(QPalette::Window, palette().color(QPalette::Base));
    message->setPalette(filled);
    message->setAutoFillBackground(true);
    message->hide();

    auto *layout = new QVBoxLayout(this);
    // The window follows the layout's size hint, so it shrinks and grows by itself as parts hide
    // and show.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(list);
    layout->addWidget(message);
}

void CodeEditSignatureAndSuggestionPopup::clearContents()
{
    setSuggestions({});
    setSignatures({});
    setMessage(QString());
    // Emptying the signatures leaves the last texts standing, because selectSignature rejects
    // index 0 of an empty list; they are cleared here by hand.
    counter->clear();
    signatureLabel->clear();
    // Emptying a filled signature list has just disabled both buttons, while a new pop-up has them
    // enabled.
    previousButton->setEnabled(true);
    nextButton->setEnabled(true);
    setFont(edit->font());
    header->setFont(edit->font());
    // Control may have left it see-through.
    if (windowOpacity() != 1.0)
        setWindowOpacity(1.0);
}

void CodeEditSignatureAndSuggestionPopup::setSuggestions(const QList<CodeEditSuggestion *> &suggestions)
{
    list->clear();
    if (suggestions.isEmpty()) {
        list->hide();
        return;
    }
    // The cut goes by position, so the best suggestions must come first: of 130, indices 0 to 99
    // become rows and 100 to 129 are deleted.
    const int rows = qMin(int(suggestions.size()), MaximumRows);
    for (int i = rows; i < suggestions.size(); ++i)
        delete suggestions[i];
    // Every row first, then their widgets: a row added beside installed widgets lays them all out again.
    for (int i = 0; i < rows; ++i)
        new QListWidgetItem(list);
    // The width covers all rows, the height just the first VisibleRows. With rows 18 pixels high,
    // 4 rows give a height of 72, and 30 rows give 180 with the rest reached by scrolling.
    int widest = 0, height = 0;
    for (int i = 0; i < rows; ++i) {
        QListWidgetItem *item = list->item(i);
        auto *widget = new SuggestionItemWidget(suggestions[i], edit->gutterPixmap(suggestions[i]->iconIndex()), font());
        list->setItemWidget(item, widget);
        widget->setRow(list, item);
        const QSize size = widget->minimumSizeHint();
        item->setSizeHint(size);
        widest = qMax(widest, size.width());
        if (i < VisibleRows)
            height += size.height();
    }
    // Room for the vertical scroll bar is kept even when none is needed; the horizontal one is
    // off, so a narrower list would cut off the widest row.
    list->setMinimumWidth(widest + list->verticalScrollBar()->sizeHint().width());
    list->setFixedHeight(height);
    list->show();
    if (editorBoolSetting("Text Editor/Select First Suggestion", false))
        list->setCurrentRow(0);
    // Suggestions take the place of a message. An empty list returned earlier and leaves the
    // message as it was.
    message->hide();
}

void CodeEditSignatureAndSuggestionPopup::setSignatures(const QVector<Signature> &newSignatures)
{
    // The same signatures again keep the overload the user stepped to; only the header's
    // visibility is refreshed.
    if (newSignatures == signatures) {
        header->setVisible(!signatures.isEmpty());
        return;
    }
    // The overload on show is found again by its label, before the old list is overwritten. With
    // f(char) shown at index 1 and a new list f(), f(int), f(char), index 2 is selected. A label
    // that is gone falls back to 0, and of equal labels the first wins.
    const QString shownLabel =
        signatureIndex >= 0 && signatureIndex < signatures.size() ? signatures[signatureIndex].first : QString();
    signatures = newSignatures;
    // For an empty list selectSignature does nothing, so the index must be reset here or it would
    // point into the old list.
    signatureIndex = -1;
    int select = 0;
    for (int i = 0; i < signatures.size(); ++i)
        if (signatures[i].first == shownLabel) {
            select = i;
            break;
        }
    selectSignature(select);
    previousButton->setEnabled(signatures.size() > 1);
    nextButton->setEnabled(signatures.size() > 1);
    header->setVisible(!signatures.isEmpty());
}

void CodeEditSignatureAndSuggestionPopup::setMessage(const QString &text)
{
    message->setText(text);
    message->setVisible(!text.isEmpty());
}

void CodeEditSignatureAndSuggestionPopup::selectSignature(int index)
{
    // An index out of range changes nothing; setSignatures relies on this when it asks for index 0
    // of an empty list.
    if (index < 0 || index >= signatures.size())
        return;
    signatureLabel->setText(signatures[index].second);
    signatureIndex = index;
    counter->setText(signatureCounterText());
}

QString CodeEditSignatureAndSuggestionPopup::shownSignatureText() const
{
    return signatureLabel->text();
}

QString CodeEditSignatureAndSuggestionPopup::signatureCounterText() const
{
    // Counts from one for the reader: index 0 of 3 signatures gives "1/3".
    return QStringLiteral("%1/%2").arg(signatureIndex + 1).arg(signatures.size());
}

bool CodeEditSignatureAndSuggestionPopup::canStepSignatures() const
{
    return previousButton->isEnabled() && nextButton->isEnabled();
}

// Visibility is asked of each part itself, so the answers hold while the pop-up window is hidden.
bool CodeEditSignatureAndSuggestionPopup::isSuggestionListVisible() const
{
    return !list->isHidden();
}

bool CodeEditSignatureAndSuggestionPopup::isSignatureVisible() const
{
    return !header->isHidden();
}

bool CodeEditSignatureAndSuggestionPopup::isMessageVisible() const
{
    return !message->isHidden();
}

bool CodeEditSignatureAndSuggestionPopup::isEmpty() const
{
    return !isSuggestionListVisible() && !isSignatureVisible() && !isMessageVisible();
}

bool CodeEditSignatureAndSuggestionPopup::hasCurrentSuggestion() const
{
    return list->currentRow() >= 0;
}

CodeEditSuggestion *CodeEditSignatureAndSuggestionPopup::currentSuggestion(bool orFirst) const
{
    QListWidgetItem *item = list->currentItem();
    // In an empty list item(0) is null as well, and rowWidget passes that on as a null result.
    if (!item && orFirst)
        item = list->item(0);
    SuggestionItemWidget *widget = rowWidget(list, item);
    return widget ? widget->suggestion() : nullptr;
}

void CodeEditSignatureAndSuggestionPopup::stepRows(int delta)
{
    const int n = list->count();
    if (n == 0)
        return;
    const int r = list->currentRow();
    // Starting outside the list makes the first step land on an end: with 30 rows and none
    // current, down goes from -1 to 0 and up from 30 to 29.
    const int from = r >= 0 ? r : delta > 0 ? -1 : n;
    // In C++ the remainder keeps the sign, hence the added n. With 30 rows, a page up from row 3
    // gives -7, then 23; a page down from row 25 gives 35, then 5.
    list->setCurrentRow(((from + delta) % n + n) % n);
}

void CodeEditSignatureAndSuggestionPopup::cursorDown()
{
    if (isSuggestionListVisible())
        stepRows(1);
    else
        nextSignature();
}

void CodeEditSignatureAndSuggestionPopup::cursorUp()
{
    if (isSuggestionListVisible())
        stepRows(-1);
    else
        previousSignature();
}

// Without the list a page key moves by one signature, not by VisibleRows.
void CodeEditSignatureAndSuggestionPopup::pageDown()
{
    if (isSuggestionListVisible())
        stepRows(VisibleRows);
    else
        nextSignature();
}

void CodeEditSignatureAndSuggestionPopup::pageUp()
{
    if (isSuggestionListVisible())
        stepRows(-VisibleRows);
    else
        previousSignature();
}

void CodeEditSignatureAndSuggestionPopup::home()
{
    if (isSuggestionListVisible() && list->count() > 0)
        list->setCurrentRow(0);
}

void CodeEditSignatureAndSuggestionPopup::end()
{
    if (isSuggestionListVisible() && list->count() > 0)
        list->setCurrentRow(list->count() - 1);
}

void CodeEditSignatureAndSuggestionPopup::nextSignature()
{
    if (!signatures.isEmpty())
        selectSignature((signatureIndex + 1) % signatures.size());
}

void CodeEditSignatureAndSuggestionPopup::previousSignature()
{
    // Adding the size first keeps the left side from going negative: from index 0 of 3 this gives
    // 2, the last signature.
    if (!signatures.isEmpty())
        selectSignature((signatures.size() + signatureIndex - 1) % signatures.size());
}

void CodeEditSignatureAndSuggestionPopup::suggestionDoubleClicked(QListWidgetItem *item)
{
    if (SuggestionItemWidget *widget = rowWidget(list, item))
        edit->applySuggestion(widget->suggestion());
}

bool CodeEditSignatureAndSuggestionPopup::event(QEvent *e)
{
    if (e->type() == QEvent::DeferredDelete) {
        // Deleting the pop-up inside one of its own event calls would pull it from under that call.
        if (eventDepth > 0) {
            // This event is consumed and the deletion posted anew, to be carried out when it
            // arrives with eventDepth back at 0.
            deleteLater();
            return true;
        }
        return QFrame::event(e);
    }
    // Counts the calls under way, nested ones included. Every case below must break, not return,
    // or the count stays raised and the pop-up is never deleted.
    ++eventDepth;
    bool handled;
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Typing goes on in the editor while the pop-up holds the keyboard.
        handled = QCoreApplication::sendEvent(edit, e);
        break;
    // The editor gets its look at the key, but its answer is dropped: the event counts as handled
    // and QFrame does not see it.
    case QEvent::ShortcutOverride:
        QCoreApplication::sendEvent(edit, e);
        handled = true;
        break;
    default:
        handled = QFrame::event(e);
    }
    --eventDepth;
    return handled;
}

CodeEditSignatureAndSuggestionPopup *editorCompletionPopup()
{
    // Also null when the registered pop-up is of another class.
    return qobject_cast<CodeEditSignatureAndSuggestionPopup *>(CodeEdit::suggestionPopup());
}

void ensureEditorCompletionPopup(CodeEdit *editor)
{
    if (editorCompletionPopup())
        return;
    // The spare is taken out first and then judged: it is reused only with the right class and the
    // same editor. The cast may fail on an existing spare, so the deletion below goes through
    // spare, not popup.
    QWidget *spare = CodeEdit::takeSpareCompletionPopup();
    auto *popup = qobject_cast<CodeEditSignatureAndSuggestionPopup *>(spare);
    if (popup && popup->editor() == editor) {
        popup->clearContents();
    } else {
        // Another editor's pop-up would show over the wrong window.
        if (spare)
            spare->deleteLater();
        popup = new CodeEditSignatureAndSuggestionPopup(editor);
    }
    CodeEdit::setCompletionPopup(popup);
}

void placeEditorCompletionPopup(CodeEdit *editor)
{
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    if (!popup)
        return;
    if (popup->isEmpty()) {
        CodeEdit::dismissEditorCompletionPopup();
        return;
    }
    // Anchored to the start of the identifier, not the caret, so the pop-up stays put as the word
    // grows: with a word from column 8 and the caret at 12, it stands at 8. Moving before showing
    // avoids a flash at the old place.
    const CodeEditBufferPosition caret = editor->caretPosition();
    popup->move(editor->globalPointBelow({caret.line, editor->identifierStartAtCaret()}));
    popup->show();
}

void clearEditorSuggestions()
{
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    if (!popup)
        return;
    popup->setSuggestions({});
    // Only a visible header keeps the pop-up open here; a message alone does not.
    // clearEditorSignatures mirrors this with the list.
    if (!popup->isSignatureVisible())
        CodeEdit::dismissEditorCompletionPopup();
}

void clearEditorSignatures()
{
    CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup();
    if (!popup)
        return;
    popup->setSignatures({});
    if (!popup->isSuggestionListVisible())
        CodeEdit::dismissEditorCompletionPopup();
}

void CodeEditSignatureAndSuggestionPopup::paintEvent(QPaintEvent *)
{
    // The plain one-pixel box as the style draws it, in the foreground colour, for a fraction of the
    // style's cost.
    QPainter painter(this);
    // The base class does not paint here, but the frame style and line width from the constructor
    // still count: they keep the child widgets inside this outline.
    fillOutline(painter, rect(), palette().color(QPalette::WindowText));
}
