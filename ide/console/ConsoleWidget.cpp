/*
 * Edits one input line at the end of a text log and hands each submitted line to its listeners.
 * startInput opens an input, setInput redraws it, and submitInput closes it, records it and emits
 * inputReady; edits are then ignored until startInput runs again. Key edits, pasted text, history
 * choices and completions reach the line through setInput, which keeps the text, the cursor and
 * the drawn line in step. Tab completion remembers where the word began, so that a later choice
 * from the popup replaces the same word.
 */
#include "ConsoleWidget.h"

#include "AutocompleteInterface.h"

#include <gui/lists/CorvelListBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/textlog/ModifierKey.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QStyle>

ConsoleWidget::ConsoleWidget(QWidget *parent, EnvironmentPropertyValue *historySetting,
                             AutocompleteInterface *autocomplete)
    : TextLogWidget(parent), autocomplete(autocomplete), historySetting(historySetting)
{
    setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    setCanPaste(true);
    if (historySetting) {
        entries = historySetting->stringListValue();
        // One past the newest entry stands for the new line, so the first Up fetches the newest.
        index = entries.size();
    }
}

ConsoleWidget::~ConsoleWidget() = default;

bool ConsoleWidget::isPrintable(QChar c)
{
    // Space to tilde: tabs, line feeds and accented letters are refused.
    return c.unicode() >= 32 && c.unicode() <= 126;
}

void ConsoleWidget::startInput(const QString &prompt)
{
    promptText = prompt;
    // Must be set before setInputString, which does nothing while input is inactive.
    inputActive = true;
    cursor = 0;
    // setInput replaces the whole last line, so unfinished output is first closed with a line feed
    // or the prompt would erase it.
    if (lineCount() > 0 && !lineText(lineCount() - 1).isEmpty())
        appendText(QStringLiteral("\n"));
    setInputString(QString());
}

void ConsoleWidget::setInput(const QString &text, int newCursor)
{
    if (!inputActive)
        return;
    input = text;
    cursor = qBound(0, newCursor, text.size());
    // A cleared log gets its input line here, without reporting an append.
    TextLogWidgetLine *last = lastLine();
    last->setText(promptText + input);
    beginUpdate();
    // The caret column counts the prompt: with "> " and cursor 3 it is 5.
    setCursorPosition(TextPosition(promptText.size() + cursor, lineCount() - 1));
    // A longer line widens the scroll range at once.
    lineChanged(last);
    ensureCursorVisible();
    endUpdate(0);
}

void ConsoleWidget::setInputString(const QString &text)
{
    setInput(text, text.size());
}

void ConsoleWidget::lineStart()
{
    setInput(input, 0);
}

void ConsoleWidget::lineEnd()
{
    setInput(input, input.size());
}

void ConsoleWidget::deleteBack()
{
    // With "abcd" and cursor 2 this leaves "acd" and cursor 1.
    if (cursor > 0)
        setInput(input.left(cursor - 1) + input.mid(cursor), cursor - 1);
}

void ConsoleWidget::del()
{
    if (cursor < input.size())
        setInput(input.left(cursor) + input.mid(cursor + 1), cursor);
}

void ConsoleWidget::typeCharacter(QChar character)
{
    // Tested before isPrintable, which would reject a carriage return.
    if (character.unicode() == 13) {
        if (inputActive)
            submitInput();
        return;
    }
    if (!isPrintable(character))
        return;
    QString text = input;
    // At the end of the text there is nothing to replace, so overwrite mode inserts too. Typing X
    // at cursor 1 of "abc" gives "aXc" in overwrite mode and "aXbc" otherwise.
    if (overwrite && cursor < text.size())
        text[cursor] = character;
    else
        text.insert(cursor, character);
    setInput(text, cursor + 1);
}

void ConsoleWidget::submitInput()
{
    // Input closes before the signal goes out last, so a slot that calls startInput opens the next
    // line and nothing here shuts it again.
    inputActive = false;
    if (echoNewline)
        appendText(QStringLiteral("\n"));
    cursor = 0;
    // Only an immediate repeat is skipped: a, a is stored once, while a, b, a is stored in full.
    // Empty lines are not stored but are still emitted.
    if (!input.isEmpty() && (entries.isEmpty() || entries.last() != input)) {
        entries.append(input);
        if (historySetting)
            historySetting->setValue(entries);
    }
    index = entries.size();
    emit inputReady(input);
}

