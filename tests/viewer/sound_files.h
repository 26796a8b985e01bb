#pragma once

// Small sound files for the media player's tests.

#include <QByteArray>

namespace viewer_tests {

// Half a second of a 440 Hz tone, 8 kHz mono 16-bit PCM.
inline QByteArray WaveFile() {
    constexpr int kRate = 8000;
    constexpr int kSamples = kRate / 2;
    QByteArray data;
    for (int i = 0; i < kSamples; ++i) {
        const auto v = static_cast<qint16>(8000 * ((i / 9) % 2 == 0 ? 1 : -1));
        data.append(static_cast<char>(v & 0xff));
        data.append(static_cast<char>((v >> 8) & 0xff));
    }
    auto le32 = [](quint32 v) {
        QByteArray b;
        for (int i = 0; i < 4; ++i) {
            b.append(static_cast<char>((v >> (8 * i)) & 0xff));
        }
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b;
        b.append(static_cast<char>(v & 0xff));
        b.append(static_cast<char>(v >> 8));
        return b;
    };
    QByteArray wav = "RIFF" + le32(36 + data.size()) + "WAVE";
    wav +=
        "fmt " + le32(16) + le16(1) + le16(1) + le32(kRate) + le32(kRate * 2) + le16(2) + le16(16);
    wav += "data" + le32(data.size()) + data;
    return wav;
}

// One note, a quarter of a second.
inline QByteArray MidiFile() {
    const QByteArray track = QByteArray::fromHex(
        "00903c40"
        "6080"
        "3c40"
        "00ff2f00");
    QByteArray midi = QByteArray::fromHex("4d546864000000060000000100c0");
    midi += "MTrk";
    midi += QByteArray::fromHex("000000") + static_cast<char>(track.size());
    return midi + track;
}

}  // namespace viewer_tests
