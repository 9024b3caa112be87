// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/views/DotMatrixPlaceholderView.h"

#include <QFontDatabase>

DotMatrixPlaceholderView::DotMatrixPlaceholderView(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    // The system's fixed-width font, sized in pixels rather than points.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    font.setBold(true);
    setFont(font);
    setForegroundRole(QPalette::WindowText);
    // Plain text, so a string containing markup is shown as written and not read as rich text.
    setTextFormat(Qt::PlainText);
}
