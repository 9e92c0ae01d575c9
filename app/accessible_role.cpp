/*
 * Keeps a widget's role in a dynamic property, which a factory reads when Qt makes the widget's
 * accessible interface. For an object that is no widget or has no such property the factory
 * returns null, which leaves the choice to Qt's other factories.
 */
#include "app/accessible_role.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* role_property = "tavrinAccessibleRole";

QAccessibleInterface* widget_with_role(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(role_property);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void set_accessible_role(QWidget* widget, QAccessible::Role role) {
    // The initialiser of a static runs on the first call only, so one factory serves however many
    // widgets get a role.
    static const bool installed = [] {
        QAccessible::installFactory(widget_with_role);
        return true;
    }();
    (void)installed;
    widget->setProperty(role_property, static_cast<int>(role));
    // An interface made before the role was set (when an accessibility client asked already) is
    // made anew with it.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
        made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
