// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/identity/ProgramIcon.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ProgramIcon {

namespace {

// Windows whose icon nobody shows: those the window manager never handles.
bool showsAnIcon(const QWidget& window)
{
    // A window is skipped if it bypasses the window manager or is a popup or tooltip, none of
    // which show a window icon.
    const Qt::WindowFlags flags = window.windowFlags();
    const Qt::WindowType type = window.windowType();
    return !flags.testFlag(Qt::BypassWindowManagerHint) && type != Qt::Popup && type != Qt::ToolTip;
}

// A one-shot application-wide filter that sets the icon on the first Show of a window that
// displays one, then removes itself.
class FirstManagedWindowWatch final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter sees Show events for every object, so only widgets are checked.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && showsAnIcon(*widget)) {
                // icon() is read here for the first time, and setWindowIcon applies it to every
                // window.
                QApplication::setWindowIcon(icon());
                QCoreApplication::instance()->removeEventFilter(this);
                // Uses deleteLater, not delete, because the object is still running its own
                // eventFilter.
                deleteLater();
            }
        }
        // Never consumes the event, so the Show still reaches the widget.
        return false;
    }
};

} // namespace

void applyToWindowsOnceOneShows(QApplication& app)
{
    // The filter is parented to the app, so it is freed with the app even if no such window ever
    // shows.
    app.installEventFilter(new FirstManagedWindowWatch(&app));
}

} // namespace ProgramIcon
