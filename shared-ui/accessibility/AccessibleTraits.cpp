// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/accessibility/AccessibleTraits.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// This is Qt's widget interface, with each answer first put to the widget's AccessibleTraits:
// role, extra states, combined children and named actions. m_traits is the widget itself, seen
// through its other base.
class TraitsAccessible : public QAccessibleWidget {
public:
    TraitsAccessible(QWidget* widget, AccessibleTraits* traits)
        : QAccessibleWidget(widget, traits->accessibleRole())
        , m_traits(traits)
    {
    }

    // The role is read on each call, not only the once passed to the base constructor, so a widget
    // whose role changes reports the new one.
    QAccessible::Role role() const override { return m_traits->accessibleRole(); }

    QAccessible::State state() const override
    {
        auto state = QAccessibleWidget::state();
        // Selected and invisible are only ever added. A widget that answers false leaves Qt's own
        // state as it is.
        if (m_traits->isAccessiblySelected())
            state.selected = true;
        if (m_traits->isAccessiblyHidden())
            state.invisible = true;
        return state;
    }

    // With combined children the element reports no children. child, indexOfChild and childAt
    // agree by answering nullptr or -1, so a reader never descends into it.
    int childCount() const override { return m_traits->combinesChildren() ? 0 : QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int index) const override
    {
        return m_traits->combinesChildren() ? nullptr : QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return m_traits->combinesChildren() ? -1 : QAccessibleWidget::indexOfChild(child);
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        return m_traits->combinesChildren() ? nullptr : QAccessibleWidget::childAt(x, y);
    }

    QStringList actionNames() const override
    {
        auto names = QAccessibleWidget::actionNames();
        // The press is listed first and only while the button is enabled. The widget's own named
        // actions follow Qt's.
        if (button() && button()->isEnabled())
            names.prepend(pressAction());
        return names + m_traits->accessibleActionNames();
    }

    void doAction(const QString& name) override
    {
        // A press on a disabled button ends here without a click and never reaches Qt's handler.
        if (auto* target = button(); target && name == pressAction()) {
            if (target->isEnabled())
                target->click();
            return;
        }
        // Names the widget lists go to it. Any other name falls through to Qt's widget actions.
        if (m_traits->accessibleActionNames().contains(name)) {
            m_traits->doAccessibleAction(name);
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton* button() const { return qobject_cast<QAbstractButton*>(widget()); }

    AccessibleTraits* m_traits;
};

// Only an object that is both a QWidget and an AccessibleTraits gets this interface. For anything
// else it returns nullptr, so Qt asks its other factories.
QAccessibleInterface* traitsFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    auto* traits = dynamic_cast<AccessibleTraits*>(object);
    if (!widget || !traits)
        return nullptr;
    return new TraitsAccessible(widget, traits);
}

} // namespace

namespace sharedui {

void installAccessibleTraits()
{
    // The static initializer runs once per process, so calling this from every constructor adds
    // the factory only one time.
    static const bool installed = [] {
        QAccessible::installFactory(traitsFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceAccessibleStateChange(QWidget* widget, QAccessible::State changed)
{
    // No event is built when no assistive technology is listening.
    if (!QAccessible::isActive())
        return;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void setAccessiblySelected(QWidget* widget, bool& flag, bool selected)
{
    // Nothing happens when the value is unchanged. Example: flag false and selected true sets
    // flag, announces a change of the selected bit alone, and schedules a repaint.
    if (flag == selected)
        return;
    flag = selected;
    QAccessible::State changed;
    changed.selected = true;
    announceAccessibleStateChange(widget, changed);
    widget->update();
}

} // namespace sharedui
