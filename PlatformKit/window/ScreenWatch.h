// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QScreen;

namespace platform {

// Tells when the screens change: one added or removed, the primary one
// changed, or one's size, place or free area changed.
class ScreenWatch final : public QObject {
    Q_OBJECT

public:
    explicit ScreenWatch(QObject* parent = nullptr);

Q_SIGNALS:
    void changed();

private:
    void watch(QScreen* screen);
};

} // namespace platform
