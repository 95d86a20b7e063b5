/*
 * Turns resource paths into small integer ids and plays the clips behind them through the mixer.
 * LoadClip reads and decodes a file once and remembers the outcome in ids_; an id is an index into
 * both clips_ and names_, which grow together. PlayEffect and PlayMusic look the id up again
 * through Clip, so an unknown one becomes a null pointer instead of a bad access.
 */
#include "engine/audio/AudioEngine.h"

#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/resource/ResourcePath.h"
#include "engine/resource/Resources.h"

namespace hex {
namespace {

// Sounds of ours are far smaller; a larger file is not one.
constexpr std::uintmax_t kMaxClipBytes = 16u << 20;

// Asks for the size first, so a missing or oversized file is turned down before any of it is
// loaded.
bool ReadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxClipBytes) return false;
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

}  // namespace

AudioEngine::AudioEngine(int blockFrames, int blocks) : device_(blockFrames, blocks) {}

bool AudioEngine::Open() {
    std::string error;
    if (device_.Open(error)) {
        // The zero point for the times PlayEffect logs, taken just after the device began playing.
        opened_ = std::chrono::steady_clock::now();
        Log::Info("audio: OpenAL output, {} Hz", AudioDevice::kSampleRate);
        return true;
    }
    Log::Warning("audio: {}; the game plays silent", error);
    return false;
}

int AudioEngine::LoadClip(std::string_view resourcePath) {
    const std::string key(resourcePath);
    if (const auto found = ids_.find(key); found != ids_.end()) return found->second;
    const auto file = ResourcePath::ToFile(Resources::ContentRoot(), resourcePath, "");
    std::vector<std::uint8_t> bytes;
    auto clip = std::make_unique<AudioClip>();
    // Stands when the path does not resolve or the read fails, since the chain below then stops
    // before Decode.
    std::string error = "cannot be read";
    if (!file || !ReadFile(*file, bytes) || !WavFile::Decode(bytes, *clip, error)) {
        Log::Error("audio: the sound {} {}", resourcePath, error);
        // The failure is remembered too, so asking again neither touches the disk nor repeats the
        // error line.
        ids_.emplace(key, kNoClip);
        return kNoClip;
    }
    // The mixer keeps raw pointers to clips. Each is its own heap object, so growing the vector
    // moves the owners and not the clips.
    clips_.push_back(std::move(clip));
    names_.emplace_back(ResourcePath::FileName(resourcePath));
    const int id = static_cast<int>(clips_.size()) - 1;
    ids_.emplace(key, id);
    return id;
}

const AudioClip* AudioEngine::Clip(int id) const {
    return id >= 0 && id < static_cast<int>(clips_.size()) ? clips_[static_cast<std::size_t>(id)].get() : nullptr;
}

void AudioEngine::PlayEffect(int clip, float gain, float pitch) {
    const AudioClip* found = Clip(clip);
    // With no open device Pump renders nothing, so a started voice would never advance or free its
    // slot.
    if (found == nullptr || !isOpen()) return;
    mixer_.Play(*found, gain, pitch);
    // When, on the output's own clock: what a capture of the output is checked against.
    if (Log::IsOn(LogLevel::Info)) {
        const std::chrono::duration<double> since = std::chrono::steady_clock::now() - opened_;
        Log::Info("audio: {} at {:.4f} s of output", names_[static_cast<std::size_t>(clip)], since.count());
    }
}

void AudioEngine::PlayMusic(int clip, float pitch, float fadeSeconds) {
    // kNoClip, like any id out of range, arrives as null, which the mixer takes as a request to
    // fade out.
    mixer_.PlayMusic(Clip(clip), pitch, fadeSeconds);
}

}  // namespace hex
