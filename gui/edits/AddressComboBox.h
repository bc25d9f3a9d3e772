#pragma once
// An address field that proposes matching addresses from a list in a pop-up under it; the arrow
// keys move through the matches while the cursor stays in the field.
#include "SearchBox.h"

#include <gui/q3/Q3ListBox.h>
#include <gui/q3/Q3ListBoxItem.h>

class AddressComboBox : public SearchBox
{
    Q_OBJECT
public:
    AddressComboBox(QWidget *parent, const char *name);

    // The addresses matches are drawn from.
    void setAddresses(const QStringList &addresses) { candidates = addresses; }
    QString currentAddress() const { return address; }
    Q3ListBox *matchList() const { return matches; }

signals:
    // A match was taken or an address entered.
    void addressChosen(const QString &address);

public slots:
    virtual void setText(const QString &text);
    void selectAll();
    QString text() const;
    void clear();
    void refreshMatches();
    void matchActivated(int index);
    void itemClicked(Q3ListBoxItem *item);
    void returnPressed();

protected:
    // Escape and F4 close the open list and give the field back the text typed.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showInField(const QString &text);

    QString address;
    QString typedText;
    Q3ListBox *matches;
    QStringList candidates;
};
