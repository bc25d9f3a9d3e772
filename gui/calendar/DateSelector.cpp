/*
 * Paints as many month sheets as fit into the widget, beginning with the month of start, and marks
 * the selected day and today. The width and height of a digit are the unit of the layout: a month
 * takes 24 by 10 of them, and resizeEvent derives the rows and columns that painting, the forward
 * zone and the keys rely on. A press in one of two corner zones pages by a month and starts a
 * timer that repeats it until the release. Keys move the selected day first and then shift start
 * so that the day stays in view.
 */
#include "DateSelector.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <qdrawutil.h>

namespace {

// Indexed by month() - 1, so the order matters. The header shows these names whatever the locale.
const char *const monthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

} // namespace

DateSelector::DateSelector(QWidget *parent, const char *name) : Q3Frame(parent, name)
{
    init(QDate::currentDate());
}

DateSelector::DateSelector(const QDate &date, QWidget *parent, const char *name) : Q3Frame(parent, name)
{
    init(date);
}

void DateSelector::init(const QDate &date)
{
    setAttribute(Qt::WA_StaticContents);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("date scroll timer"));
    connect(timer, &QTimer::timeout, this, &DateSelector::scroll);
    // May be a day within the month: drawContents goes back to the first itself, and setStartDate
    // stores the first from then on.
    start = date;
    selected = date;
    // Must come before the first resize, which divides by these sizes.
    measureDigits();
    setMouseTracking(true);
    // Neither a click nor Tab gives the widget the focus, so keyPressEvent runs only if other code
    // sets the focus or passes keys on.
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted here.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DateSelector::measureDigits()
{
    const QSize digit = fontMetrics().size(Qt::TextSingleLine, QStringLiteral("0"));
    digitWidth = digit.width();
    digitHeight = digit.height();
    setSizeIncrement(24 * digitWidth, 10 * digitHeight);
}

void DateSelector::setDisplayPeriod(int p)
{
    // Affects the size hints only; how many months are drawn follows from the actual size.
    period = DisplayPeriod(p);
}

// Ignores the date, so all days look alike here; bold and italic keep the defaults of DayStyle.
DateSelector::DayStyle DateSelector::dayStyle(const QDate &) const
{
    DayStyle style;
    style.text = palette().color(QPalette::Text);
    style.background = palette().color(QPalette::Base);
    style.selectedText = palette().color(QPalette::Light);
    style.selectedBackground = palette().color(QPalette::Button);
    style.todayMarker = QColor(128, 0, 0);
    return style;
}

void DateSelector::setStartDate(const QDate &date)
{
    if (date == start)
        return;
    start = firstOfMonth(date);
    update();
}

void DateSelector::nextMonth()
{
    setStartDate(monthsAfter(start, 1));
}

void DateSelector::previousMonth()
{
    setStartDate(monthsBefore(start, 1));
}

int DateSelector::daysInMonth(const QDate &date)
{
    switch (date.month()) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(date.year()) ? 29 : 28;
    default:
        // Reached for an invalid date, whose month() is 0.
        return -1;
    }
}

QDate DateSelector::firstOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

// The result is the first of a month, even for 0 months. Adding a month's own length to its first
// day lands on the next first: 31 January and 1 month go from 1 January by 31 days to 1 February.
QDate DateSelector::monthsAfter(const QDate &date, int months)
{
    QDate d = firstOfMonth(date);
    for (int i = 0; i < months; ++i)
        d = d.addDays(daysInMonth(d));
    return d;
}

// Steps to the day before the first and back to that month's first: 15 March, 1 March, end of
// February, 1 February. With 0 months the date comes back unchanged, day included.
QDate DateSelector::monthsBefore(const QDate &date, int months)
{
    QDate d = date;
    for (int i = 0; i < months; ++i)
        d = firstOfMonth(firstOfMonth(d).addDays(-1));
    return d;
}

