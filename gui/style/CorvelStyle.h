#pragma once
// The IDE's application style: the platform's style for everything except what the Qt 3 support
// widgets need (header sections, menu-item badges, title bars, list-view branches), the frames of
// the toolkit's line edits and plain boxes, and the theme's disabled icons.
#include <QProxyStyle>

class QColor;

class CorvelStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Proxies the application's default style.
    CorvelStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &point,
                                     const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    // A menu taller than its screen scrolls: laid out in more columns, a long one runs off the
    // side of a small screen. A tool button that carries its own popup delay (the property named
    // below) waits that long before its menu opens.
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;

    // The tool-button property, in milliseconds, that the popup-delay hint answers for that button.
    static const char *const popupDelayProperty;

private:
    void drawHeaderLabel(const QStyleOption *option, QPainter *painter) const;
    void drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawListViewBranches(const QStyleOptionComplex *option, QPainter *painter) const;
    void drawTitleBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
};

// The theme's disabled icons, set once at start-up: a silhouette in the tint colour whose opacity
// follows the icon's brightness, or the icon faded by a factor of its opacity.
void setDisabledIconTint(const QColor &color);
void setDisabledIconOpacity(double factor);
// 0 none (the base style's disabled icons), 1 tint, 2 fade.
int disabledIconMode();
