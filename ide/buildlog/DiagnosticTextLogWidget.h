#pragma once
// The text page of a build log: every line the tools wrote with its class, icon and scroll-bar
// marker, filter buttons per class beside the "Filter output" box, ordering by time or by building
// thread, and the diagnostic lines that a double click or the next and previous commands locate.
#include "DiagnosticTextLogLine.h"

#include <gui/textlog/TextLogWidget.h>

#include <vector>

class CorvelAction;
class CorvelToolButton;
class DiagnosticFilterButtons;

// 0 none chosen yet, 1 time, 2 building thread.
enum DiagnosticLineOrder { NoLineOrder = 0, TimeOrder = 1, BuildingThreadOrder = 2 };
// 1 in order, 2 by severity, 0 any other setting.
enum DiagnosticCycleMode { NoCycleMode = 0, CycleInOrder = 1, CycleBySeverity = 2 };

class DiagnosticTextLogWidget : public TextLogWidget
{
    Q_OBJECT
public:
    explicit DiagnosticTextLogWidget(QWidget *parent);

    // `text` ends with a line feed.
    void appendLine(const QString &text, int buildingThread, int kind);
    void appendDiagnostic(const QString &text, const Bookmark &bookmark, int buildingThread);
    void setShowFilterButtons(bool show);
    // Set by the creator before the filter buttons; without it the order never changes.
    void setOrderingAllowed(bool allowed) { orderingAllowed = allowed; }
    void setLineOrder(int order);
    int lineOrder() const { return order; }
    void setCycleMode(int mode) { cycleMode = mode; }
    int diagnosticCycleMode() const { return cycleMode; }
    void updateClearFiltersButton();
    DiagnosticFilterButtons *filterButtons() const { return buttons; }
    CorvelToolButton *clearFiltersButton() const { return clearButton; }
    CorvelAction *orderByTimeAction() const { return byTime; }
    CorvelAction *orderByBuildingThreadAction() const { return byThread; }

    bool locateDiagnosticFrom(int index, int severity);
    void locateNextDiagnostic();
    void locatePreviousDiagnostic();
    void removeOrderedLine(TextLogWidgetLine *line);

    int lineCount() const override;
    TextLogWidgetLine *line(int index) const override;
    int indexOfLine(const TextLogWidgetLine *line) const override;
    TextLogWidgetLine *seekLine(int index) override;
    TextLogWidgetLine *nextLine() override;
    TextLogWidgetLine *previousLine() override;
    void populateContextMenu(QMenu *menu) override;
    TextLogWidgetLine *createLine(const QString &text, TextAttributes attributes) override;
    QCursor mouseCursorAt(Qt::KeyboardModifiers modifiers, int line, int column) const override;
    QString toolTipAt(int line, int column) const override;
    void selectWordAt(const QPoint &position) override;
    bool isLineFilteredOut(TextLogWidgetLine *line) const override;

signals:
    void locateBookmark(const Bookmark &bookmark);

public slots:
    void clear() override;
    void applyFilter() override;
    void clearAllFilters();
    void setOrderByTime(bool on);
    void setOrderByBuildingThread(bool on);
    void lineOrderPropertyChanged();
    void cycleOrderPropertyChanged();

protected:
    TextLogWidgetLines::iterator eraseLines(TextLogWidgetLines::iterator first,
                                            TextLogWidgetLines::iterator last) override;
    void removeFirstLine() override;
    void removeLastLine() override;

private:
    static DiagnosticTextLogLine *diagnostic(TextLogWidgetLine *line) { return static_cast<DiagnosticTextLogLine *>(line); }
    // The line with a location under the column, else null.
    DiagnosticTextLogLine *locatedLineAt(int line, int column) const;
    void insertOrdered(DiagnosticTextLogLine *line);
    // Marks the first shown line with a location of the severity (6: any) from the index on.
    bool locateFrom(int index, int severity, bool forward);
    void locate(DiagnosticTextLogLine *line, bool ensureVisible);

    bool orderingAllowed = false;
    int order = NoLineOrder;
    int cycleMode = NoCycleMode;
    bool filterButtonsShown = false;
    bool filteringEnabled = true;
    DiagnosticFilterButtons *buttons = nullptr;
    CorvelToolButton *clearButton = nullptr;
    CorvelToolButton *orderButton = nullptr;
    std::vector<DiagnosticTextLogLine *> orderedLines;
    CorvelAction *byTime = nullptr;
    CorvelAction *byThread = nullptr;
    int orderedIterator = -1;
    int clears = 0;
};
