// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A divider: a hairline across the widget's width, in the colour its role
// gives for the current palette, so it follows a light or dark desktop.
class Hairline : public QWidget {
    Q_OBJECT

public:
    using ColorRole = QColor (*)(const QPalette&);

    explicit Hairline(ColorRole color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole m_color;
};