QSize DateSelector::sizeHint() const
{
    const int w = digitWidth;
    const int h = digitHeight;
    // The layouts are 1 x 1, 3 x 1, 3 x 2 and 4 x 3 months. With a digit of 8 x 16, three months
    // ask for 576 x 160.
    switch (period) {
    case OneMonth:
        return QSize(24 * w + 2 * contentsRect().left(), 10 * h);
    case ThreeMonths:
        return QSize(72 * w, 10 * h);
    case SixMonths:
        return QSize(72 * w, 20 * h);
    case OneYear:
        return QSize(96 * w, 30 * h);
    }
    return QSize(24 * w, 10 * h);
}

QSize DateSelector::minimumSizeHint() const
{
    return sizeHint();
}

void DateSelector::resizeEvent(QResizeEvent *)
{
    // Whole months only: 400 pixels at digit width 8 hold 400 / 192 = 2 columns. Less than one
    // month gives 0, and no month is drawn.
    columns = width() / (24 * digitWidth);
    rows = height() / (10 * digitHeight);
}

void DateSelector::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        measureDigits();
    Q3Frame::changeEvent(event);
}

void DateSelector::drawContents(QPainter *painter)
{
    const QRect area = contentsRect();
    if (area.isEmpty())
        return;
    QPixmap buffer(area.size());
    // Covers the strips no month reaches; with WA_OpaquePaintEvent set, Qt does not clear them.
    buffer.fill(palette().color(QPalette::Base));
    QPainter p(&buffer);
    // As the widget's own painter would start: its foreground pen, background brush and font.
    p.setPen(palette().color(foregroundRole()));
    p.setBrush(palette().brush(backgroundRole()));
    p.setFont(font());
    QDate month = firstOfMonth(start);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            drawMonth(p, month, column * 24 * digitWidth, row * 10 * digitHeight);
            month = month.addDays(daysInMonth(month));
        }
    // The painter has to be finished before its pixmap is drawn elsewhere.
    p.end();
    painter->drawPixmap(area.topLeft(), buffer);
}

void DateSelector::drawMonth(QPainter &p, const QDate &first, int x, int y) const
{
    const int w = digitWidth;
    const int h = digitHeight;
    p.save();
    // QRect takes both corners as inside, hence the - 1 at right and bottom here and below.
    const QRect header(QPoint(x, y), QPoint(x + 24 * w - 1, y + h + 4));
    p.fillRect(header, palette().color(QPalette::Window));
    qDrawShadePanel(&p, header, palette(), false, 1, nullptr);
    p.drawText(header, Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("%1 %2").arg(QLatin1String(monthNames[first.month() - 1])).arg(first.year()));
    // One digit of margin, then seven columns of three digits each, which leaves two of the 24 at
    // the right.
    const int x0 = x + w;
    const int top = y + h + 10;
    const QString letters = QStringLiteral("MTWTFSS");
    for (int k = 0; k < 7; ++k)
        p.drawText(QRect(QPoint(x0 + 3 * k * w, top), QPoint(x0 + 3 * (k + 1) * w - 1, top + h - 1)),
                   Qt::AlignRight | Qt::AlignVCenter, letters.mid(k, 1));
    p.setPen(palette().color(QPalette::Window));
    p.drawLine(x0, top + h + 3, x0 + 22 * w, top + h + 3);
    // Weeks start on Monday, and offset + i is the day's cell counted from 0. If the 1st is a
    // Wednesday (3), offset is 1: day 1 falls in cell 2, row 0 and column 2, and day 6 in cell 7,
    // row 1 and column 0.
    const int offset = first.dayOfWeek() - 2;
    const int spacing = fontMetrics().lineSpacing();
    for (int i = 1; i <= daysInMonth(first); ++i) {
        const int r = (offset + i) / 7;
        const int c = (offset + i) % 7;
        const QPoint corner(x0 + 3 * c * w, top + 6 + (r + 1) * spacing);
        p.setPen(palette().color(QPalette::Text));
        drawDay(p, QRect(corner, QPoint(corner.x() + 3 * w - 1, corner.y() + h - 1)),
                QDate(first.year(), first.month(), i));
    }
    p.restore();
}

