/*
 * Shows an editor's functions or includes in a narrowing list and acts on the row picked. The
 * constructor chooses the matcher that supplies the rows, and the same flag later decides where a
 * choice leads. Moving through the rows previews them in the editor while the list stays open.
 */
#include "CodeEditFindMethodDialog.h"
#include "IncludesMatcher.h"
#include "MethodMatcher.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <input/CodeEditHost.h>
#include <widget/CodeEdit.h>

CodeEditFindMethodDialog::CodeEditFindMethodDialog(bool methods, CodeEdit *editor,
                                                   const QVector<QPair<int, QString>> &list, QWidget *parent,
                                                   const char *name, Qt::WindowFlags flags)
    : ChoiceNarrowingWidget(methods ? static_cast<DocumentListMatcher *>(new MethodMatcher(editor, list))
                                    : new IncludesMatcher(editor, list),
                            parent, name, flags, true),
      methods(methods), editor(editor)
{
    // Polishing is forced now rather than left until the widget is first shown.
    ensurePolished();
    searchBox()->setHintText(methods ? QStringLiteral("Search Methods") : QStringLiteral("Search Includes"));
}

void CodeEditFindMethodDialog::itemClicked(Q3ListBoxItem *item)
{
    const auto *chosen = dynamic_cast<const MatchListBoxItem *>(item);
    if (!chosen)
        return;
    // Closing may delete the chooser: keep what the choice needs first.
    const MatchResult entry = chosen->match();
    QPointer<CodeEdit> target = editor;
    const bool method = methods;
    close();
    if (!target)
        return;
    if (method)
        CodeEditHost::current().goToBookmarkWithSnapback(*target, entry.line + 1, entry.name);
    else
        target->goToDefinition({entry.line, 0});
}

void CodeEditFindMethodDialog::syncItem(int index)
{
    // A null item or a row of another type fails the cast, and nothing is previewed.
    const auto *item = dynamic_cast<const MatchListBoxItem *>(listBox()->item(index));
    if (!item || !editor)
        return;
    lineEdit()->setBadgeText(QStringLiteral("%1 of %2").arg(index + 1).arg(listBox()->count()));
    editor->showTextOnLine(item->match().line, item->match().name);
}
