/*
 * Shows one log item as a list row. Texts, counts and flags are read through the item pointer on
 * each call, so a repaint is enough to show new values, and the item has to outlive its row's use;
 * only the font modifiers, wrapping, match range and drag state are copied into the base class, by
 * followLogItem(). isGroupRow() decides between two ways of painting: group rows draw their
 * two-line cells here, and other rows leave that to CorvelListViewItem. The two column painters
 * get what they show from statusIcon(), subtitle(), progressText(), statusBadge() and
 * adornmentText().
 */
#include "BuildLogListViewItem.h"

#include "BuildLogIcons.h"

#include <base/core/SizeTexts.h>
#include <build/log/BuildLogItem.h>
#include <gui/actions/GuiSettings.h>
#include <gui/lists/CorvelListView.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/progress/CorvelProgressBar.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QPainter>

namespace {

bool settingOn(const char *key)
{
    // A setting that is not there counts as on; only a stored false turns it off.
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return !value || value->boolValue();
}

QString counted(int count, const char *one, const char *many)
{
    // The singular text is used as it stands, while the plural needs a place for the number: 1
    // gives "1 Error", 3 gives "3 Errors".
    return count == 1 ? QLatin1String(one) : QString::fromLatin1(many).arg(count);
}

// Four fifths of the font's size, never below 8 points.
QFont smallerFont(QFont font)
{
    // A 15 point font becomes 12 points. A font sized in pixels reports -1 points and so gets 8.
    font.setPointSizeF(qMax(8.0, font.pointSizeF() * 0.8));
    return font;
}

} // namespace

BuildLogListViewItem::BuildLogListViewItem(Q3ListView *parent, Q3ListViewItem *after, BuildLogItem *item)
    : CorvelListViewItem(parent, after), row(item)
{
}

BuildLogListViewItem::BuildLogListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, BuildLogItem *item)
    : CorvelListViewItem(parent, after), row(item)
{
}

bool BuildLogListViewItem::isGroupRow() const
{
    // Having children is not required: a top-level row without PlainRow is a group from the start,
    // before its first child arrives.
    return !parent() && !(row->flags() & BuildLogFlags::PlainRow);
}

const QPixmap *BuildLogListViewItem::pixmap(int column) const
{
    // A group's icon is drawn by paintMessageColumn(), so no message picture is chosen for it
    // here.
    if (column != 0 || isGroupRow())
        return CorvelListViewItem::pixmap(column);
    if (const QPixmap *given = CorvelListViewItem::pixmap(0))
        return given;
    // These numbers are the indexes that messageRow() expects; any other icon value gets the plain
    // picture.
    const int kind = row->icon == BuildLogItem::ErrorIcon     ? 1
                     : row->icon == BuildLogItem::WarningIcon ? 2
                     : row->icon == BuildLogItem::NoteIcon    ? 3
                                                              : 0;
    return &BuildLogIcons::messageRow(kind);
}

// BuildLogListView::refresh() calls this for each row, so a changed flag reaches the font with the
// next refresh and not at once.
void BuildLogListViewItem::followLogItem()
{
    const int flags = row->flags();
    setBold(flags & BuildLogFlags::Bold);
    setUnderlined(flags & BuildLogFlags::Underlined);
    setFixedFont(flags & BuildLogFlags::FixedFont);
    setWordWrap(row->wordWrap);
    setHighlight(row->highlightStart, row->highlightLength, QColor(0, 102, 204));
    setDragEnabled(row->draggable);
}

int BuildLogListViewItem::cellStyle(int column) const
{
    // A highlight of 0 means none and leaves the style to the base class.
    return row->highlight ? row->highlight : CorvelListViewItem::cellStyle(column);
}

QString BuildLogListViewItem::text(int column) const
{
    // The Status column is painted for groups only.
    return column == 0 ? row->messageText() : QString();
}

