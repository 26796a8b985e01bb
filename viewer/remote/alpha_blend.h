#pragma once

// Draws one picture over another with an opacity: the blend of every remote picture with the
// live map, of the opacity controls and of the memory screens.
//
// Pixels are 32 bits, bytes blue, green, red and a fourth byte that the blend never changes.
// With f the opacity factor, each colour byte b of the background becomes
// b + floor((g - b) * f / 256) for the foreground byte g, rounded towards minus infinity.

#include <QImage>
#include <QString>

#include <cstdint>

namespace remote {

// The integer factor of an opacity between 0.0 and 1.0: alpha * 255 rounded to the nearest
// integer, halves to the even neighbour (0.5 gives 128, 1.0 gives 255).
int BlendFactor(long double alpha);

// Blends `count` pixels of `fore` into `back` with factor f (0..255).
void BlendRow(const std::uint32_t* fore, std::uint32_t* back, int count, int f);

enum class BlendStatus { Done, MissingBitmap, AlphaOutOfRange, DrawError };

// Blends `fore` over `back` with its top-left pixel at (x, y) of `back`; pixels that fall
// outside `back` are cut. A null pointer is a missing bitmap; an empty picture is not, it just
// draws nothing. Either picture is made 32 bits per pixel first (`back` in place). On an
// out-of-range alpha `back` is unchanged; on a drawing error the rows already done stay done.
BlendStatus BlendOnto(int x, int y, const QImage* fore, QImage* back, long double alpha);

// The message a failed blend shows; empty for BlendStatus::Done.
QString BlendMessage(BlendStatus status);

// BlendOnto, then the message of a failure in a message box.
void AlphaBlendBitmaps(int X, int Y, const QImage* Fore, QImage* Back, long double Alpha);

}  // namespace remote
