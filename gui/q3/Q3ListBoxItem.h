#pragma once
// The Qt 3 list-box entry and its text form: an entry paints itself, answers its size and can be
// made unselectable.
#include <QMetaType>
#include <QPixmap>
#include <QString>

class QPainter;
class Q3ListBox;

class Q3ListBoxItem
{
public:
    explicit Q3ListBoxItem(Q3ListBox *listbox = nullptr);
    Q3ListBoxItem(Q3ListBox *listbox, Q3ListBoxItem *after);
    virtual ~Q3ListBoxItem();

    virtual QString text() const { return txt; }
    virtual const QPixmap *pixmap() const { return nullptr; }
    virtual int height(const Q3ListBox *box) const;
    virtual int width(const Q3ListBox *box) const;
    virtual int rtti() const { return 0; }

    bool isSelected() const { return selected; }
    bool isCurrent() const;
    Q3ListBox *listBox() const { return box; }
    void setSelectable(bool on) { selectable = on; }
    bool isSelectable() const { return selectable; }
    Q3ListBoxItem *next() const;
    Q3ListBoxItem *prev() const;

protected:
    virtual void paint(QPainter *p) = 0;
    virtual void setText(const QString &text) { txt = text; }

private:
    friend class Q3ListBox;
    QString txt;
    Q3ListBox *box = nullptr;
    bool selected = false;
    bool selectable = true;
};

Q_DECLARE_METATYPE(Q3ListBoxItem *)

class Q3ListBoxText : public Q3ListBoxItem
{
public:
    explicit Q3ListBoxText(Q3ListBox *listbox, const QString &text = QString());
    explicit Q3ListBoxText(const QString &text = QString());
    Q3ListBoxText(Q3ListBox *listbox, const QString &text, Q3ListBoxItem *after);

    int height(const Q3ListBox *box) const override;
    int width(const Q3ListBox *box) const override;
    int rtti() const override { return 1; }

protected:
    void paint(QPainter *p) override;
};

// An entry with a picture left of its text.
class Q3ListBoxPixmap : public Q3ListBoxItem
{
public:
    Q3ListBoxPixmap(Q3ListBox *listbox, const QPixmap &pixmap, const QString &text);

    const QPixmap *pixmap() const override { return &pm; }
    int height(const Q3ListBox *box) const override;
    int width(const Q3ListBox *box) const override;
    int rtti() const override { return 2; }

protected:
    void paint(QPainter *p) override;

private:
    QPixmap pm;
};
