#pragma once
// How many pixel rows of a picture hold ink (anything but white), from the
// first to the last, within a zone (the whole picture by default): the
// height a drawn text really takes, accents included.

#include <QImage>
#include <QRect>

#include <algorithm>
#include <optional>

namespace korv::testsupport {

inline std::optional<int> EtendueEncre(const QImage& image, const QRect& zone) {
    std::optional<int> premiere, derniere;
    for (int y = std::max(zone.top(), 0); y <= zone.bottom() && y < image.height(); ++y) {
        for (int x = std::max(zone.left(), 0); x <= zone.right() && x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu) continue;
            if (!premiere) premiere = y;
            derniere = y;
            break;
        }
    }
    if (!premiere) return std::nullopt;
    return *derniere - *premiere + 1;
}

inline std::optional<int> EtendueEncre(const QImage& image) { return EtendueEncre(image, image.rect()); }

}  // namespace korv::testsupport
