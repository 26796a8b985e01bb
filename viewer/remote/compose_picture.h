#pragma once

// The composition of a remote picture with the live map: the steps every remote source runs
// after its download, and what differs between the callers.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace remote {

// What differs between the callers of the composition.
struct ComposeVariant {
    // The remote half: the reply in "temp.jpg", or a picture the caller composed itself.
    bool remoteFromReplyFile = true;
    // The imagery source decodes the reply at once and reports a bad one but goes on.
    bool decodeCheck = false;
    // The picture then counts as a remote picture shown (PictureMode := 1).
    bool setsPictureMode = true;
    // After a failure the source choice is cleared before the switch back to the map (so pan
    // comes back), not after it.
    bool clearsChoiceFirst = false;
};

inline constexpr ComposeVariant kBuiltInWmsSource{true, false, true, false};
inline constexpr ComposeVariant kImagerySource{true, true, true, false};
inline constexpr ComposeVariant kMapGroupPicture{true, false, false, true};
inline constexpr ComposeVariant kWmsPicture{false, false, true, false};
inline constexpr ComposeVariant kIndexMap{true, false, false, true};

struct ComposeInputs {
    QSize size;        // the picture box's
    QImage mapExport;  // the map control's rendering of its current view, any size
    int themeCount = 0;
    bool decodeCheck = false;
    // The caller's own remote picture; without it the reply file is read.
    std::optional<QImage> composedRemote;
    // The host the reply file came from, named in the message of a refusal.
    QString replyHost;
};

struct ComposeOutcome {
    // The reply was not a picture: nothing was written and the connection counts as failed.
    bool refused = false;
    // "Cancelar" stopped the decoding: counts as refused, without a message.
    bool cancelled = false;
    // Shown in this order: the decoder's reports, a working file that could not be written, a
    // blend that failed; for a refusal, "host: " and why the reply is no picture.
    QStringList messages;
    // The blend for the picture box (null after a refusal).
    QImage picture;
    // The two halves before the blend (also in "temp.bmp" and "temp1.bmp").
    QImage remote;
    QImage map;
};

// The steps between the download and the picture box: the map export stretched to `size` (or,
// without themes, the previous remote picture from "temp.bmp"), the remote picture drawn
// unscaled on white, both halves saved, and the remote half blended over the map half at 0.5
// with themes and 1.0 without.
ComposeOutcome ComposeWorkingPictures(const ComposeInputs& inputs);

// The opacity of the remote picture over the map: half with themes, whole without.
long double ComposeAlpha(int themeCount);

}  // namespace remote
