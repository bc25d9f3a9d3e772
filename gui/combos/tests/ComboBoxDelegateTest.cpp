// The bit-field editor of the registers view: a combo box of value names opening on the current
// value, whose choice reaches the row; other rows keep the default editor.
#include <gui/combos/ComboBoxDelegate.h>
#include <gui/lists/BitFieldControllerListItem.h>
#include <gui/lists/BitFieldListViewItemBase.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <array>
#include <vector>

namespace {
// Makes indexFromItem callable from the tests: it is protected in older Qt, and the delegate is
// asked by model index.
struct Tree : QTreeWidget {
    using QTreeWidget::indexFromItem;
};

// A register row that keeps the field writes its bit-field rows hand it.
struct RecordingRegister : BitFieldListViewItemBase {
    RecordingRegister() : BitFieldListViewItemBase(nullptr, 0x40001000, 4, "CTRL", ReadWrite, true) {}
    bool isRegisterRow() const override { return true; }
    void setValueText(const QString &) override {}
    void display(uint64_t, const QColor &) override {}
    void writeField(uint32_t lowest, uint32_t count, uint32_t field) override
    {
        // Kept in the order lowest bit, bit count, field value, so that a write compares with a
        // single array.
        writes.push_back({lowest, count, field});
    }
    std::vector<std::array<uint32_t, 3>> writes;
};
} // namespace

TEST(BitFieldEditor, OpensOnTheCurrentValueAndHandsTheChoiceToTheRow)
{
    Tree tree;
    tree.setColumnCount(2);
    ComboBoxDelegate delegate(&tree);
    tree.setItemDelegate(&delegate);
    auto *ctrl = new RecordingRegister;
    tree.addTopLevelItem(ctrl);
    // Two bits from bit 4. The value 2 has no name, so position and value differ: "Auto" is item 2
    // but stands for 3.
    auto *mode = new BitFieldControllerListItem(ctrl, 4, 2, "MODE", 0, {0, 1, 3}, {"Off", "On", "Auto"});
    mode->setValue(3);
    auto *odd = new BitFieldControllerListItem(ctrl, 6, 2, "ODD", 0, {0, 1}, {"Low", "High"});
    // Neither 0 nor 1, so no item of the field matches.
    odd->setValue(7);
    odd->setText(1, "7");
    // The first name stands for 2, not 0: if an unread field were taken as 0, the editor would
    // open on "Stopped".
    auto *unread = new BitFieldControllerListItem(ctrl, 8, 2, "SPEED", 0, {2, 0}, {"Fast", "Stopped"});
    auto *plain = new QTreeWidgetItem(&tree, QStringList{"CTRL", "0x10"});
    tree.expandAll();
    // Tree items are not editable by default, and editItem opens no editor on such an item.
    for (QTreeWidgetItem *item : {static_cast<QTreeWidgetItem *>(mode), static_cast<QTreeWidgetItem *>(odd),
                                  static_cast<QTreeWidgetItem *>(unread), plain})
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    showAndWait(tree, QSize(300, 200));

    EXPECT_EQ(delegate.controllerItem(tree.indexFromItem(mode, 1)), mode);
    EXPECT_EQ(delegate.controllerItem(tree.indexFromItem(plain, 1)), nullptr);

    tree.editItem(mode, 1);
    auto *combo = tree.findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "Auto (3)");
    combo->hidePopup();
    // Emitted by hand in place of a user's choice, as changing the index from code does not emit
    // it. Item 1 is "On", value 1.
    emit combo->activated(1);
    ASSERT_EQ(ctrl->writes.size(), 1u) << "the choice is written into the register's bits";
    // Lowest bit 4, two bits, value 1.
    EXPECT_EQ(ctrl->writes[0], (std::array<uint32_t, 3>{4, 2, 1}));
    QApplication::processEvents(QEventLoop::AllEvents);
    // A closed editor is deleted later, through the event queue. It has to be gone before the next
    // findChild, which could otherwise return the old box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    tree.editItem(odd, 1);
    combo = tree.findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentIndex(), 0) << "a value that is none of the field's opens on the first name";
    combo->hidePopup();
    // Ends the edit without a choice, so that the next row can open its own editor.
    emit delegate.closeEditor(combo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    tree.editItem(unread, 1);
    combo = tree.findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Fast (2)") << "a field not read yet has no value: it opens on the first name";
    combo->hidePopup();
    emit delegate.closeEditor(combo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    tree.editItem(plain, 1);
    EXPECT_NE(tree.findChild<QLineEdit *>(), nullptr) << "the default editor";
}
