#pragma once
// An action shown as a combo box (the project, configuration, thread and frame selectors): every
// strip it is placed in gets its own box, and the action keeps them all alike.
#include "CorvelAction.h"

#include <memory>

class CorvelComboBox;
class FillStyle;

class CorvelComboAction : public CorvelAction
{
    Q_OBJECT

public:
    CorvelComboAction(QObject *parent, const char *name);
    CorvelComboAction(const QIcon &icon, QObject *parent, const char *name);
    CorvelComboAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                      QObject *parent, const char *name);
    CorvelComboAction(const QString &text, const QString &menuText, const QKeySequence &key, QObject *parent,
                      const char *name);
    ~CorvelComboAction() override;

    // Widget strips and tool bars get a combo box; false for anything else.
    bool addTo(QWidget *container) override;
    void setVisible(bool visible) override;
    void setToolTip(const QString &text) override;

    virtual void clear();
    virtual void insertItem(const QString &text);
    virtual void setCurrentItem(int index);
    virtual void removeItem(int index);
    void setHintText(const QString &text);
    void setEmptyText(const QString &text);
    void setEmptyText(const QString &text, const FillStyle &style);
    // The layout stretch of the box in a strip (100 unless set).
    void setStretch(int stretch) { stretchFactor = stretch; }
    // The minimum width of every box made afterwards (220 unless set).
    void setMinimumComboWidth(int width) { minimumWidth = width; }

    // The never-shown box whose items and current index new boxes copy.
    CorvelComboBox *master() const { return masterCombo.get(); }
    const QList<CorvelComboBox *> &combos() const { return comboList; }
    int count() const;
    int currentItem() const;

signals:
    void activated(int index);

public slots:
    void comboDestroyed();

private:
    void init();
    CorvelComboBox *createCombo(QWidget *parent, const char *name);

    QList<CorvelComboBox *> comboList;
    std::unique_ptr<CorvelComboBox> masterCombo;
    int stretchFactor = 100;
    int minimumWidth = 220;
};
