#pragma once
// One row of the suggestion list: the suggestion's icon, text and bold detail. The row owns the
// suggestion it shows.
#include <QWidget>

#include <memory>

class CodeEditSuggestion;
class QListWidget;
class QListWidgetItem;

class SuggestionItemWidget : public QWidget
{
public:
    SuggestionItemWidget(CodeEditSuggestion *suggestion, const QPixmap &icon, const QFont &font);
    ~SuggestionItemWidget() override;

    CodeEditSuggestion *suggestion() const { return shown.get(); }
    // The list row it stands in, for the outline of a first row that no current row hides.
    void setRow(QListWidget *list, QListWidgetItem *item);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<CodeEditSuggestion> shown;
    QListWidget *list = nullptr;
    QListWidgetItem *item = nullptr;
};
