// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/views/DotMatrixAccessibility.h"

#include "DotMatrixKit/views/DotMatrixView.h"

#include <mutex>

DotMatrixAccessible::DotMatrixAccessible(DotMatrixView* view)
    : QAccessibleWidget(view, QAccessible::StaticText)
{
}

QAccessible::State DotMatrixAccessible::state() const
{
    // Starts from everything QAccessibleWidget reports for the widget and adds only the animated
    // flag.
    QAccessible::State state = QAccessibleWidget::state();
    state.animated = true;
    return state;
}

namespace {

QAccessibleInterface* createDotMatrixAccessible(const QString&, QObject* object)
{
    // Qt asks the factory about every object it needs an interface for; anything that is not a
    // DotMatrixView gets nullptr, which leaves it to other factories and Qt's defaults.
    if (auto* view = qobject_cast<DotMatrixView*>(object))
        return new DotMatrixAccessible(view);
    return nullptr;
}

} // namespace

namespace dotmatrix {

void installDotMatrixAccessibility()
{
    // Every view calls this, so call_once makes sure the factory is registered only once, even
    // when calls come from several threads.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(createDotMatrixAccessible); });
}

} // namespace dotmatrix
