#include "CodeEditFindMethodDialog.h"
#include "IncludesMatcher.h"
#include "MethodMatcher.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <input/CodeEditHost.h>
#include <widget/CodeEdit.h>

namespace {
// The entry a row shows: rows of one text stand for that text's entries in their order.
const DocumentListMatcher::Entry *entryAt(const DocumentListMatcher &matcher, CorvelListBox *list, int index)
{
    if (!dynamic_cast<MatchListBoxItem *>(list->item(index)))
        return nullptr;
    const QString text = list->text(index);
    int occurrence = 0;
    for (int i = 0; i < index; ++i)
        occurrence += list->text(i) == text;
    return matcher.entry(text, occurrence);
}
} // namespace

CodeEditFindMethodDialog::CodeEditFindMethodDialog(bool methods, CodeEdit *editor,
                                                   const QVector<QPair<int, QString>> &list, QWidget *parent,
                                                   const char *name, Qt::WindowFlags flags)
    : CodeEditFindMethodDialog(methods ? static_cast<DocumentListMatcher *>(new MethodMatcher(list))
                                       : new IncludesMatcher(list),
                               methods, editor, parent, name, flags)
{
}

CodeEditFindMethodDialog::CodeEditFindMethodDialog(DocumentListMatcher *matches, bool methods, CodeEdit *editor,
                                                   QWidget *parent, const char *name, Qt::WindowFlags flags)
    : ChoiceNarrowingWidget(matches, parent, name, flags, true), matcher(matches), methods(methods), editor(editor)
{
    ensurePolished();
    searchBox()->setHintText(methods ? QStringLiteral("Search Methods") : QStringLiteral("Search Includes"));
}

CodeEditFindMethodDialog::~CodeEditFindMethodDialog() = default;

void CodeEditFindMethodDialog::itemChosen(Q3ListBoxItem *item)
{
    const DocumentListMatcher::Entry *chosen = item ? entryAt(*matcher, listBox(), listBox()->index(item)) : nullptr;
    if (!chosen)
        return;
    // Closing may delete the chooser: keep what the choice needs first.
    const DocumentListMatcher::Entry entry = *chosen;
    QPointer<CodeEdit> target = editor;
    const bool method = methods;
    close();
    if (!target)
        return;
    if (method)
        CodeEditHost::current().goToBookmarkWithSnapback(*target, entry.line + 1, entry.name);
    else
        target->goToDefinitionAt({entry.line, 0});
}

void CodeEditFindMethodDialog::currentChanged(int index)
{
    const DocumentListMatcher::Entry *entry = entryAt(*matcher, listBox(), index);
    if (!entry || !editor)
        return;
    lineEdit()->setBadgeText(QStringLiteral("%1 of %2").arg(index + 1).arg(listBox()->count()));
    editor->showTextOnLine(entry->line, entry->name);
}