int BuildLogListViewItem::width(const QFontMetrics &fm, const Q3ListView *view, int column) const
{
    // The width is measured with the row's own font and not with the given metrics, as bold or
    // fixed-pitch text takes a different width. The cast makes sure that the view is of the kind
    // whose fonts itemFont() works out.
    if (column == 0 && (parent() || (row->flags() & BuildLogFlags::PlainRow)) && qobject_cast<const CorvelListView *>(view))
        return QFontMetrics(CorvelListView::itemFont(view, 0, isBold(), isUnderlined(), isFixedFont()))
                   .horizontalAdvance(row->messageText()) +
               10;
    return CorvelListViewItem::width(fm, view, column);
}

void BuildLogListViewItem::updateHeight()
{
    // Room for two lines and 8 spare pixels: a font height of 15 gives 38. A row that is in no
    // view has no font to measure and takes the base height.
    if (isGroupRow() && listView())
        setHeight(2 * QFontMetrics(listView()->font()).height() + 8);
    else
        CorvelListViewItem::updateHeight();
}

// The index is a slot: 0 for errors, 1 for warnings, 2 for notes. The item's own badge text takes
// the place of the error count and also shows on a row without children; the counts need children
// and a value above 0.
QString BuildLogListViewItem::adornmentText(int column, int index) const
{
    if (column != 0)
        return QString();
    const bool group = row->childCount() > 0;
    switch (index) {
    case 0:
        if (!row->badgeText.isEmpty())
            return row->badgeText;
        return group && row->errorCount > 0 ? counted(row->errorCount, "1 Error", "%1 Errors") : QString();
    case 1:
        return group && row->warningCount > 0 ? counted(row->warningCount, "1 Warning", "%1 Warnings") : QString();
    case 2:
        return group && row->noteCount > 0 ? counted(row->noteCount, "1 Note", "%1 Notes") : QString();
    default:
        return QString();
    }
}

BuildLogListViewItem::StatusIcon BuildLogListViewItem::statusIcon() const
{
    const int flags = row->flags();
    // Tested first, so a terminated row shows failure even when it is not marked completed.
    if (flags & BuildLogFlags::Terminated)
        return FailureIcon;
    if ((flags & BuildLogFlags::Timed) && !row->completed)
        return SpinnerIcon;
    // A row that has not returned by now counts as finished once it has a status text or another
    // row follows it. Errors, or a kind above 3, then make it a failure.
    if (!row->statusText.isEmpty() || nextSibling())
        return row->errorCount > 0 || (flags & BuildLogFlags::KindMask) > 3 ? FailureIcon : SuccessIcon;
    return SpinnerIcon;
}

QString BuildLogListViewItem::subtitle() const
{
    if (!row->statusText.isEmpty())
        return row->statusText;
    // Without a status text the second line repeats the newest child's message, so it moves along
    // with the log.
    if (const BuildLogItem *last = row->lastChild())
        return last->messageText();
    if ((row->flags() & BuildLogFlags::Timed) && row->totalSteps == 0 && row->doneSteps == 0)
        return QStringLiteral("Pending");
    if (!row->completed)
        return QStringLiteral("Working");
    return QString();
}

QString BuildLogListViewItem::progressText(bool withTiming) const
{
    const int flags = row->flags();
    // A total of 0 or 1 gives no text, as there is no progress to count.
    if (!(flags & BuildLogFlags::Timed) || row->totalSteps <= 1)
        return QString();
    // A cut-short row counts what it got through, not what it was to do.
    const bool done = row->completed && !(flags & BuildLogFlags::Terminated);
    // With 5 of 12 files done the text is "5 of 12"; once completed it is "12 files". A terminated
    // row stays at "5 of 12".
    const QString ofText = QStringLiteral("%1 of %2").arg(row->doneSteps).arg(row->totalSteps);
    QString text;
    // The first matching flag decides the unit. Bytes come last, so any other unit flag outranks
    // CountsBytes, and a row with none of them counts steps.
    if (flags & BuildLogFlags::CountsFiles)
        text = done ? QStringLiteral("%1 files").arg(row->totalSteps) : ofText;
    else if (flags & BuildLogFlags::CountsTargets)
        text = done ? QStringLiteral("%1 targets").arg(row->totalSteps) : ofText;
    else if (flags & BuildLogFlags::CountsProjects)
        text = done ? QStringLiteral("%1 projects").arg(row->totalSteps) : ofText;
    else if (flags & BuildLogFlags::CountsFolders)
        text = done ? QStringLiteral("%1 folders").arg(row->totalSteps) : ofText;
    else if (!(flags & BuildLogFlags::CountsBytes))
        text = done ? QStringLiteral("%1 steps").arg(formatGroupedNumber(row->totalSteps)) : ofText;
    else {
        const int system = EnvironmentSettings::sizeDisplayUnit();
        // The cast reads the int as unsigned, so a size past 2147483647 that wrapped to a negative
        // number is shown as the large value again.
        const auto size = [system](int value) { return formatByteSize(uint32_t(value), system, true); };
        text = done ? size(row->totalSteps) : QStringLiteral("%1 of %2").arg(size(row->doneSteps), size(row->totalSteps));
    }
    // Follows completed and not done, so a terminated but completed row reads "5 of 12 in ..."
    // while a running one gets an ETA.
    if (withTiming && !row->timingText.isEmpty())
        text += (row->completed ? QStringLiteral(" in ") : QStringLiteral(", ETA ")) + row->timingText;
    return text;
}

