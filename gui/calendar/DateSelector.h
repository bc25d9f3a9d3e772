/*
 * Lays months out in a grid measured in digit widths and heights, and keeps the first date shown
 * apart from the selected date, so the selection can move while the view stays. A press in an
 * arrow zone shifts the view at once and starts a timer, whose slot scroll() repeats the step
 * until the release.
 */
#pragma once
// A calendar of one, three, six or twelve months that marks the selected date and today, moves
// the selection with the keys and scrolls by months through two arrow zones that repeat while held.
#include <gui/q3/Q3Frame.h>

#include <QColor>
#include <QDate>

class QTimer;

class DateSelector : public Q3Frame
{
    Q_OBJECT
    Q_PROPERTY(DisplayPeriod displayPeriod READ displayPeriod WRITE setDisplayPeriod)
public:
    enum DisplayPeriod { OneMonth = 0, ThreeMonths = 1, SixMonths = 2, OneYear = 3 };
    Q_ENUM(DisplayPeriod)

    struct DayStyle {
        bool bold = false;
        bool italic = false;
        QColor text;
        QColor background;
        QColor selectedText;
        QColor selectedBackground;
        QColor todayMarker;
    };

    DateSelector(QWidget *parent, const char *name);
    DateSelector(const QDate &date, QWidget *parent, const char *name);

    DisplayPeriod displayPeriod() const { return period; }
    virtual void setDisplayPeriod(int period);
    // The cast sends the call to the virtual int overload, so an override there also catches calls
    // with the enum; without the cast this function would call itself endlessly.
    void setDisplayPeriod(DisplayPeriod p) { setDisplayPeriod(int(p)); }
    virtual DayStyle dayStyle(const QDate &date) const;

    QDate startDate() const { return start; }
    QDate selectedDate() const { return selected; }
    void setStartDate(const QDate &date);
    void nextMonth();
    void previousMonth();
    int visibleRows() const { return rows; }
    int visibleColumns() const { return columns; }
    // The zones that scroll back and forward, in widget coordinates.
    QRect backZone() const;
    QRect forwardZone() const;

    // Gives -1 for an invalid date.
    static int daysInMonth(const QDate &date);
    static QDate firstOfMonth(const QDate &date);
    // A shifted date lands on the first of its month: 31 January plus one month is 1 February, so
    // no day can overshoot a shorter month.
    static QDate monthsAfter(const QDate &date, int months);
    static QDate monthsBefore(const QDate &date, int months);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void dateSelected();

public slots:
    void scroll();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The empty body keeps moves from the base class's handler.
    void mouseMoveEvent(QMouseEvent *) override {}
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void drawContents(QPainter *p) override;

private:
    void init(const QDate &date);
    void measureDigits();
    void drawMonth(QPainter &p, const QDate &first, int x, int y) const;
    void drawDay(QPainter &p, const QRect &r, const QDate &date) const;

    int digitWidth = 0;
    int digitHeight = 0;
    QDate start;
    QTimer *timer = nullptr;
    bool scrolling = false;
    int rows = 0;
    int columns = 0;
    int direction = 1;
    QDate selected;
    DisplayPeriod period = OneYear;
};
