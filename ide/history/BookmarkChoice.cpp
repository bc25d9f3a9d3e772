/*
 * Pairs each choice text of a bookmark column with its star picture, or with a null one for
 * importance, and adds such lists to combo boxes.
 */
#include "BookmarkChoice.h"
#include "BookmarkPictures.h"

#include <gui/lists/CorvelComboBox.h>
#include <project/diagnostics/Bookmark.h>

namespace {
QList<BookmarkChoice> makeChoices(int column)
{
    QList<BookmarkChoice> choices;
    const QStringList texts = bookmarkChoiceTexts(column);
    // The position in the list is the stored number, so the Rating roles must stay consecutive:
    // index 3 gives Rating0 + 3, which is Rating3.
    for (int index = 0; index < texts.size(); ++index)
        choices.append({column == 3 ? bookmarkPicture(BookmarkPicture(int(BookmarkPicture::Rating0) + index)) : QPixmap(),
                        texts[index]});
    return choices;
}
} // namespace

QList<BookmarkChoice> bookmarkChoices(int column)
{
    static const QList<BookmarkChoice> importance = makeChoices(2);
    static const QList<BookmarkChoice> rating = makeChoices(3);
    return column == 2 ? importance : column == 3 ? rating : QList<BookmarkChoice>();
}

void addBookmarkChoices(CorvelComboBox *combo, const QList<BookmarkChoice> &choices, int mode)
{
    for (const BookmarkChoice &choice : choices)
        insertComboEntry(combo, {choice.text, choice.picture}, mode);
}