QString BuildLogListViewItem::statusBadge(int &style) const
{
    // Cleared first, so the caller gets style 0 along with an empty badge.
    style = 0;
    // The first count above 0 of those the row shows, with its style.
    const auto firstCount = [&style](std::initializer_list<std::pair<int, int>> counts) {
        // The order of the list is the priority: 2 errors and 5 warnings give "2" in the error
        // style, and the warnings are not mentioned.
        for (const auto &count : counts)
            if (count.first > 0) {
                style = count.second;
                return QString::number(count.first);
            }
        return QString();
    };
    // While the row is still at work only errors and warnings are shown; the find count waits for
    // completion.
    if (!row->completed)
        return firstCount({{row->errorCount, 0xF10}, {row->warningCount, 0xF04}});
    if (row->flags() & BuildLogFlags::NoStatusBadge)
        return QString();
    const QString count = firstCount({{row->errorCount, 0xF10}, {row->warningCount, 0xF04}, {row->findCount, 0xF18}});
    // Past this point the row has no count but does have a timing text, the one case that earns
    // "OK" or the dots.
    if (!count.isEmpty() || row->timingText.isEmpty())
        return count;
    if (row->flags() & BuildLogFlags::Terminated) {
        style = 0xF1C;
        // Three middle dots replace "OK" on a row that was cut short.
        return QString(3, QChar(0x00B7));
    }
    style = (row->flags() & BuildLogFlags::SuccessHighlight) ? 0xF2A : 0xF1C;
    return QStringLiteral("OK");
}

void BuildLogListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    if (!isGroupRow()) {
        CorvelListViewItem::paintCell(p, cg, column, width, alignment);
        return;
    }
    QPalette palette = cg.palette();
    // The palette's colors are read without naming a group below, so the group that the view chose
    // for this cell has to be made the current one.
    palette.setCurrentColorGroup(cg.group());
    p->fillRect(0, 0, width, height(), palette.color(QPalette::Base));
    p->setPen(palette.color(QPalette::Text));
    if (column == 0)
        paintMessageColumn(p, palette, width);
    else if (column == 1)
        paintStatusColumn(p, palette, width);
    // Drawn last, since the cell's fill and contents would cover it. The topmost row has nothing
    // to be parted from.
    if (itemAbove()) {
        p->setPen(gridLineColor(palette));
        p->drawLine(0, 0, width - 1, 0);
    }
}

