/*
 * Turns typing in the find bar into searches of its parent log. A text change reads the search
 * options afresh, packs them into flags and passes them with the text to the log's incremental
 * search; stepping to the next or previous match reuses the expression which that search left in
 * the log.
 */
#include "TextLogWidgetFindIncrementalDialog.h"

#include "TextLogWidget.h"

#include <base/core/SearchExpressions.h>
#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QLineEdit>

namespace {
// A setting that is not found counts as off.
bool settingOn(const char *key)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value && value->boolValue();
}
} // namespace

TextLogWidgetFindIncrementalDialog::TextLogWidgetFindIncrementalDialog(TextLogWidget *log)
    : CorvelFindIncrementalDialog(log, "text-log-find-incremental")
{
}

TextLogWidget *TextLogWidgetFindIncrementalDialog::log() const
{
    // The cast holds as long as the bar keeps the log it was constructed with as its parent.
    return static_cast<TextLogWidget *>(parentWidget());
}

void TextLogWidgetFindIncrementalDialog::findNext()
{
    log()->findNext();
}

void TextLogWidgetFindIncrementalDialog::findPrev()
{
    log()->findPrev();
}

void TextLogWidgetFindIncrementalDialog::textChanged()
{
    int flags = SearchWrap;
    if (settingOn("Text Editor/Find/Match Case"))
        flags |= SearchMatchCase;
    if (settingOn("Text Editor/Find/Match Whole Word"))
        flags |= SearchWholeWord;
    if (settingOn("Text Editor/Find/Use RegExp"))
        flags |= SearchRegularExpression;
    if (settingOn("Find/Greedy RegExp"))
        flags |= SearchGreedy;
    log()->incrementalFind(flags, lineEdit()->text());
}