void DateSelector::drawDay(QPainter &p, const QRect &r, const QDate &date) const
{
    const DayStyle style = dayStyle(date);
    if (date == selected) {
        p.fillRect(QRect(QPoint(r.left() + 3, r.top()), QPoint(r.right() + 1, r.bottom())), style.selectedBackground);
        p.setPen(style.selectedText);
    } else {
        p.setPen(style.text);
    }
    // Starts from the widget's font for each day, so bold or italic does not carry over to the
    // next.
    QFont f = font();
    f.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(style.italic);
    p.setFont(f);
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QString::number(date.day()));
    if (date == QDate::currentDate()) {
        p.setPen(style.todayMarker);
        // The painter still has the background brush from drawContents, which would fill the frame
        // and cover the number.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(r.left() + 3, r.top()), QPoint(r.right() + 2, r.bottom())));
    }
}

QRect DateSelector::backZone() const
{
    // Half the width left over beside the whole months. At 400 pixels, digit 8 x 16, that is 8,
    // and the zone runs from x 11 to 26, a square of the digit's height.
    const int mx = (width() % (24 * digitWidth)) / 2;
    const int my = (height() % (10 * digitHeight)) / 2 + 3;
    return QRect(QPoint(mx + 3, my), QPoint(mx + digitHeight + 2, my + digitHeight - 1));
}

QRect DateSelector::forwardZone() const
{
    const int mx = (width() % (24 * digitWidth)) / 2;
    const int my = (height() % (10 * digitHeight)) / 2 + 3;
    // The right end of the last column in the top row. With the same numbers and 2 columns it is
    // 392, and the zone covers x 373 to 388.
    const int right = mx + 24 * digitWidth * columns;
    return QRect(QPoint(right - digitHeight - 3, my), QPoint(right - 4, my + digitHeight - 1));
}

void DateSelector::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (backZone().contains(event->pos())) {
        previousMonth();
        direction = -1;
    } else if (forwardZone().contains(event->pos())) {
        nextMonth();
        direction = 1;
    } else {
        return;
    }
    scrolling = true;
    // The first step is taken at once; this longer pause lets a short press move by just one
    // month.
    timer->start(500);
}

void DateSelector::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        scrolling = false;
        timer->stop();
    }
}

void DateSelector::scroll()
{
    // A timeout that arrives after the release only stops the timer.
    if (!scrolling) {
        timer->stop();
        return;
    }
    if (direction < 1)
        previousMonth();
    else
        nextMonth();
    // Replaces the first pause of 500 ms by a faster repeat.
    timer->start(100);
}

void DateSelector::keyPressEvent(QKeyEvent *event)
{
    const int months = event->modifiers() & Qt::ControlModifier ? 12 : 1;
    // The month functions return the first of a month, so the day is put back, limited to the
    // month's length: 31 March and Page Up give 28 February, or 29 in a leap year.
    auto keepDay = [&](QDate moved) {
        return QDate(moved.year(), moved.month(), qMin(selected.day(), daysInMonth(moved)));
    };
    switch (event->key()) {
    case Qt::Key_Left: selected = selected.addDays(-1); break;
    case Qt::Key_Right: selected = selected.addDays(1); break;
    case Qt::Key_Up: selected = selected.addDays(-7); break;
    case Qt::Key_Down: selected = selected.addDays(7); break;
    case Qt::Key_PageUp: selected = keepDay(monthsBefore(selected, months)); break;
    case Qt::Key_PageDown: selected = keepDay(monthsAfter(selected, months)); break;
    default: break;
    }
    // Before the shown months, the day's month becomes the first one; within them, only the mark
    // is repainted; after them, its month becomes the last. With 3 months shown and a day in June,
    // start moves to April.
    const int shown = rows * columns;
    if (selected < start)
        setStartDate(selected);
    else if (selected < monthsAfter(start, shown))
        update();
    else
        setStartDate(monthsBefore(selected, shown - 1));
}
