/*
 * Pairs a palette with one colour group, so that callers name a role and not the group. The named
 * colour accessors go through color, which reads pal at grp, and the setters write at the same
 * grp, so a later read sees the change.
 */
#pragma once
// The Qt 3 colour group: one group of a palette (active, inactive or disabled) with the named
// accessors that item painters use.
#include <QPalette>

// The palette is held by value: the setters change this object's copy and leave the palette it was
// built from as it was.
class QColorGroup
{
public:
    QColorGroup() = default;
    QColorGroup(const QPalette &palette, QPalette::ColorGroup group = QPalette::Active);

    // The returned reference belongs to pal, so it must not outlive this object or be kept across
    // a setter.
    const QBrush &brush(QPalette::ColorRole role) const { return pal.brush(grp, role); }
    const QColor &color(QPalette::ColorRole role) const { return pal.color(grp, role); }
    void setColor(QPalette::ColorRole role, const QColor &color) { pal.setColor(grp, role, color); }
    void setBrush(QPalette::ColorRole role, const QBrush &brush) { pal.setBrush(grp, role, brush); }

    const QColor &foreground() const { return color(QPalette::WindowText); }
    const QColor &background() const { return color(QPalette::Window); }
    const QColor &button() const { return color(QPalette::Button); }
    const QColor &light() const { return color(QPalette::Light); }
    const QColor &midlight() const { return color(QPalette::Midlight); }
    const QColor &dark() const { return color(QPalette::Dark); }
    const QColor &mid() const { return color(QPalette::Mid); }
    const QColor &shadow() const { return color(QPalette::Shadow); }
    const QColor &text() const { return color(QPalette::Text); }
    const QColor &brightText() const { return color(QPalette::BrightText); }
    const QColor &buttonText() const { return color(QPalette::ButtonText); }
    const QColor &base() const { return color(QPalette::Base); }
    const QColor &highlight() const { return color(QPalette::Highlight); }
    const QColor &highlightedText() const { return color(QPalette::HighlightedText); }
    const QColor &link() const { return color(QPalette::Link); }
    const QColor &linkVisited() const { return color(QPalette::LinkVisited); }

    QPalette::ColorGroup group() const { return grp; }
    const QPalette &palette() const { return pal; }

private:
    QPalette pal;
    QPalette::ColorGroup grp = QPalette::Active;
};
