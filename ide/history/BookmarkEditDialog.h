#pragma once
// Edits the fields of one bookmark: title, address, category, importance, rating, channel,
// content and the two dates. With a history behind it, OK stores the edited bookmark there in
// the place of the given one; without, OK only closes. The header shows the title as it is typed.
#include <gui/dialogs/CorvelDialog.h>

class Bookmark;
class CorvelComboBox;
class CorvelLineEdit;
class HistoryManager;
class Q3DateTimeEdit;
class Q3TextEdit;

class BookmarkEditDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // The bookmark must outlive the dialog.
    BookmarkEditDialog(HistoryManager *manager, const Bookmark &bookmark, QWidget *parent, const char *name = nullptr);

    // A copy of the given bookmark holding the editors' values.
    Bookmark bookmark() const;

    CorvelLineEdit *titleEdit() const { return titleLine; }
    CorvelLineEdit *urlEdit() const { return urlLine; }
    CorvelLineEdit *categoryEdit() const { return categoryLine; }
    CorvelLineEdit *channelEdit() const { return channelLine; }
    CorvelComboBox *importanceCombo() const { return importance; }
    CorvelComboBox *ratingCombo() const { return rating; }
    Q3TextEdit *contentEdit() const { return content; }
    Q3DateTimeEdit *createdEdit() const { return created; }
    Q3DateTimeEdit *publishedEdit() const { return published; }

public slots:
    void titleTextChanged(const QString &text);
    void accept() override;

private:
    HistoryManager *manager;
    const Bookmark &given;
    CorvelLineEdit *titleLine;
    CorvelLineEdit *urlLine;
    CorvelLineEdit *categoryLine;
    CorvelComboBox *importance;
    CorvelComboBox *rating;
    CorvelLineEdit *channelLine;
    Q3TextEdit *content;
    Q3DateTimeEdit *created;
    Q3DateTimeEdit *published;
    bool publishedSet = false;
};
