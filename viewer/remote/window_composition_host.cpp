/*
 * Carries out the composition's steps on the real windows. Map rendering, picture drawing and the
 * picture box size come from the map control and picture box in the held context. The connection
 * window's animation, its picture/map switch and its source choice are passed on to the remote
 * sources.
 */
#include "viewer/remote/window_composition_host.h"

#include "mapcontrol/map.h"
#include "viewer/main_window_roles.h"
#include "viewer/picture_box.h"
#include "viewer/remote/working_pictures.h"
#include "viewer/state/remote_source.h"

namespace remote {

WindowCompositionHost::WindowCompositionHost(const RemoteSourceContext& context,
                                             RemoteSources& sources)
    : context_(context), sources_(sources) {}

QImage WindowCompositionHost::MapPicture() {
    // The map control's own rendering of its current view; the user's clipboard is left alone.
    return context_.Map1.RenderToImage(context_.Map1.size());
}

QSize WindowCompositionHost::PictureBoxSize() const {
    return context_.Image1.size();
}

int WindowCompositionHost::ThemeCount() const {
    return context_.Themes.ThemeCount();
}

// DrawnOver gets the box's current picture, the box's size and the new picture, and its result
// becomes the box's picture.
void WindowCompositionHost::DrawOnPictureBox(const QImage& picture) {
    PictureBox& box = context_.Image1;
    box.SetPicture(DrawnOver(box.Picture(), box.size(), picture));
}

void WindowCompositionHost::PaintOnPictureBox(const std::function<void(QImage&)>& paint) {
    PictureBox& box = context_.Image1;
    // Without a picture there is no canvas, so the paint function is not called.
    if (box.Picture().isNull()) {
        return;
    }
    paint(box.Canvas());
    // The canvas was changed in place, so the box is asked to repaint.
    box.update();
}

void WindowCompositionHost::ShowPictureBox() {
    context_.Image1.show();
    context_.Image1.raise();
    // The map is hidden so that only the raised picture box shows.
    context_.Map1.hide();
}

void WindowCompositionHost::SetPictureMode() {
    context_.RemoteSource.PictureMode = 1;
}

void WindowCompositionHost::StopConnectionAnimation() {
    sources_.StopConnectionAnimation(false);
}

void WindowCompositionHost::FixWindowSize() {
    context_.PictureView.SetWindowResizable(false);
}

void WindowCompositionHost::SwitchBackToMap() {
    sources_.SwitchPictureAndMap();
}

void WindowCompositionHost::DisableMemory2() {
    context_.PictureView.DisableMemory2();
}

void WindowCompositionHost::ClearSourceChoice() {
    sources_.ClearSourceChoice();
}

}  // namespace remote
