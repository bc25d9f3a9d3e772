/*
 * Loads the fields of one bookmark into a grid of editors and turns the editors' values back into
 * a bookmark when asked. The constructor loads the editors before it connects to their change
 * signals, so that loading does not count as a user's edit. Accepting writes the result of
 * bookmark() to the manager, if there is one, and then lets the base dialog finish.
 */
#include "BookmarkEditDialog.h"

#include "BookmarkChoice.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/help/HistoryManager.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/q3/Q3DateTimeEdit.h>
#include <gui/q3/Q3TextEdit.h>
#include <project/diagnostics/Bookmark.h>

#include <QGridLayout>
#include <QLabel>

namespace {
CorvelLineEdit *lineEdit(QWidget *parent, const char *name, const char *hint, const QString &text)
{
    auto *edit = new CorvelLineEdit(text, parent, name);
    edit->setHintText(QLatin1String(hint));
    return edit;
}
} // namespace

BookmarkEditDialog::BookmarkEditDialog(HistoryManager *manager, const Bookmark &bookmark, QWidget *parent,
                                       const char *name)
    : CorvelDialog(parent, name, true, nullptr, QSize()), manager(manager), given(bookmark)
{
    setCaption(QStringLiteral("Edit Bookmark"));
    setHeader(bookmark.title().trimmed());
    CorvelFrame *frame = mainFrame();
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(10);

    titleLine = lineEdit(frame, "bookmark-title-edit:flat", "Title", bookmark.title());
    urlLine = lineEdit(frame, "bookmark-url-edit:flat", "URL", bookmark.url());
    categoryLine = lineEdit(frame, "bookmark-category-edit:flat", "Category", bookmark.category());
    importance = new CorvelComboBox(frame, "bookmark-importance-combo:flat");
    addBookmarkChoices(importance, bookmarkChoices(2), 1);
    // The stored number serves directly as the row, so the choices have to be in the combo box, in
    // their order, before the row is set.
    importance->setCurrentIndex(bookmark.importance());
    rating = new CorvelComboBox(frame, "bookmark-rating-combo:flat");
    const QList<BookmarkChoice> stars = bookmarkChoices(3);
    addBookmarkChoices(rating, stars, 0);
    // The icon size is taken from the first star picture, and first() may not be called on an
    // empty list.
    if (!stars.isEmpty())
        rating->setIconSize(stars.first().picture.size());
    rating->setCurrentIndex(bookmark.rating());
    channelLine = lineEdit(frame, "bookmark-channel-edit:flat", "Channel", bookmark.channel());
    content = new Q3TextEdit(frame, "bookmark-channel-edit:flat");
    content->setFrameStyle(QFrame::Box | QFrame::Plain);
    content->setLineWidth(1);
    content->setText(bookmark.content());
    created = new Q3DateTimeEdit(frame);
    created->setDateTime(bookmark.created());
    published = new Q3DateTimeEdit(frame);
    published->setDateTime(bookmark.published());
    // The editor cannot hold "no time": it shows its default instead, which must not be stored
    // unless the user sets it (a dated entry older than the store keeps is dropped on loading).
    connect(published, &QDateTimeEdit::dateTimeChanged, this, [this] { publishedSet = true; });

    // The order of this table is the order of the grid rows; an editor left out of it would get
    // neither a label nor a place in the layout.
    const struct {
        const char *label;
        QWidget *editor;
    } rows[] = {
        {"Title:", titleLine},     {"URL:", urlLine},          {"Category:", categoryLine},
        {"Importance:", importance}, {"Rating:", rating},       {"Channel:", channelLine},
        {"Content:", content},     {"Create Date:", created}, {"Published Date:", published},
    };
    int row = 0;
    for (const auto &entry : rows) {
        auto *label = new QLabel(QLatin1String(entry.label), frame);
        // The content editor is several lines high, so its label lines up with the top instead of
        // the middle.
        label->setAlignment(entry.editor == content ? Qt::AlignRight | Qt::AlignTop : Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, 0);
        grid->addWidget(entry.editor, row++, 1);
    }
    connect(titleLine, &QLineEdit::textChanged, this, &BookmarkEditDialog::titleTextChanged);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked, 0, 300);
    titleLine->setFocus();
}

Bookmark BookmarkEditDialog::bookmark() const
{
    // Starting from a copy keeps the fields that have no editor here.
    Bookmark edited = given;
    edited.setData(1, titleLine->text());
    edited.setData(4, urlLine->text());
    edited.setData(9, categoryLine->text());
    edited.setData(16, channelLine->text());
    edited.setData(13, content->text());
    edited.setData(23, created->dateTime());
    // With no valid date given and the editor untouched, a null date is stored; a given date or a
    // change by the user stores what the editor shows.
    edited.setData(12, publishedSet || given.published().isValid() ? published->dateTime() : QDateTime());
    // Both choosers store the one rating: the rating chooser's is the one kept.
    edited.setData(2, importance->currentIndex());
    edited.setData(3, rating->currentIndex());
    return edited;
}

void BookmarkEditDialog::accept()
{
    // bookmark() copies the given bookmark again after the removal, so the reference must still be
    // valid once removeBookmark has returned.
    if (manager) {
        manager->removeBookmark(given);
        manager->replaceBookmark(bookmark());
    }
    CorvelDialog::accept();
}

void BookmarkEditDialog::titleTextChanged(const QString &text)
{
    // Only the header is trimmed: typing " News " shows "News" there, while bookmark() stores the
    // text with its spaces.
    headerLabel()->setText(text.trimmed());
}
