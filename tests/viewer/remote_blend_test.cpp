// The alpha blend: the factor of each opacity, the byte arithmetic against the formula written
// out, the fourth byte, clipping, and the three refusals.

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <random>

#include "platform/scripted_dialogs.h"
#include "viewer/remote/alpha_blend.h"

namespace {

using remote::AlphaBlendBitmaps;
using remote::BlendFactor;
using remote::BlendOnto;
using remote::BlendStatus;

// The blend of one colour byte as the rule states it: b + floor((g - b) f / 256).
int ExpectedByte(int g, int b, int f) {
    // floor, not truncation toward zero, decides negative differences. With g 100, b 101 and f
    // 128, (−1)·128/256 = −0.5 floors to −1, giving 100 where truncation would give 101.
    return b + static_cast<int>(std::floor((g - b) * f / 256.0));
}

// A picture whose pixel (x, y) holds the bytes blue, green, red, fourth given by `bytes`.
template <typename Bytes>
QImage MakePicture(int width, int height, Bytes bytes) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                // Channel c of pixel x is written at byte 4x + c of the row, so the bytes are laid
                // down directly, not through a colour value.
                row[4 * x + c] = static_cast<uchar>(bytes(x, y, c));
            }
        }
    }
    return image;
}

QImage Solid(int width, int height, int blue, int green, int red, int fourth = 0xFF) {
    const int values[4] = {blue, green, red, fourth};
    return MakePicture(width, height, [&](int, int, int c) { return values[c]; });
}

TEST(AlphaBlend, FactorsOfTheTenths) {
    // Against alpha × 255 the table takes 25.5 to 26, 76.5 to 76, 127.5 to 128, 178.5 to 178 and
    // 229.5 to 230. Each half lands on its even neighbour.
    const int expected[11] = {0, 26, 51, 76, 102, 128, 153, 178, 204, 230, 255};
    for (int position = 0; position <= 10; ++position) {
        EXPECT_EQ(BlendFactor(position / 10.0), expected[position]) << "alpha " << position / 10.0;
    }
}

// Full opacity does not copy the foreground. For g 200, b 100 at factor 255, 100 +
// floor(100·255/256) = 100 + 99 = 199, and 255 over 0 gives 254.
TEST(AlphaBlend, ByteTable) {
    struct Case {
        int g, b;
        double alpha;
        int expected;
    } cases[] = {
        {200, 100, 0.5, 150}, {100, 200, 0.5, 150}, {101, 100, 0.5, 100},
        {100, 101, 0.5, 100}, {200, 100, 1.0, 199}, {100, 200, 1.0, 100},
        {255, 0, 1.0, 254},   {0, 255, 1.0, 0},     {77, 140, 0.0, 140},
    };
    for (const Case& c : cases) {
        // The same byte in all three colour bytes, a fourth byte that must survive.
        const QImage fore = Solid(1, 1, c.g, c.g, c.g, 0x11);
        QImage back = Solid(1, 1, c.b, c.b, c.b, 0x37);
        ASSERT_EQ(BlendOnto(0, 0, &fore, &back, c.alpha), BlendStatus::Done);
        const uchar* pixel = back.constScanLine(0);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(pixel[channel], c.expected)
                << "g " << c.g << " b " << c.b << " alpha " << c.alpha << " byte " << channel;
        }
        EXPECT_EQ(pixel[3], 0x37) << "fourth byte, g " << c.g << " b " << c.b;
    }
}

