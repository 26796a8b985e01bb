#pragma once

// The composition's steps on the real windows: the main map and picture box of the remote
// sources' context, the main window's operations, and the connection window's animation,
// picture/map switch and source choice through the remote sources.

#include "viewer/remote/compose_remote_picture.h"
#include "viewer/remote/remote_sources.h"

namespace remote {

class WindowCompositionHost final : public CompositionHost {
  public:
    WindowCompositionHost(const RemoteSourceContext& context, RemoteSources& sources);

    QImage MapPicture() override;
    QSize PictureBoxSize() const override;
    int ThemeCount() const override;
    void DrawOnPictureBox(const QImage& picture) override;
    void PaintOnPictureBox(const std::function<void(QImage&)>& paint) override;
    void ShowPictureBox() override;
    void SetPictureMode() override;
    void StopConnectionAnimation() override;
    void FixWindowSize() override;
    void SwitchBackToMap() override;
    void DisableMemory2() override;
    void ClearSourceChoice() override;

  private:
    RemoteSourceContext context_;
    RemoteSources& sources_;
};

}  // namespace remote
