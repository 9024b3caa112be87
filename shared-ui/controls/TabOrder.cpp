// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/controls/TabOrder.h"

#include <QList>
#include <QWidget>

namespace {

// The walk is depth first, adding a widget before its descendants in children() order. Child
// windows and all they contain are skipped. A widget with a focus proxy is left out, yet its
// children are still visited.
void collectTabStops(QWidget* widget, QList<QWidget*>& stops)
{
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        if (!childWidget || childWidget->isWindow())
            continue;
        if ((childWidget->focusPolicy() & Qt::TabFocus) && !childWidget->focusProxy())
            stops.append(childWidget);
        collectTabStops(childWidget, stops);
    }
}

} // namespace

namespace sharedui {

void followTreeOrderWithTab(QWidget* root)
{
    QList<QWidget*> stops;
    collectTabStops(root, stops);
    // Each stop is linked to the next; with fewer than two stops nothing is set.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace sharedui
