// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget-extension/host/WidgetHost.h"

#include "widget-extension/provider/KelvaneWidget.h"

#include "PlatformKit/window/ScreenPlacement.h"

#include <QActionGroup>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

// One record per widget. It owns the window and scheduler. dragStart is set by the first drag
// callback and cleared when the drag ends.
struct WidgetHost::Hosted {
    PlacedWidget placement;
    std::unique_ptr<WidgetWindow> window;
    std::unique_ptr<TimelineScheduler> scheduler;
    std::optional<QPoint> dragStart; // the window's place when a drag began
};

// defaults and notifier are dereferenced here, so both must be non-null. m_queue and m_provider
// use members initialised before them, which relies on the header's declaration order.
WidgetHost::WidgetHost(WidgetHostParts parts, QObject* parent)
    : QObject(parent)
    , m_defaults(*parts.defaults)
    , m_notifier(*parts.notifier)
    , m_clock(std::move(parts.clock))
    , m_makeOneShotTimer(std::move(parts.makeOneShotTimer))
    , m_app(std::move(parts.app))
    , m_configurationPath(std::move(parts.configurationPath))
    , m_setLaunchAtLogin(std::move(parts.setLaunchAtLogin))
    , m_availableGeometry(std::move(parts.availableGeometry))
    , m_screens(std::move(parts.screens))
    , m_quit(std::move(parts.quit))
    , m_renderingMode(parts.renderingMode)
    , m_queue(m_defaults, m_notifier)
    , m_provider(m_defaults, m_clock)
{
    m_intentContext.queue = &m_queue;
    m_intentContext.reloadAllTimelines = [this] { reloadAllTimelines(); };
    m_intentContext.openApp = [this] { m_app->activate(); };
}

WidgetHost::~WidgetHost()
{
    // The observation callback captures this, so it is dropped before any other member is torn
    // down.
    m_reloadObservation.reset();
}

const PlacedWidget& WidgetHost::placement(std::size_t index) const
{
    // No bounds check: index must be below count(). The same holds for window().
    return m_widgets[index]->placement;
}

WidgetWindow& WidgetHost::window(std::size_t index)
{
    return *m_widgets[index]->window;
}

void WidgetHost::start()
{
    // An empty or missing configuration yields one first widget inside the primary screen's free
    // area. persist() then writes the list back and turns launch at login on, since at least one
    // widget exists.
    std::vector<PlacedWidget> placements = WidgetPlacement::load(m_configurationPath);
    if (placements.empty())
        placements.push_back(WidgetPlacement::firstWidget(m_availableGeometry()));
    for (PlacedWidget& placement : placements)
        place(std::move(placement));
    persist();
    // Registered after the widgets are placed, so a reload reaches every one of them.
    m_reloadObservation = m_notifier.observe(QString(TimerCommandQueue::widgetReloadNotificationName),
                                             [this] { reloadAllTimelines(); });
}

QList<QRect> WidgetHost::screens() const
{
    return m_screens ? m_screens() : QList<QRect>{m_availableGeometry()};
}

void WidgetHost::showAtPlace(Hosted& hosted)
{
    // The window is moved to the frame that shownFrame picks for the saved place.
    // placement.position itself is not changed, so the saved place survives for when its screen
    // returns.
    const QRect wanted(hosted.placement.position, hosted.window->size());
    hosted.window->move(platform::ScreenPlacement::shownFrame(wanted, screens()).topLeft());
}

void WidgetHost::screensChanged()
{
    const QList<QRect> now = screens();
    for (const auto& hosted : m_widgets) {
        const QRect current(hosted->window->pos(), hosted->window->size());
        const QRect wanted(hosted->placement.position, current.size());
        // Compares the saved frame with the current one on the screens there are now. The window
        // moves only when its top-left would change.
        const QPoint next = platform::ScreenPlacement::afterScreensChanged(wanted, current, now).topLeft();
        if (next != current.topLeft())
            hosted->window->move(next);
    }
}

