#pragma once

// Pictures for the tests of the remote compositing: solid colours, JPEG replies, and the blend
// of one byte as the rule states it, to check composed pictures at chosen pixels.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <cmath>
#include <utility>

#include "platform/paths.h"
#include "platform/program_folder.h"
#include "viewer/picture_box.h"
#include "viewer/remote/alpha_blend.h"
#include "viewer/up_down.h"

namespace viewer_tests {

inline QImage SolidPicture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The picture as a JPEG file's bytes (Qt's own encoder, best quality).
inline QByteArray JpegBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

// b + floor((g - b) f / 256), the blend of one colour byte.
inline int BlendedByte(int g, int b, int f) {
    return b + static_cast<int>(std::floor((g - b) * f / 256.0));
}

// The pixel that blending `fore` over `back` with factor f gives, colour bytes only.
inline QRgb BlendedPixel(QRgb fore, QRgb back, int f) {
    return qRgb(BlendedByte(qRed(fore), qRed(back), f), BlendedByte(qGreen(fore), qGreen(back), f),
                BlendedByte(qBlue(fore), qBlue(back), f));
}

inline QRgb Colour(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

// The native path of a file in the program folder.
inline QString ProgramFolderPath(const QString& name) {
    return platform::ToNativePath(platform::ProgramFile(name));
}

inline QImage ReadPicture(const QString& name) {
    return QImage(ProgramFolderPath(name)).convertToFormat(QImage::Format_RGB32);
}

// Two clicks up on an opacity control at position 5: each re-blends the map's picture (the
// foreground) over the remote one at the position the control leaves, as pixel p of the picture
// box shows.
inline void ExpectReblendedOnTwoClicksUp(UpDown& opacity, const PictureBox& box,
                                         const QImage& mapPicture, const QImage& remotePicture,
                                         QPoint p) {
    for (auto [alpha, text] :
         {std::pair{0.5L, "first click up from 5"}, std::pair{0.6L, "second click up"}}) {
        opacity.Click(+1);
        EXPECT_EQ(Colour(box.Picture(), p.x(), p.y()),
                  BlendedPixel(Colour(mapPicture, p.x(), p.y()),
                               Colour(remotePicture, p.x(), p.y()), remote::BlendFactor(alpha)))
            << text;
    }
}

}  // namespace viewer_tests
