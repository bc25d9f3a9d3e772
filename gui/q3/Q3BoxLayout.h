#pragma once
// The Qt 3 box layouts over their Qt 5 kin: margin and spacing given at construction, -1 spacing
// taking the style's own.
#include <QBoxLayout>

template <typename Box> class Q3BoxLayout : public Box
{
public:
    Q3BoxLayout(QWidget *parent, int margin = 0, int spacing = -1, const char *name = nullptr) : Box(parent)
    {
        setUp(margin, spacing, name);
    }
    // A layout to be nested into another one.
    explicit Q3BoxLayout(int spacing = -1, const char *name = nullptr) { setUp(0, spacing, name); }

private:
    void setUp(int margin, int spacing, const char *name)
    {
        this->setContentsMargins(margin, margin, margin, margin);
        this->setSpacing(spacing);
        if (name)
            this->setObjectName(QLatin1String(name));
    }
};
