#pragma once
// A frame holding a disclosure toggle above an extension frame into which its owner puts optional
// controls; the extension shows and hides with the toggle.
#include <gui/frames/CorvelFrame.h>

#include <QPalette>

class DisclosureWidget;
class GradientWidget;
class QBoxLayout;

class DisclosurePanel : public CorvelFrame
{
    Q_OBJECT

public:
    DisclosurePanel(int labelFirst, const QString &text, QWidget *parent, const char *name, double scale = 1.0);
    DisclosurePanel(const QString &text, QWidget *parent, const char *name, double scale = 1.0);

    DisclosureWidget *disclosureWidget() const { return disclosure; }
    Q3Frame *extension() const { return extensionFrame; }
    QBoxLayout *extensionLayout() const { return extensionBox; }
    // The background role (the Qt 3 background mode) of the panel, its toggle and its extension.
    void setBackgroundMode(QPalette::ColorRole role);
    // A plain box (17) also gets line width 1, frame margin 1 and layout margin 1.
    void setFrameStyle(int style);

public slots:
    void reveal();
    void conceal();

private:
    DisclosureWidget *disclosure = nullptr;
    Q3Frame *extensionFrame = nullptr;
    QBoxLayout *extensionBox = nullptr;
    GradientWidget *gradient = nullptr;
};
