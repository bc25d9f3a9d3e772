#pragma once
// A compact family chooser: every family drawn in its own face, up to six recently used ones at
// the top; this form offers fixed-pitch families only.
#include <QComboBox>
#include <QFont>

class FontCombo : public QComboBox
{
    Q_OBJECT
public:
    enum ItemRole { RecentRole = Qt::UserRole + 1, RecentEndRole };

    FontCombo(QWidget *parent, const char *name);

    void addRecentFont(const QString &family);
    QStringList recentFonts() const { return recent; }
    QFont selectedFont() const { return selected; }
    bool isPreview() const { return preview; }
    bool keyNavigation() const { return keyNavigating; }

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
    void addFamily(const QString &family, int index, bool isRecent, bool isRecentEnd);
    void rebuildRecent();
    void report();

    int maximumRecent = 6;
    QStringList symbolFonts;
    bool keyNavigating = false;
    bool preview = true;
    QFont selected;
    QStringList recent;
};
