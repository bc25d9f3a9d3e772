#pragma once
// The strip of the build log's five filter buttons (Error, Warning, Note, Command, Other): it
// counts the lines of each class and refreshes the captions at most every 250 ms.
#include <QTimer>
#include <QWidget>

class DiagnosticFilterButton;
class DiagnosticTextLogLine;

class DiagnosticFilterButtons : public QWidget
{
    Q_OBJECT
public:
    explicit DiagnosticFilterButtons(QWidget *parent);

    // Whether the button of the line's class is off.
    bool filtersOut(const DiagnosticTextLogLine *line) const;
    // Counts the line; true for warnings and errors, which have scroll-bar markers.
    bool countLine(const DiagnosticTextLogLine *line);
    // Whether some button is off.
    bool anyFilterActive() const;
    void resetCounts();
    void showAll();
    DiagnosticFilterButton *errorButton() const { return buttons[0]; }
    DiagnosticFilterButton *warningButton() const { return buttons[1]; }
    DiagnosticFilterButton *noteButton() const { return buttons[2]; }
    DiagnosticFilterButton *commandButton() const { return buttons[3]; }
    DiagnosticFilterButton *otherButton() const { return buttons[4]; }
    QTimer *updateTimer() { return &timer; }

signals:
    void buttonToggled();

public slots:
    void updateButtons();

private:
    // The button of the line's class, null for lines never counted.
    DiagnosticFilterButton *buttonOf(const DiagnosticTextLogLine *line) const;

    DiagnosticFilterButton *buttons[5];
    QTimer timer;
};