void ConsoleWidget::pasteText(const QString &text)
{
    beginUpdate();
    // For "ls\rpwd" the "ls" is submitted at once, and "pwd" is kept only if a slot has started
    // the next input by then.
    for (const QChar c : text)
        typeCharacter(c);
    endUpdate(0);
}

void ConsoleWidget::clear()
{
    TextLogWidget::clear();
    // Opens an empty input with the same prompt, even if none was active; text being typed is
    // dropped.
    startInput(promptText);
}

void ConsoleWidget::overwriteToggle()
{
    overwrite = !overwrite;
    setCursorStyle(overwrite ? BlockCursor : UnderlineCursor);
}

void ConsoleWidget::historySelected(int i)
{
    // Up and Down continue from the chosen entry.
    index = i;
    setInputString(entries.value(i));
}

void ConsoleWidget::addHistoryMenu(Q3PopupMenu *menu)
{
    if (entries.isEmpty())
        return;
    auto *submenu = new CorvelPopupMenu(menu, nullptr);
    // Newest first, with the entry's index as the item id, so historySelected gets the right entry
    // despite the reversed order.
    for (int i = entries.size() - 1; i >= 0; --i)
        submenu->insertItem(entries[i], nullptr, nullptr, QKeySequence(), i);
    connect(submenu, &Q3PopupMenu::activated, this, &ConsoleWidget::historySelected);
    menu->insertItem(QStringLiteral("History"), submenu);
}

void ConsoleWidget::addHistorySection(CorvelPopupMenu *menu)
{
    if (isHistoryEmpty())
        return;
    menu->addSeparator();
    addHistoryMenu(menu);
}

void ConsoleWidget::runContextMenu(CorvelPopupMenu *menu, QContextMenuEvent *event)
{
    clearShortcuts(menu);
    execMenuForId(menu, event->globalPos());
    // The menu must come from new, and the caller must not touch it afterwards.
    delete menu;
}