void WidgetHost::reloadAllTimelines()
{
    for (const auto& hosted : m_widgets)
        hosted->scheduler->reload();
}

TimerWidgetConfigurationIntent WidgetHost::configurationOf(const PlacedWidget& placement) const
{
    TimerWidgetConfigurationIntent configuration;
    // An unknown preset ID leaves selectedPreset at its default.
    const auto found = TimerPresetQuery().entities({placement.presetID});
    if (!found.isEmpty())
        configuration.selectedPreset = found.first();
    return configuration;
}

std::size_t WidgetHost::indexOf(const Hosted* hosted) const
{
    for (std::size_t i = 0; i < m_widgets.size(); ++i) {
        if (m_widgets[i].get() == hosted)
            return i;
    }
    // Returning size() means not found. Callers test index >= size().
    return m_widgets.size();
}

void WidgetHost::place(PlacedWidget placement)
{
    auto hosted = std::make_unique<Hosted>();
    // Callbacks capture raw. It stays valid after the record moves into m_widgets, because the
    // unique_ptr keeps the same address.
    Hosted* raw = hosted.get();
    raw->placement = std::move(placement);
    raw->window = std::make_unique<WidgetWindow>(raw->placement.family);
    showAtPlace(*raw);
    raw->scheduler = std::make_unique<TimelineScheduler>(
        [this, raw] { return m_provider.timeline(configurationOf(raw->placement)); }, m_clock, m_makeOneShotTimer());

    TimerWidgetView& view = raw->window->view();
    view.setRenderingMode(m_renderingMode);
    // view is captured by reference. This holds only while the window lives, and removeWidget
    // resets the scheduler before giving the window away.
    raw->scheduler->setOnEntry([&view](const TimerWidgetEntry& entry) { view.setEntry(entry); });
    view.setOnAction([this](const WidgetAction& action) { perform(action); });
    // The first offset records where the window was. Later offsets are measured from that spot:
    // start (100, 50) with offset (10, −5) moves it to (110, 45).
    view.setOnDrag([this, raw](QPoint offset) {
        if (!raw->dragStart)
            raw->dragStart = raw->window->pos();
        raw->window->move(*raw->dragStart + offset);
    });
    view.setOnDragEnd([this, raw] {
        raw->placement.position = raw->window->pos();
        raw->dragStart.reset();
        persist();
    });
    view.setOnContextMenu([this, raw](QPoint at) {
        // The index is looked up at click time, because removing a widget shifts the ones after
        // it. A record that is already gone gets no menu.
        const std::size_t index = indexOf(raw);
        if (index >= m_widgets.size())
            return;
        const std::unique_ptr<QMenu> menu = makeMenu(index);
        menu->exec(at);
    });

    // The first entry is loaded before the window shows. The record is appended last, so its index
    // is m_widgets.size() before the push.
    raw->scheduler->reload();
    raw->window->showOnDesktop();
    m_widgets.push_back(std::move(hosted));
}

void WidgetHost::addWidget()
{
    std::vector<PlacedWidget> placements;
    for (const auto& hosted : m_widgets)
        placements.push_back(hosted->placement);
    // The new widget's place is derived from all current placements and the primary screen's free
    // area.
    place(WidgetPlacement::nextWidget(placements, m_availableGeometry()));
    persist();
}

void WidgetHost::removeWidget(std::size_t index)
{
    if (index >= m_widgets.size())
        return;
    // Deleted on a later turn: the request may come from the widget's own menu.
    std::unique_ptr<Hosted> removed = std::move(m_widgets[index]);
    m_widgets.erase(m_widgets.begin() + static_cast<std::ptrdiff_t>(index));
    // The scheduler goes first, so no timer can push an entry into the view that is about to go.
    removed->scheduler.reset();
    // The window outlives its record until then: nothing of it may call back.
    TimerWidgetView& view = removed->window->view();
    view.setOnAction({});
    view.setOnDrag({});
    view.setOnDragEnd({});
    view.setOnContextMenu({});
    removed->window->hide();
    // release() hands ownership to Qt's deleteLater, so the window is deleted once control returns
    // to the event loop.
    removed->window.release()->deleteLater();
    persist();
    // Nothing left to show.
    if (m_widgets.empty() && m_quit)
        m_quit();
}

