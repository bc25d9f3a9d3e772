#pragma once
// The "Error List": a history window over a store of its own, kept only in memory, that lists
// issues in the order they were made, grouped by severity, file or project as the user steps.
#include "HistoryWindow.h"

class ErrorsWindow : public HistoryWindow
{
    Q_OBJECT

public:
    ErrorsWindow(const QString &caption, const QIcon &icon, const char *name, QWidget *parent,
                 const char *identifier, Qt::WindowFlags flags = {});

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockBottom"); }
    // The grouping the grouped view shows from now on; the columns and the header's cycle stay.
    void setGrouping(const BookmarkFilter &grouping);
};
