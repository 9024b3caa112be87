// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/tray/ClickScheme.h"

#include <QRect>

// Shows the one-time card that explains the clicks of the tray item as the
// host passes them on, next to `anchor` (empty when unknown). The card closes
// itself.
class ClickHintPresenter {
public:
    virtual ~ClickHintPresenter() = default;
    virtual void showHint(const QRect& anchor, platform::ClickScheme scheme) = 0;
    // The item moved (into a tray that came up after the program): a card
    // still shown goes along.
    virtual void moveHint(const QRect& anchor) = 0;
    // The item was clicked, and the click has been acted on: a card still
    // shown has done its job.
    virtual void dismissHint() = 0;

protected:
    ClickHintPresenter() = default;
};

class NullClickHint final : public ClickHintPresenter {
public:
    void showHint(const QRect&, platform::ClickScheme) override { }
    void moveHint(const QRect&) override { }
    void dismissHint() override { }
};
