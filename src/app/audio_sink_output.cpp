/*
 * Plays a StereoSound on the system's default output device. Each Play first stops the previous
 * sound, then copies the samples into bytes_, wraps them in buffer_, and starts a new QAudioSink
 * that reads from that buffer. Stop ends and frees the sink before closing the buffer, and the
 * destructor calls Stop. Any failure writes a reason and returns false.
 */
#include "app/audio_sink_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace qv {

AudioSinkOutput::AudioSinkOutput(QObject* parent) : QObject(parent) {}

AudioSinkOutput::~AudioSinkOutput() { Stop(); }

bool AudioSinkOutput::DeviceAvailable() { return !QMediaDevices::defaultAudioOutput().isNull(); }

bool AudioSinkOutput::Play(const StereoSound& sound, std::string* reason) {
    // Stopping first keeps the old sink from reading buffer_ while bytes_ is replaced.
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        *reason = kNoAudioDevice;
        return false;
    }
    QAudioFormat format;
    // The format always has two channels of signed 16-bit samples, at the sound's own rate.
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        *reason = "The audio output device cannot play 16-bit stereo sound";
        return false;
    }
    // The device reads samples in the machine's byte order, as they are held.
    bytes_ = QByteArray(reinterpret_cast<const char*>(sound.samples.data()),
                        static_cast<qsizetype>(sound.samples.size() * sizeof(sound.samples[0])));
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->start(&buffer_);
    // A sink that failed at once is torn down, so no half-open sink remains.
    if (sink_->error() != QAudio::NoError) {
        Stop();
        *reason = "The audio output device could not be opened";
        return false;
    }
    return true;
}

void AudioSinkOutput::Stop() {
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
    buffer_.close();
}

}  // namespace qv
