#pragma once
// One family in the font combo's list: its name, then a sample in its own face, 20 pixels high;
// the last recent family carries a double line that closes the recent section.
#include <gui/q3/Q3ListBoxItem.h>

#include <QFont>
#include <memory>

class FontCombo;

class FontListItem : public Q3ListBoxItem
{
public:
    enum { Rtti = 0x464c };

    // Appends the item to the combo's list when a combo is given.
    FontListItem(const QString &family, FontCombo *combo);
    ~FontListItem() override;

    // Creates the sample font on first use and decides whether the family draws symbols.
    void ensureFont();
    const QFont &font();
    QString family() const { return familyName; }
    bool isSymbol() const { return symbol; }
    bool isRecent() const { return recent; }
    void setRecent(bool on) { recent = on; }
    bool hasSeparator() const { return separator; }
    void setSeparator(bool on) { separator = on; }
    void setCombo(FontCombo *owner) { combo = owner; }

    int height(const Q3ListBox *box) const override;
    int rtti() const override { return Rtti; }

protected:
    void paint(QPainter *p) override;

private:
    QString familyName;
    std::unique_ptr<QFont> sample;
    FontCombo *combo = nullptr;
    bool symbol = false;
    bool recent = false;
    bool separator = false;
};
