#pragma once
// The rows of the targets window in their order, made from the elements of the target
// definitions file, with the window's reset and its quick-open matches.
#include "TargetInterfaceListViewItem.h"

#include <base/qtx/MatchResult.h>

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TargetInterface;
class XMLElement;


class TargetWindowItems
{
public:
    // Creates a target of a class name, or null for a class it does not know.
    using Factory = std::function<std::unique_ptr<TargetInterface>(const QString &className)>;

    TargetWindowItems(Factory factory, bool backgroundScan);
    ~TargetWindowItems();

    // A row for the element's target after the row `after` (-1: at the start); the new row's
    // position, or `after` when the element makes no row.
    int createTargetItem(XMLElement *element, int after);
    // Resets a connected target; nothing for none or a disconnected one.
    static void resetTarget(TargetInterface *target);

    int count() const { return int(rows.size()); }
    TargetInterfaceListViewItem &at(int row) { return *rows[size_t(row)]; }
    const std::vector<std::unique_ptr<TargetInterfaceListViewItem>> &items() const { return rows; }

private:
    Factory factory;
    bool backgroundScan;
    std::vector<std::unique_ptr<TargetInterface>> targets;
    std::vector<std::unique_ptr<TargetInterfaceListViewItem>> rows;
};

class ConnectionIterator
{
public:
    // Rows whose target name holds the text, ignoring case, in row order: each occurrence
    // highlighted, the row's position as the line and "Connected" for a connected target.
    static std::vector<MatchResult> matches(const TargetWindowItems &items, const QString &text);
};