void WidgetHost::setFamily(std::size_t index, WidgetFamily family)
{
    if (index >= m_widgets.size())
        return;
    Hosted& hosted = *m_widgets[index];
    hosted.placement.family = family;
    // The family is set first so that keptInside can fit the new size onto the primary screen's
    // free area. Then the window is resized and moved.
    hosted.placement = WidgetPlacement::keptInside(hosted.placement, m_availableGeometry());
    hosted.window->setFamily(family);
    showAtPlace(hosted);
    hosted.window->view().update();
    persist();
}

void WidgetHost::setPreset(std::size_t index, const QString& presetID)
{
    if (index >= m_widgets.size())
        return;
    m_widgets[index]->placement.presetID = presetID;
    // The scheduler's timeline lambda reads presetID, so this reload fetches the new preset.
    m_widgets[index]->scheduler->reload();
    persist();
}

void WidgetHost::perform(const WidgetAction& action)
{
    // A WidgetIntent runs against the shared context, and a QUrl goes to the app connection. Any
    // other alternative is ignored.
    if (const auto* intent = std::get_if<WidgetIntent>(&action))
        runIntent(*intent, m_intentContext);
    else if (const auto* url = std::get_if<QUrl>(&action))
        m_app->open(*url);
}

std::unique_ptr<QMenu> WidgetHost::makeMenu(std::size_t index)
{
    auto menu = std::make_unique<QMenu>();
    // A copy, taken when the menu is built. The checked items reflect that moment.
    const PlacedWidget placement = m_widgets[index]->placement;
    QMenu* presets = menu->addMenu(QString(TimerWidgetConfigurationIntent::selectedPresetTitle));
    // A QActionGroup is exclusive by default, so at most one preset stays checked. The same holds
    // for the family group below.
    auto* presetGroup = new QActionGroup(presets);
    const QString chosen = configurationOf(placement).selectedPreset.id;
    for (const TimerPresetEntity& entity : TimerPresetQuery().suggestedEntities()) {
        QAction* action
            = presets->addAction(entity.name, this, [this, index, id = entity.id] { setPreset(index, id); });
        action->setCheckable(true);
        action->setChecked(entity.id == chosen);
        presetGroup->addAction(action);
    }
    auto* familyGroup = new QActionGroup(menu.get());
    for (const WidgetFamily family : KelvaneWidget::supportedFamilies) {
        // Any family other than Small is labelled Medium.
        const QString label = family == WidgetFamily::Small ? u"Small"_s : u"Medium"_s;
        QAction* action = menu->addAction(label, this, [this, index, family] { setFamily(index, family); });
        action->setCheckable(true);
        action->setChecked(placement.family == family);
        familyGroup->addAction(action);
    }
    menu->addSeparator();
    menu->addAction(u"Add Widget"_s, this, [this] { addWidget(); });
    menu->addAction(u"Remove Widget"_s, this, [this, index] { removeWidget(index); });
    menu->addSeparator();
    menu->addAction(u"Quit"_s, this, [this] {
        if (m_quit)
            m_quit();
    });
    return menu;
}

void WidgetHost::persist()
{
    // Every current placement is saved. Launch at login stays on while any widget remains and is
    // turned off once the last one is removed.
    std::vector<PlacedWidget> placements;
    for (const auto& hosted : m_widgets)
        placements.push_back(hosted->placement);
    WidgetPlacement::save(m_configurationPath, placements);
    if (m_setLaunchAtLogin)
        m_setLaunchAtLogin(!placements.empty());
}
