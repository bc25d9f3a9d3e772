#include "SuggestionItemWidget.h"
#include "CodeEditSuggestion.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

SuggestionItemWidget::SuggestionItemWidget(CodeEditSuggestion *suggestion, const QPixmap &icon, const QFont &font)
    : shown(suggestion)
{
    setFont(font);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *picture = new QLabel(this);
    if (!icon.isNull())
        picture->setPixmap(icon);
    layout->addWidget(picture);
    auto *text = new QLabel(suggestion->label(), this);
    text->setTextFormat(Qt::RichText);
    layout->addWidget(text);
    layout->addStretch();
    const QString detail = suggestion->detail();
    if (!detail.isEmpty()) {
        auto *bold = new QLabel(QStringLiteral("<b>") + detail + QStringLiteral("</b> "), this);
        bold->setTextFormat(Qt::RichText);
        layout->addWidget(bold);
    }
}

SuggestionItemWidget::~SuggestionItemWidget() = default;

void SuggestionItemWidget::setRow(QListWidget *owner, QListWidgetItem *row)
{
    list = owner;
    item = row;
}

void SuggestionItemWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The first row is what accepting takes while no row is current.
    if (!list || list->currentRow() >= 0 || list->row(item) != 0)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
