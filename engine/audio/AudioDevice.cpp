/*
 * Keeps a fixed ring of sound buffers circulating between OpenAL and the mixer. Open queues them
 * all filled with silence and starts playback; from then on each Pump takes back the played ones,
 * has Fill render new sound into them and queues them again. A nonzero source_ marks the stream as
 * open, and Close tolerates a half-finished Open, so the failure paths there share it with the
 * destructor.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace hex {

// The floors keep a block at 64 frames or more and the queue at two, so one can play while another
// is refilled. mix_ and pcm_ take their size from blockFrames_, which must therefore stay declared
// before them.
AudioDevice::AudioDevice(int blockFrames, int blocks)
    : blockFrames_(std::max(blockFrames, 64)),
      blocks_(std::max(blocks, 2)),
      mix_(static_cast<std::size_t>(blockFrames_)),
      pcm_(static_cast<std::size_t>(blockFrames_)) {}

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(std::string& error) {
    device_ = alcOpenDevice(nullptr);
    if (device_ == nullptr) {
        error = "no audio output device";
        return false;
    }
    const ALCint attributes[] = {ALC_FREQUENCY, kSampleRate, 0};
    context_ = alcCreateContext(device_, attributes);
    if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
        error = "the audio device gives no context";
        Close();
        return false;
    }
    // Clears any older error, so the check below reports only on the two generate calls.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    buffers_.assign(static_cast<std::size_t>(blocks_), 0);
    alGenBuffers(blocks_, buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        error = "the audio device gives no streaming source";
        if (source != 0) alDeleteSources(1, &source);
        Close();
        return false;
    }
    // Set only once everything exists: until then isOpen() stays false and Close leaves the source
    // alone.
    source_ = source;
    std::fill(pcm_.begin(), pcm_.end(), std::int16_t{0});
    for (const unsigned buffer : buffers_) {
        alBufferData(buffer, AL_FORMAT_MONO16, pcm_.data(), blockFrames_ * 2, kSampleRate);
    }
    alSourceQueueBuffers(source_, blocks_, buffers_.data());
    alSourcePlay(source_);
    return true;
}

void AudioDevice::Fill(unsigned buffer, Mixer& mixer) {
    mixer.Render(mix_);
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        // Summed voices can pass full scale, so the clamp comes before the conversion: 1.5 becomes
        // 32767 instead of overflowing 16 bits.
        pcm_[i] = static_cast<std::int16_t>(std::lrint(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    }
    alBufferData(buffer, AL_FORMAT_MONO16, pcm_.data(), blockFrames_ * 2, kSampleRate);
}

void AudioDevice::Pump(Mixer& mixer) {
    if (!isOpen()) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // At 48 kHz a 60 Hz frame plays 800 samples, so with blocks of 256 about three come back each
    // time.
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        Fill(buffer, mixer);
        alSourceQueueBuffers(source_, 1, &buffer);
    }
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A source that played its whole queue stops by itself. The check follows the refill, so the
    // restart has fresh blocks to play.
    if (state != AL_PLAYING) {
        ++underruns_;
        alSourcePlay(source_);
    }
}

void AudioDevice::Close() {
    if (source_ != 0) {
        alSourceStop(source_);
        // Detaches the queue; OpenAL refuses to delete buffers still attached to a source.
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        source_ = 0;
    }
    if (!buffers_.empty() && context_ != nullptr) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    buffers_.clear();
    if (context_ != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_ != nullptr) {
        alcCloseDevice(device_);
        device_ = nullptr;
    }
}

}  // namespace hex
