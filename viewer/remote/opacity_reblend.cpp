/*
 * Blends the kept pictures again for one opacity step and draws the result over the picture box,
 * doing nothing when there is nothing to blend.
 */
#include "viewer/remote/opacity_reblend.h"

#include "viewer/remote/compose_remote_picture.h"

namespace remote {

void ReblendOnPictureBox(CompositionHost& host, OpacityPictures pictures, int positionBefore) {
    if (pictures == OpacityPictures::None) {
        return;
    }
    const QImage blend = ReblendForOpacity(pictures, positionBefore);
    if (!blend.isNull()) {
        host.DrawOnPictureBox(blend);
    }
}

}  // namespace remote
