// The bit-field editor of the registers view: a combo box of value names opening on the current
// value, whose choice reaches the row; other rows keep the default editor.
#include <gui/combos/ComboBoxDelegate.h>
#include <gui/lists/BitFieldControllerListItem.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {
struct Tree : QTreeWidget {
    using QTreeWidget::indexFromItem;
};
} // namespace

TEST(BitFieldEditor, OpensOnTheCurrentValueAndHandsTheChoiceToTheRow)
{
    Tree tree;
    tree.setColumnCount(2);
    ComboBoxDelegate delegate(&tree);
    tree.setItemDelegate(&delegate);
    auto *mode = new BitFieldControllerListItem(&tree, {"Off", "On", "Auto"}, {0, 1, 3}, 3);
    mode->setText(0, "MODE");
    auto *odd = new BitFieldControllerListItem(&tree, {"Low", "High"}, {0, 1}, 7);
    odd->setText(1, "7");
    auto *plain = new QTreeWidgetItem(&tree, QStringList{"CTRL", "0x10"});
    for (QTreeWidgetItem *item : {static_cast<QTreeWidgetItem *>(mode), static_cast<QTreeWidgetItem *>(odd), plain})
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    showAndWait(tree, QSize(300, 200));

    EXPECT_EQ(delegate.controllerItem(tree.indexFromItem(mode, 1)), mode);
    EXPECT_EQ(delegate.controllerItem(tree.indexFromItem(plain, 1)), nullptr);

    tree.editItem(mode, 1);
    auto *combo = tree.findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "Auto");
    combo->hidePopup();
    emit combo->activated(1);
    EXPECT_EQ(mode->currentValue(), 1u);
    QApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    tree.editItem(odd, 1);
    combo = tree.findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentIndex(), 0) << "a value that is none of the field's opens on the first name";
    combo->hidePopup();
    emit delegate.closeEditor(combo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    tree.editItem(plain, 1);
    EXPECT_NE(tree.findChild<QLineEdit *>(), nullptr) << "the default editor";
}
