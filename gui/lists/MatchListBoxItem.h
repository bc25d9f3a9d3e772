#pragma once
// An entry of the narrowing lists (quick open, selectors): an icon, a text whose matched
// characters are red, and an optional badge at the right end.
#include <base/qtx/MatchResult.h>
#include <gui/q3/Q3ListBoxItem.h>

#include <QList>
#include <QPair>

class MatchListBoxItem : public Q3ListBoxItem
{
public:
    using Range = QPair<int, int>;
    struct Segment {
        QString text;
        bool matched;
        bool operator==(const Segment &o) const { return text == o.text && matched == o.matched; }
    };

    // A row showing the candidate: its text, highlights, icon and annotation, the whole record kept.
    MatchListBoxItem(Q3ListBox *box, const MatchResult &match);

    // The row's candidate; the base item's text stays empty, so readers take the text from here.
    const MatchResult &match() const { return result; }

    int height(const Q3ListBox *box) const override;
    int width(const Q3ListBox *box) const override;
    // The text cut into plain and matched parts, left to right, each character once.
    static QList<Segment> segments(const QString &text, QList<Range> ranges);

protected:
    void paint(QPainter *p) override;

private:
    MatchResult result;
};
