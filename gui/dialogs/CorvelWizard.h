#pragma once
// A dialog that shows one page at a time from an ordered list, with a title row, a back arrow and
// Back, Next, Finish and Cancel; pages that are not appropriate are skipped.
#include "CorvelDialog.h"

class QHBoxLayout;
class QToolButton;

class CorvelWizard : public CorvelDialog
{
    Q_OBJECT
public:
    CorvelWizard(QWidget *parent, const char *name, bool modal, const char *geometryKey, QSize defaultSize,
                 Qt::WindowFlags flags = {});
    // The default size is that many average characters wide, as for other dialogs.
    CorvelWizard(QWidget *parent, const char *name, bool modal, const char *geometryKey, int defaultCharacters,
                 Qt::WindowFlags flags = {});
    ~CorvelWizard() override;

    virtual void addPage(QWidget *page, const QString &title);
    virtual void insertPage(QWidget *page, const QString &title, int index);
    virtual void removePage(QWidget *page);
    virtual void showPage(QWidget *page);
    virtual bool appropriate(QWidget *page) const;
    virtual void setAppropriate(QWidget *page, bool b);

    int pageCount() const;
    QWidget *page(int index) const;
    int indexOf(QWidget *page) const;
    QWidget *currentPage() const;
    QString title(QWidget *page) const;
    void setTitle(QWidget *page, const QString &title);
    QFont titleFont() const;
    void setTitleFont(const QFont &font);
    QToolButton *backArrowButton() const;
    void addHeaderWidget(QWidget *widget);
    void updateTitle();

    QPushButton *backButton() const;
    QPushButton *nextButton() const;
    QPushButton *finishButton() const;
    QPushButton *cancelButton() const;
    bool isBackKeyEnabled() const;
    bool isNextKeyEnabled() const;

public slots:
    virtual void setBackEnabled(QWidget *page, bool b);
    virtual void setNextEnabled(QWidget *page, bool b);
    virtual void setFinishEnabled(QWidget *page, bool b);
    // Kept for the page-list wizard's interface; the buttons follow the page flags instead.
    virtual void setFinish(QWidget *page, bool b);
    virtual void back();
    virtual void next();

signals:
    void selected(const QString &title);

protected:
    virtual void updateButtonVisibility();
    virtual void updateButtons();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Page;
    struct Private;
    void buildFrame();
    Page *record(QWidget *widget) const;
    bool earlierPageAppropriate(int index) const;
    void setBackPossible(bool possible);

    Private *d;
    QHBoxLayout *headerRow = nullptr;
};
