#pragma once
// The property list of the properties window: favourites and their grouping live in the
// environment settings, so every properties window shares them and they survive a restart.
#include <gui/dialogs/PropertyListView.h>

class PropertiesWindowPropertyListView : public PropertyListView
{
    Q_OBJECT
public:
    PropertiesWindowPropertyListView(QWidget *parent, const char *name, int flags);

    bool favoritesGrouping() const override;
    QStringList favorites() const override;
    void setFavorites(const QStringList &list) override;
};
