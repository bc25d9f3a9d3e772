#pragma once
// The dock window that shows the clipboard ring: one checkable button per entry, the newest at the
// top, the current one checked; clicking a button makes its entry current.
#include <gui/shell/CorvelDockWindow.h>

class ClipboardScrollView;
class QButtonGroup;
class QVBoxLayout;

class ClipboardRingWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    ClipboardRingWindow(QWidget *parent, const char *name);

    QString defaultDockSite(const QString &) override { return QStringLiteral("Right"); }
    // Adds the text to the ring (see ClipboardRing) and shows it.
    void addClipboardItem(const QString &text);
    QButtonGroup *buttonGroup() const { return group; }

public slots:
    void clearClipboardRing();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The buttons again from the ring's entries.
    void rebuild();
    void fitContents();

    ClipboardScrollView *scroll;
    QWidget *container;
    QVBoxLayout *buttons;
    QButtonGroup *group;
};