void ConsoleWidget::keyPressEvent(QKeyEvent *event)
{
    // The base class sees every key first, also while no input is active.
    TextLogWidget::keyPressEvent(event);
    if (!inputActive)
        return;
    event->accept();
    if (isModifierKey(event->key()))
        return;
    switch (event->key()) {
    case Qt::Key_Escape: break;
    case Qt::Key_Tab: complete(); break;
    case Qt::Key_Backspace: deleteBack(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: submitInput(); break;
    case Qt::Key_Insert: overwriteToggle(); break;
    case Qt::Key_Delete: del(); break;
    case Qt::Key_Home: lineStart(); break;
    case Qt::Key_End: break;
    case Qt::Key_Left: setInput(input, qMax(0, cursor - 1)); break;
    case Qt::Key_Right: setInput(input, qMin(input.size(), cursor + 1)); break;
    case Qt::Key_Up:
        if (index > 0)
            historySelected(index - 1);
        break;
    case Qt::Key_Down:
        // With three entries, Down moves from index 1 to 2, then from 2 to 3 with an empty line,
        // and stays there.
        if (index < entries.size() - 1) {
            historySelected(index + 1);
        } else if (index == entries.size() - 1) {
            index = entries.size();
            setInputString(QString());
        }
        break;
    default:
        // Only the first character is checked here; pasteText filters the rest, and an override of
        // it also receives typed keys.
        if (!event->text().isEmpty() && isPrintable(event->text().at(0)))
            pasteText(event->text());
        break;
    }
    update();
}

// Returning false makes QWidget pass the Tab on to keyPressEvent, which calls complete.
bool ConsoleWidget::focusNextPrevChild(bool next)
{
    // Tab completes while input is active instead of moving the focus.
    return inputActive ? false : TextLogWidget::focusNextPrevChild(next);
}

// Tab: the longest beginning all candidates share, or the list of them when that adds nothing.
void ConsoleWidget::complete()
{
    if (!autocomplete)
        return;
    const QString prefix = input.left(cursor);
    // Without a space this is -1, and the word then starts at 0. In "foo ba" it is 3 and the word
    // is "ba".
    wordStart = prefix.lastIndexOf(QLatin1Char(' '));
    const QString word = prefix.mid(wordStart + 1);
    const QStringList candidates = autocomplete->completions(word);
    if (candidates.isEmpty())
        return;
    const QString first = candidates.first();
    int common = first.size();
    // Each candidate can only shorten the shared beginning: "print", "Printer" and "prim" leave 3,
    // for "pri". Case is ignored, and the letters inserted are those of the first candidate.
    for (const QString &candidate : candidates) {
        int shared = 0;
        while (shared < common && shared < candidate.size()
               && first[shared].toUpper() == candidate[shared].toUpper())
            ++shared;
        common = shared;
    }
    if (common == word.size() && candidates.size() > 1) {
        openCompletionList(candidates);
        return;
    }
    QString text = input.left(wordStart + 1) + first.left(common);
    if (candidates.size() == 1)
        text += QLatin1Char(' ');
    setInputString(text);
}

void ConsoleWidget::openCompletionList(const QStringList &candidates)
{
    completions = new CorvelListBox(this, nullptr, Qt::Popup);
    // Keys arrive at the list but mouse events at its viewport, so both are filtered.
    completions->installEventFilter(this);
    completions->viewport()->installEventFilter(this);
    completions->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    completions->setFrameStyle(QFrame::Box | QFrame::Plain);
    completions->setLineWidth(1);
    completions->insertStringList(candidates);
    completions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    completions->move(mapToGlobal(caretPoint()));
    completions->setCurrentItem(0);
    completions->show();
    completions->setFocus();
    connect(completions.data(), qOverload<const QString &>(&Q3ListBox::selected), this,
            &ConsoleWidget::completionSelected);
}

void ConsoleWidget::completionSelected(const QString &text)
{
    closeCompletionPopup();
    // wordStart still dates from the Tab: choosing "bar" for "foo ba" gives "foo bar " with the
    // cursor at the end.
    setInputString(input.left(wordStart + 1) + text + QLatin1Char(' '));
}

CorvelListBox *ConsoleWidget::completionList() const
{
    return completions;
}

void ConsoleWidget::closeCompletionPopup()
{
    if (!completions)
        return;
    // The filters go first, so the Hide event caused below does not come back to eventFilter. The
    // list is hidden, not deleted, and completionList still returns it.
    completions->removeEventFilter(this);
    completions->viewport()->removeEventFilter(this);
    completions->hide();
}

bool ConsoleWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Relies on Qt's numbering, where the mouse, key press and Hide types handled below are not
    // above Hide.
    if (!completions || (watched != completions && watched != completions->viewport()) || event->type() > QEvent::Hide)
        return TextLogWidget::eventFilter(watched, event);
    CorvelListBox *list = completions;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!list->rect().contains(list->mapFromGlobal(mouse->globalPos()))) {
            closeCompletionPopup();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!list->rect().contains(list->mapFromGlobal(mouse->globalPos()))) {
            // Until the pointer has been over the list, a release outside leaves it open.
            if (popupArmed)
                closeCompletionPopup();
            break;
        }
        // A single click chooses the entry.
        QMouseEvent click(QEvent::MouseButtonDblClick, mouse->pos(), mouse->globalPos(), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // The double click passes through this filter again, counts as a press inside, and goes on
        // to the list, which then reports the selection.
        QApplication::sendEvent(watched, &click);
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!popupArmed) {
            if (list->rect().contains(list->mapFromGlobal(mouse->globalPos())))
                popupArmed = true;
            break;
        }
        // A move with no button held is sent again as a drag, so that the highlight follows the
        // pointer. The copy has the left button down, fails this test and is not sent a third
        // time.
        if (mouse->buttons() == Qt::NoButton && list->style()->styleHint(QStyle::SH_ComboBox_ListMouseTracking)
            && QApplication::widgetAt(mouse->globalPos()) == list->viewport()) {
            QMouseEvent drag(QEvent::MouseMove, mouse->pos(), mouse->globalPos(), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(watched, &drag);
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool altArrow = (key->modifiers() & Qt::AltModifier) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down);
        if (key->key() == Qt::Key_Escape || altArrow) {
            closeCompletionPopup();
            return true;
        }
        break;
    }
    case QEvent::Hide:
        // Also removes the filters when something else hid the popup.
        closeCompletionPopup();
        break;
    default: break;
    }
    return TextLogWidget::eventFilter(watched, event);
}

QPoint ConsoleWidget::caretPoint() const
{
    const QPoint shown = visualPosition(cursorPosition());
    // Scrolling is subtracted first: column 5 with left column 2 and a width of 8 lies 24 pixels
    // into the text area.
    return QPoint(int((shown.x() - leftColumn()) * characterWidth()) + textLeft() + contentsRect().left(),
                  (shown.y() - topLine()) * lineHeight() + contentsRect().top());
}
