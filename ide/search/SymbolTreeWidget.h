#pragma once
// The tree of symbols under the find-symbol pop-up: its host sets the scope and grouping and the
// query, and hears how many rows it shows and which symbol the user went to.
#include <gui/lists/CorvelTreeWidget.h>

#include <QStringList>

#include <cstdint>

class SearchBox;
class SymbolTreeSymbolItem;

class SymbolTreeWidget : public CorvelTreeWidget
{
    Q_OBJECT

public:
    explicit SymbolTreeWidget(QWidget *parent);

    bool documentScope = false;
    bool groupByKind = false;
    const QString &query() const { return firstWord; }
    // The scope ("Document" or "Workspace", the fallback without the setting) and the grouping
    // from the host's two settings.
    void applySettings(const char *scopeKey, const QString &fallbackScope, const char *groupKey);
    // The host's badge: the count of symbols found, "No match", or nothing without a search text.
    static void showMatchCount(SearchBox *searchBox, uint32_t symbols);

signals:
    // Symbol rows and all rows, caption rows included.
    void refreshed(uint32_t symbols, uint32_t items);
    void symbolActivated(SymbolTreeSymbolItem *item);

public slots:
    // The first word is the query, the rest further words; an unchanged text changes nothing.
    void setQuery(const QString &text);
    void goToDefinition();
    // Reports the rows it holds.
    void refresh();
    void itemActivated(QTreeWidgetItem *item, int column);

private:
    void updateEmptyMessage();

    QString firstWord;
    QStringList words;
};
