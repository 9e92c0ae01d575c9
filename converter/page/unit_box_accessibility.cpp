/*
 * Replaces Qt's accessible interface for combo boxes through a factory that Qt asks by class name.
 * The interface reads the box's state afresh on each query, so it caches no text. The first query
 * that needs the popup list also links the list's selection with the box's current index, in both
 * directions. From then on a client's selection reaches the box as an ordinary index change, and
 * an index change reaches the list.
 */
#include "converter/page/unit_box_accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>

namespace {

// The chosen unit follows the list's selection while the list is closed (a client selecting a
// child) and the selection follows the chosen unit; an open list belongs to the pointer and the
// keys, which choose on click or Enter as usual.
void link_selection(QComboBox* box) {
    // view() creates the popup list if the box has none yet, so this function must not run before
    // a client needs the list.
    QAbstractItemView* list = box->view();
    auto select_current = [box, list] {
        const QModelIndex current = box->model()->index(box->currentIndex(), 0);
        // Together with the row test below, this check stops the two handlers from calling each
        // other without end: setting row 2 selects row 2, whose handler finds the index already 2.
        // An empty box has index -1, which is not valid and selects nothing.
        if (current.isValid() && !list->selectionModel()->isSelected(current))
            list->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    };
    QObject::connect(box, &QComboBox::currentIndexChanged, list, select_current);
    // The link is to this selection model object; giving the list another one would leave it
    // unlinked.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, box,
                     [box, list](const QItemSelection& added, const QItemSelection&) {
                         if (list->isVisible() || added.isEmpty())
                             return;
                         const int row = added.indexes().first().row();
                         if (row != box->currentIndex())
                             box->setCurrentIndex(row);
                     });
    // Brings the list in line with a unit chosen before the link existed.
    select_current();
}

class UnitBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    // Made while the box is being constructed, so its list is linked on the first request.
    explicit UnitBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QAbstractItemView* list() const {
        // The flag is set before linking, so a request that comes back here meanwhile does not
        // connect the handlers twice.
        if (!linked) {
            linked = true;
            link_selection(box());
        }
        return box()->view();
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the text interface is a second base class, so its address inside the
        // object differs from that of the first.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return box()->currentText();
        // Without an accessible name the chosen unit stands in, so a box is not left nameless.
        // With "From unit" set and "m" chosen, the name is "From unit" and the value "m".
        if (kind == QAccessible::Name && box()->accessibleName().isEmpty())
            return box()->currentText();
        return QAccessibleWidget::text(kind);
    }

    // Answered without list(), so merely counting children does not create the popup list.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == list() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        // Both actions toggle the list; other names go to the base class.
        if (action != showMenuAction() && action != pressAction())
            return QAccessibleWidget::doAction(action);
        if (list()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

    // The chosen unit as read-only text, with no selection and the cursor at its start.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // `end` is exclusive: for "inch", 1 and 3 give mid(1, 2), "nc". Offsets count UTF-16 units, as
    // characterCount() does.
    QString text(int start, int end) const override {
        return box()->currentText().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(box()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports the whole text as one run without attributes, whatever the offset asked for.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    mutable bool linked = false;
};

// Qt tries an object's class name and then those of its base classes, so subclasses of QComboBox
// arrive here too. Null leaves the object to other factories.
QAccessibleInterface* unit_box_factory(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("QComboBox"))
        return new UnitBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

namespace tavrin {

// Must run before the boxes are queried: an object whose interface Qt has already cached keeps
// that one.
void install_unit_box_accessibility() {
    QAccessible::installFactory(unit_box_factory);
}

} // namespace tavrin
