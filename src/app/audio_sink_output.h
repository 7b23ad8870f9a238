#pragma once

// The program's sound output: the system's default audio device through Qt Multimedia. A sound
// is copied and played on; the next one replaces it.

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <memory>

#include "sound/sound_output.h"

class QAudioSink;

namespace qv {

// The reason given when there is no device to play on.
inline constexpr const char* kNoAudioDevice = "No audio output device: the sound cannot be played";

class AudioSinkOutput : public QObject, public SoundOutput {
    Q_OBJECT
public:
    explicit AudioSinkOutput(QObject* parent = nullptr);
    ~AudioSinkOutput() override;

    // Whether the system has an audio output device now.
    static bool DeviceAvailable();

    bool Play(const StereoSound& sound, std::string* reason) override;
    void Stop() override;

private:
    std::unique_ptr<QAudioSink> sink_;
    QByteArray bytes_;
    QBuffer buffer_;
};

}  // namespace qv