void BuildLogListViewItem::paintMessageColumn(QPainter *p, const QPalette &palette, int width)
{
    const int half = height() / 2;
    const bool running = (row->flags() & BuildLogFlags::Timed) && !row->completed;
    // Only a timed, unfinished row takes its item's frame; a spinner on any other row stands still
    // at frame 0.
    const QPixmap icon = statusIcon() == SuccessIcon   ? BuildLogIcons::success()
                         : statusIcon() == FailureIcon ? BuildLogIcons::failure()
                                                       : BuildLogIcons::spinner(running ? row->spinnerFrame : 0);
    p->drawPixmap(7, 4, icon);
    // The icons are 16 pixels wide, so both lines of text start at x = 36.
    const int left = 7 + icon.width() + 13;
    QFont titleFont = CorvelListView::itemFont(listView(), 0, isBold(), isUnderlined(), isFixedFont());
    p->setFont(titleFont);
    p->drawText(QRect(left, 0, width - left, half), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                row->messageText());

    QFont subFont = smallerFont(titleFont);
    subFont.setBold(false);
    p->setFont(subFont);
    // A highlighted row keeps the normal text color for its subtitle; others get the dimmer one.
    // The pen is set back afterwards.
    if (!row->highlight)
        p->setPen(palette.color(QPalette::Shadow));
    const QString sub = subtitle();
    p->drawText(QRect(left, half, width - left, height() - half), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                sub);
    p->setPen(palette.color(QPalette::Text));

    if (row->completed) {
        // Only the first badge that has text is painted, so errors hide warnings and warnings hide
        // notes.
        for (int index = 0; index < 3; ++index) {
            const QString badge = adornmentText(0, index);
            if (badge.isEmpty())
                continue;
            QFont badgeFont = listView()->font();
            badgeFont.setPointSizeF(badgeFont.pointSizeF() * 0.9);
            // The badge starts 16 pixels after the subtitle, measured in the subtitle's font. A
            // subtitle that runs past the column would give a negative width, which is held at 0
            // below.
            const int x = left + QFontMetrics(subFont).horizontalAdvance(sub) + 16;
            itemStateFillStyle(listView()->hasFocus(), isSelected(), isHoverItem())
                .paintText(p, badge, badgeFont, QRect(x, half, qMax(0, width - x), height() - half),
                           Qt::AlignLeft | Qt::AlignVCenter, -1, 5, 0, 7, 0);
            break;
        }
    }
    // The arrow is 10 pixels wide and so covers x = 20 to 29, within the strip where
    // BuildLogWidget::taskMouseButtonPressed() accepts clicks. Moving it means changing the limit
    // there.
    if (row->childCount() > 0)
        p->drawPixmap(20, height() - 16, BuildLogIcons::disclosure(isOpen()));
}

void BuildLogListViewItem::paintStatusColumn(QPainter *p, const QPalette &palette, int width)
{
    // The smaller font stays on the painter: the bar's height, the progress text and the badge are
    // all based on it.
    p->setFont(smallerFont(p->font()));
    int textLine = height() / 2;
    // Depends on the step count and not on the Timed flag, as a bar needs more than one step.
    const bool running = row->totalSteps > 1 && !row->completed;
    if (running && settingOn("Environment/Build/Display Progress Bar")) {
        const int barHeight = CorvelProgressBar::barHeight(p->fontMetrics());
        CorvelProgressBar::paintBar(p, backgroundColor(), 10, 4, width - 20, barHeight, row->totalSteps,
                                    row->doneSteps);
        // Below a bar the text moves to the foot of the row.
        textLine = height() - 4;
    }
    const QFontMetrics metrics = p->fontMetrics();
    if (settingOn("Environment/Build/Display ETA")) {
        const QString progress = progressText(true);
        if (!progress.isEmpty()) {
            // For a running row textLine is the lower edge of the text, so the descent is taken
            // off to get the baseline. In a row 38 pixels high with a bar and a descent of 3 that
            // is 34 - 3 = 31. A finished row uses the middle, 19, as its baseline, which leaves
            // room for the rate text beneath.
            const int baseline = running ? textLine - metrics.descent() : textLine;
            p->drawText(10, baseline, progress);
            if (row->completed && !row->rateText.isEmpty()) {
                if (!row->highlight)
                    p->setPen(palette.color(QPalette::Shadow));
                p->drawText(10, baseline + metrics.height(), row->rateText);
                p->setPen(palette.color(QPalette::Text));
            }
        }
    }
    int style = 0;
    const QString badge = statusBadge(style);
    // While running, the badge sits at the bottom, 4 pixels up, on a level with the text under the
    // bar; otherwise it is centered in the row's height.
    if (!badge.isEmpty())
        FillStyle(style).paintText(p, badge, p->font(), QRect(0, 0, width - 10, height() - (running ? 4 : 0)),
                                   Qt::AlignRight | (running ? Qt::AlignBottom : Qt::AlignVCenter), -1, 5, 0, 7, 0);
}
