// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/status/TrayMenu.h"

#include <gtest/gtest.h>

namespace {

// The first entry is the right click's action, named for the mode; "Reset"
// shows once, enabled where a reset does something.
TEST(TrayMenuTest, EachEntryShowsOnceNamedAndEnabledForTheMode)
{
    // Each row gives the expected labels, the actions the entries run, and whether each entry is
    // enabled, in menu order.
    const struct {
        TimerMode mode;
        QStringList labels;
        QStringList ran;
        QList<bool> enabled;
    } cases[] = {
        {TimerMode::Idle,
         {"Start", "Reset", "Open Kelvane", "Settings…", "Quit Kelvane"},
         {"toggle", "reset", "controls", "settings", "quit"},
         {true, false, true, true, true}},
        {TimerMode::Running,
         {"Pause", "Reset", "Open Kelvane", "Settings…", "Quit Kelvane"},
         {"toggle", "reset", "controls", "settings", "quit"},
         {true, true, true, true, true}},
        {TimerMode::Paused,
         {"Resume", "Reset", "Open Kelvane", "Settings…", "Quit Kelvane"},
         {"toggle", "reset", "controls", "settings", "quit"},
         {true, true, true, true, true}},
        // The right click resets a completed timer: its entry is the one "Reset".
        {TimerMode::Completed,
         {"Reset", "Open Kelvane", "Settings…", "Quit Kelvane"},
         {"toggle", "controls", "settings", "quit"},
         {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labels.first().toStdString());
        QStringList ran;
        // Each action records its own name, so the ran list shows which action each entry is wired
        // to.
        const TrayMenu::Actions actions{[&] { ran << "toggle"; }, [&] { ran << "reset"; }, [&] { ran << "controls"; },
                                        [&] { ran << "settings"; }, [&] { ran << "quit"; }};
        QStringList labels;
        QList<bool> enabled;
        for (const auto& entry : TrayMenu::entries(c.mode, actions)) {
            labels << entry.label;
            enabled << entry.enabled;
            // Every entry is triggered, disabled ones too. ran therefore checks the wiring, not
            // the enablement.
            entry.trigger();
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(enabled, c.enabled);
        // removeDuplicates returns how many labels it dropped, so 0 means no label repeats. It
        // changes labels, so it comes after the comparisons. For Completed, the one "Reset" runs
        // the toggle action, and no separate reset entry appears.
        EXPECT_EQ(labels.removeDuplicates(), 0) << "an entry shows twice";
    }
}

} // namespace
