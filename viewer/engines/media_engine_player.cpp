/*
 * Builds the module's film and sound player: a video widget that is itself the picture and owns a
 * Qt Multimedia player and a sound output as its children. Each MediaPlayer call passes straight
 * to the player, and the player's errors reach the caller's errorOccurred callback. The parent the
 * widget is made with owns it, so deleting that parent also ends the player and its sound.
 */
#include "viewer/engines/media_engine_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoWidget>

namespace engines {
namespace {

// The player's picture is the widget itself; the player and its sound output start with it.
class MultimediaPlayer final : public QVideoWidget, public viewer::MediaPlayer {
  public:
    // Both children are made with this widget as their parent, so they go with it. The callback is
    // moved into the connection and runs without arguments on each error the player reports.
    MultimediaPlayer(QWidget& parent, std::function<void()> errorOccurred)
        : QVideoWidget(&parent), player_(new QMediaPlayer(this)), audio_(new QAudioOutput(this)) {
        player_->setObjectName("MediaPlayer1");
        audio_->setObjectName("AudioOutput1");
        player_->setAudioOutput(audio_);
        player_->setVideoOutput(this);
        connect(player_, &QMediaPlayer::errorOccurred, this,
                [errorOccurred = std::move(errorOccurred)] { errorOccurred(); });
    }
    ~MultimediaPlayer() override {
        // The player lets go of the picture before the picture goes.
        player_->stop();
        player_->setVideoOutput(nullptr);
    }

    QWidget* VideoOutput() override { return this; }
    void SetSource(const QUrl& url) override { player_->setSource(url); }
    QUrl Source() const override { return player_->source(); }
    void Play() override { player_->play(); }
    void Pause() override { player_->pause(); }
    void Stop() override { player_->stop(); }
    QString ErrorString() const override { return player_->errorString(); }
    QMediaPlayer* Engine() override { return player_; }

  private:
    // Set in the constructor and never changed afterwards, so no call finds it null.
    QMediaPlayer* player_;
    QAudioOutput* audio_;
};

}  // namespace

viewer::MediaPlayer* MakeMultimediaPlayer(QWidget& parent, std::function<void()> errorOccurred) {
    return new MultimediaPlayer(parent, std::move(errorOccurred));
}

}  // namespace engines
