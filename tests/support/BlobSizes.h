// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <set>
#include <utility>
#include <vector>

namespace platform::test {

// The bounding boxes of the blobs of `image`'s pixels that `lit` takes,
// neighbours joined across their sides: the dots of a picture, where they do
// not touch.
template <class Lit>
std::vector<QRect> blobs(const QImage& image, Lit lit)
{
    std::vector<QRect> boxes;
    std::vector<bool> seen(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    const auto visit = [&](QPoint p) {
        const auto index = static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(image.width()) + p.x();
        if (!image.rect().contains(p) || seen[index] || !lit(image.pixelColor(p)))
            return false;
        seen[index] = true;
        return true;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!visit(QPoint(x, y)))
                continue;
            QRect box(x, y, 1, 1);
            std::vector<QPoint> open{{x, y}};
            while (!open.empty()) {
                const QPoint p = open.back();
                open.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    if (visit(p + step))
                        open.push_back(p + step);
                }
            }
            boxes.push_back(box);
        }
    }
    return boxes;
}

// The sizes (width, height) of those blobs.
template <class Lit>
std::set<std::pair<int, int>> blobSizes(const QImage& image, Lit lit)
{
    std::set<std::pair<int, int>> sizes;
    for (const QRect& box : blobs(image, lit))
        sizes.insert({box.width(), box.height()});
    return sizes;
}

} // namespace platform::test
