/*
 * Keeps the two memory pictures as working files, blends them, and blends kept working pictures
 * again for the opacity controls. StoreMemory1 writes memory 1; BlendMemoryScreens reads it back,
 * writes memory 2 and blends; ReblendForOpacity reads the files again later. The files on disk are
 * the only state shared between these calls, so memory 1 is meant to be stored before the blend.
 */
#include "viewer/remote/memory_screens.h"

#include "viewer/remote/alpha_blend.h"

namespace remote {

namespace {

QImage MemoryPicture(QSize size, const ShownView& view) {
    return PictureOfSize(size, view.picture, view.placement);
}

// A failed write is not fatal: its message is added to the list and the caller goes on.
void Save(const QImage& picture, const char* name, QStringList& messages) {
    const QString path = WorkingFile(name);
    const platform::SaveResult saved = SavePictureFile(picture, path);
    if (!saved) {
        messages << SaveFailureMessage(path, saved.reason);
    }
}

}  // namespace

QStringList StoreMemory1(QSize size, const ShownView& view) {
    QStringList messages;
    Save(MemoryPicture(size, view), kMemory1File, messages);
    return messages;
}

MemoryBlend BlendMemoryScreens(QSize size, const ShownView& view) {
    MemoryBlend blend;
    QImage memory1 = LoadPictureFile(WorkingFile(kMemory1File));
    if (memory1.isNull()) {
        // Without a readable memory 1 the blend still runs, over a picture of the box's size built
        // from an empty image.
        memory1 = PictureOfSize(size, QImage(), Placement::AtOrigin);
    }
    blend.picture = MemoryPicture(size, view);
    // Memory 2 is saved before BlendOnto changes the picture, so the file keeps the unblended view
    // that a later opacity re-blend needs.
    Save(blend.picture, kMemory2File, blend.messages);
    const BlendStatus status = BlendOnto(0, 0, &memory1, &blend.picture, 0.5L);
    if (status != BlendStatus::Done) {
        blend.messages << BlendMessage(status);
    }
    return blend;
}

OpacityPictures OpacityPicturesFor(bool memoryBlendMode, bool remotePictureShown) {
    if (memoryBlendMode) {
        return OpacityPictures::Memory;
    }
    return remotePictureShown ? OpacityPictures::Remote : OpacityPictures::None;
}

// Example: position 3 gives 3 / 10.0 = 0.3, computed as a double first and only then widened.
long double OpacityAlpha(int position) {
    // The control's tenths are double values, as the factor table has them.
    return static_cast<long double>(position / 10.0);
}

QImage ReblendForOpacity(OpacityPictures pictures, int position) {
    if (pictures == OpacityPictures::None) {
        return {};
    }
    const bool memory = pictures == OpacityPictures::Memory;
    QImage background = LoadPictureFile(WorkingFile(memory ? kMemory1File : kRemotePictureFile));
    const QImage foreground = LoadPictureFile(WorkingFile(memory ? kMemory2File : kMapPictureFile));
    if (background.isNull()) {
        return {};
    }
    // The blend's status is not checked here; the background is returned whether or not the blend
    // was done.
    BlendOnto(0, 0, &foreground, &background, OpacityAlpha(position));
    return background;
}

}  // namespace remote
