/*
 * Turns definition elements into rows through the caller's factory, and searches those rows by
 * target name. Each row holds a plain pointer to a target kept in a second list, so a target must
 * stay there as long as its row does. Callers pass each returned position as the next `after` to
 * keep the elements' order.
 */
#include "TargetWindowItems.h"

#include "XMLElement.h"
#include "target/core/TargetInterface.h"

TargetWindowItems::TargetWindowItems(Factory factory, bool backgroundScan)
    : factory(std::move(factory)), backgroundScan(backgroundScan)
{
}

// Defined here because destroying the owned targets needs the complete TargetInterface, which the
// header only declares.
TargetWindowItems::~TargetWindowItems() = default;

int TargetWindowItems::createTargetItem(XMLElement *element, int after)
{
    const QString className = QString::fromLatin1(element->tagName);
    std::unique_ptr<TargetInterface> target = factory(className);
    if (!target || !target->load(element))
        return after;
    const char *name = element->attribute("name");
    // Set after load(), so a non-empty name attribute replaces any name that loading gave the
    // target.
    if (name && *name)
        target->setTargetName(QString::fromUtf8(name));
    auto row = std::make_unique<TargetInterfaceListViewItem>(target.get(), className, backgroundScan);
    const char *favorite = element->attribute("favorite");
    row->setFavorite(favorite && QLatin1String(favorite) == QLatin1String("Yes"));
    // `after` must lie between -1 and count() - 1, or the insert position falls outside the list.
    const int position = after + 1;
    rows.insert(rows.begin() + position, std::move(row));
    // Kept in creation order, which differs from row order after an insert in the middle, so a row
    // index must not be used here.
    targets.push_back(std::move(target));
    return position;
}

void TargetWindowItems::resetTarget(TargetInterface *target)
{
    if (target && target->connected())
        target->resetTarget(false);
}

std::vector<MatchResult> ConnectionIterator::matches(const TargetWindowItems &items, const QString &text)
{
    std::vector<MatchResult> found;
    int row = 0;
    for (const auto &item : items.items()) {
        const QString name = item->target()->targetName();
        MatchResult match;
        // Advancing by one character also finds overlapping hits: "ana" in "Banana" gives {1, 3}
        // and {3, 3}. Empty text skips the loop, and the row is then listed without highlights.
        for (int at = name.indexOf(text, 0, Qt::CaseInsensitive); at >= 0 && !text.isEmpty();
             at = name.indexOf(text, at + 1, Qt::CaseInsensitive))
            match.highlights.append({at, int(text.size())});
        if (!match.highlights.isEmpty() || text.isEmpty()) {
            match.text = name;
            match.line = row;
            match.annotation = item->target()->connected() ? QStringLiteral("Connected") : QString();
            found.push_back(match);
        }
        ++row;
    }
    return found;
}
