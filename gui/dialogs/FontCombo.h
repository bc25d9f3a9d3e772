#pragma once
// A compact family chooser: every family drawn in its own face, up to six recently used ones at
// the top; one form takes the families, the other offers the fixed-pitch ones.
#include <gui/q3/Q3ComboBox.h>

#include <QFont>
#include <QStringList>

class FontListItem;

class FontCombo : public Q3ComboBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList recentFonts READ recentFonts WRITE setRecentFonts)
    Q_PROPERTY(QStringList symbolFonts READ symbolFonts WRITE setSymbolFonts)
    Q_PROPERTY(bool preview READ preview WRITE setPreview)
public:
    FontCombo(const QStringList &families, QWidget *parent, const char *name);
    FontCombo(QWidget *parent, const char *name);

    void addRecentFont(const QString &family);
    QStringList recentFonts() const { return recent; }
    QStringList symbolFonts() const { return symbols; }
    bool preview() const { return previewing; }
    QFont selectedFont() const { return selected; }
    bool keyNavigation() const { return keyNavigating; }
    // The list entry at an index, or null.
    FontListItem *fontItem(int index) const;

public slots:
    virtual void setFonts(const QStringList &families);
    virtual void setRecentFonts(const QStringList &families);
    virtual void setSymbolFonts(const QStringList &families);
    virtual void setPreview(bool on);
    virtual void setSelectedFont(const QFont &font);
    void fontActivated(int index);
    void fontActivated(const QString &text);
    void fontHighlighted(int index);
    virtual void chooseOtherFont();

signals:
    void familySelected(const QString &family);
    void fontSelected(const QFont &font);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void init();
    void rebuildRecentItems();
    void report();

    int maximumRecent = 6;
    QStringList symbols;
    bool keyNavigating = false;
    bool previewing = true;
    QFont selected;
    QStringList recent;
};