// Every pair of bytes at every factor of the opacity controls: the fast rows against the rule.
TEST(AlphaBlend, EveryBytePairAtEveryTenth) {
    // Column x carries g = x, row y carries b = y; the three colour bytes are shifted so that
    // each sees other pairs, and the fourth byte is the row number.
    const QImage fore =
        MakePicture(256, 256, [](int x, int, int c) { return (x + 85 * c) & 0xFF; });
    const QImage original =
        MakePicture(256, 256, [](int, int y, int c) { return c == 3 ? y : (y + 51 * c) & 0xFF; });
    for (int position = 0; position <= 10; ++position) {
        // Each opacity starts again from the untouched original, so one blend's result does not
        // feed the next.
        QImage back = original;
        ASSERT_EQ(BlendOnto(0, 0, &fore, &back, position / 10.0), BlendStatus::Done);
        const int f = BlendFactor(position / 10.0);
        int wrong = 0;
        for (int y = 0; y < 256; ++y) {
            const uchar* g = fore.constScanLine(y);
            const uchar* b = original.constScanLine(y);
            const uchar* r = back.constScanLine(y);
            for (int i = 0; i < 256 * 4; ++i) {
                const int expected = i % 4 == 3 ? b[i] : ExpectedByte(g[i], b[i], f);
                wrong += r[i] != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << "alpha " << position / 10.0;
    }
}

// Widths and offsets that leave a few pixels after the last full vector, on noise.
TEST(AlphaBlend, RowEndsAndOffsetsMatchTheRule) {
    // A fixed seed makes a failing width and offset repeat on the next run.
    std::mt19937 random(17);
    for (int width = 1; width <= 13; ++width) {
        // Offsets down to −2 push the foreground past the left edge. Widths up to 13 against an
        // 11-pixel background run past the right. Height 3 at y 1 ends on the background's last
        // row.
        for (int x = -2; x <= 3; ++x) {
            const QImage fore =
                MakePicture(width, 3, [&](int, int, int) { return random() & 0xFF; });
            const QImage original =
                MakePicture(11, 4, [&](int, int, int) { return random() & 0xFF; });
            QImage back = original;
            ASSERT_EQ(BlendOnto(x, 1, &fore, &back, 0.3), BlendStatus::Done);
            const int f = BlendFactor(0.3);
            for (int by = 0; by < 4; ++by) {
                for (int bx = 0; bx < 11; ++bx) {
                    // A background pixel is covered when its position minus the offset falls
                    // inside the foreground. Uncovered pixels and every fourth byte must keep
                    // their original value.
                    const int fx = bx - x;
                    const int fy = by - 1;
                    const bool covered = fx >= 0 && fx < width && fy >= 0 && fy < 3;
                    for (int c = 0; c < 4; ++c) {
                        const int b = original.constScanLine(by)[4 * bx + c];
                        const int expected =
                            covered && c < 3
                                ? ExpectedByte(fore.constScanLine(fy)[4 * fx + c], b, f)
                                : b;
                        ASSERT_EQ(back.constScanLine(by)[4 * bx + c], expected)
                            << "width " << width << " x " << x << " at " << bx << "," << by;
                    }
                }
            }
        }
    }
}

TEST(AlphaBlend, LargerForegroundIsCutAtTheBackgroundsEdges) {
    const QImage fore = Solid(40, 30, 0, 0, 0);
    QImage back = Solid(16, 12, 200, 200, 200);
    // Black at factor 128 over 200 gives 200 + floor(−200·128/256) = 100, which is 0x64 in each
    // colour byte, at all four corners of the cut area.
    ASSERT_EQ(BlendOnto(0, 0, &fore, &back, 0.5), BlendStatus::Done);
    EXPECT_EQ(back.size(), QSize(16, 12));
    for (QPoint p : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 11), QPoint(15, 11)}) {
        EXPECT_EQ(back.pixel(p) & 0xFFFFFF, 0x646464u) << p.x() << "," << p.y();
    }
}

TEST(AlphaBlend, OtherPixelFormatsAreMade32Bit) {
    // At alpha 1, black over any background byte b from 1 to 255 gives b − ceil(b·255/256) = 0.
    // The rounding RGB16 applies to the background colours therefore cannot change the expected
    // black.
    QImage fore = Solid(2, 2, 0, 0, 0).convertToFormat(QImage::Format_RGB888);
    QImage back = Solid(2, 2, 200, 100, 50).convertToFormat(QImage::Format_RGB16);
    ASSERT_EQ(BlendOnto(0, 0, &fore, &back, 1.0), BlendStatus::Done);
    EXPECT_EQ(back.depth(), 32);
    EXPECT_EQ(back.pixel(1, 1) & 0xFFFFFF, 0u);
}

TEST(AlphaBlend, RefusalsShowTheirMessageAndChangeNothing) {
    const QImage fore = Solid(4, 4, 0, 0, 0);
    const QImage original = Solid(4, 4, 90, 90, 90);
    const QString range =
        "The image blend value must be between 0.0 (fully transparent foreground) to 1.0 (fully "
        "opaque foreground)";
    const QString missing =
        "The foreground or background bitmaps do not have any actual images in them!";
    // AlphaBlendBitmaps takes the opacity as a long double, so the cases hold theirs the same way.
    struct Case {
        const char* name;
        bool withFore;
        bool withBack;
        long double alpha;
        QString message;
    } cases[] = {
        {"alpha above 1", true, true, 1.01L, range},
        {"alpha below 0", true, true, -0.01L, range},
        {"alpha not a number", true, true, std::numeric_limits<long double>::quiet_NaN(), range},
        {"no foreground", false, true, 0.5L, missing},
        {"no background", true, false, 0.5L, missing},
    };
    for (const Case& c : cases) {
        // A fresh scripted-dialog scope for each case means the message list holds only that
        // case's messages.
        platform::ScopedScriptedDialogs dialogs;
        QImage back = original;
        AlphaBlendBitmaps(0, 0, c.withFore ? &fore : nullptr, c.withBack ? &back : nullptr,
                          c.alpha);
        EXPECT_EQ(dialogs.messages, std::vector<QString>{c.message}) << c.name;
        EXPECT_EQ(back, original) << c.name;
    }
}

// An empty image, unlike a null pointer, is not refused. It draws nothing and shows no message.
TEST(AlphaBlend, EmptyForegroundDrawsNothingAndSaysNothing) {
    platform::ScopedScriptedDialogs dialogs;
    const QImage empty;
    const QImage original = Solid(3, 3, 10, 20, 30);
    QImage back = original;
    AlphaBlendBitmaps(0, 0, &empty, &back, 1.0L);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(back, original);
}

}  // namespace
