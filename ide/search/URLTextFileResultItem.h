#pragma once
// One link found by the IDE-wide search as a row of the results tree: its title, leading to its
// address through the main window's link handling.
#include <editor/find/ResultItemInterface.h>
#include <gui/lists/CorvelTreeWidgetItem.h>

#include <QUrl>

class URLTextFileResultItem : public CorvelTreeWidgetItem, public ResultItemInterface
{
public:
    URLTextFileResultItem(QTreeWidgetItem *parent, const QString &title, const QUrl &url);

    QVariant data(int column, int role) const override;
    // Every word occurs in the title, ignoring case.
    bool matches(const QStringList &words) const override;
    void locate() override;
    QString description() const override;
    const QUrl &link() const { return url; }

private:
    QUrl url;
};
