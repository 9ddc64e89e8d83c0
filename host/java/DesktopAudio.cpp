/*
 * Keeps the sound state in one Impl and reaches the audio hardware in two stages: openSdlAudio
 * starts SDL's audio subsystem, which is enough for recording, and openPlayer adds the mixer for
 * playback. Paths given to the play, load and duration calls go through resolve first, and loaded
 * sounds stay in Impl until they are replaced or the destructor frees them. While recording, SDL's
 * audio thread fills a buffer under a mutex; stopRecord turns it into a WAV file and posts the
 * stop callback to the engine queue. registerInto wraps the public calls as handlers, which
 * registerDesktopAudio hooks up to the Java side.
 */
#include "host/java/DesktopAudio.h"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/base/EngineQueue.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/java/DesktopJavaSide.h"
#include "platform/CVJavaNames.h"

namespace fs = std::filesystem;
using engine::JavaValue;

namespace {

// The long-sound player has a channel of its own; pool effects use the others.
constexpr int kLongChannel = 0;
constexpr int kChannels = 16;
constexpr int kMixRate = 44100;
// playPool rounds rates to multiples of this, which bounds the variants kept for a sound: 0.5 to 2
// is steps 10 to 40, and step 20 is the unchanged sound.
constexpr float kRateStep = 0.05f;

// Maps 0..1 to the mixer's 0..MIX_MAX_VOLUME (128), so 0.5 gives 64. The negated test also sends
// NaN to 0, which a plain "volume <= 0" would let through to lround.
int mixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Goes from the last byte down, so the first byte ends up lowest whatever the machine's byte
// order: 44 AC 00 00 (hex) gives 0xAC44, 44100. The result holds at most four bytes.
uint32_t readLE(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

void writeLE(std::vector<unsigned char>& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

// A rate-changed copy of a 16-bit chunk by linear interpolation; the samples
// belong to the variant, the chunk only points at them.
struct Variant {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
};

// Walks the source at the given rate and blends the two frames around each position. Rate 2 turns
// 1000 frames into 500, rate 0.5 into 2000; at 0.5, output frame 3 sits at 1.5 and is half of
// frame 1 and half of frame 2. Returns false for fewer than two frames or a rate that is not
// positive.
bool resample(const Mix_Chunk& source, float rate, int channels, Variant& out) {
    const size_t frames = source.alen / (sizeof(int16_t) * channels);
    if (frames < 2 || !(rate > 0.0f)) return false;
    const size_t outFrames = static_cast<size_t>(static_cast<double>(frames) / rate);
    const auto* in = reinterpret_cast<const int16_t*>(source.abuf);
    out.samples.resize(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * rate;
        const size_t first = std::min(static_cast<size_t>(position), frames - 1);
        // The last source frame has no successor, so it is blended with itself instead of reading
        // past the buffer.
        const size_t second = std::min(first + 1, frames - 1);
        const double weight = position - static_cast<double>(first);
        for (int c = 0; c < channels; ++c) {
            const double value = in[first * channels + c] * (1.0 - weight) + in[second * channels + c] * weight;
            out.samples[i * channels + c] = static_cast<int16_t>(std::lround(value));
        }
    }
    // Mix_QuickLoad_RAW does not copy the samples, so the vector must not be resized from here on.
    // Moving the Variant into the map is fine, since a moved vector keeps its buffer.
    out.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out.samples.data()),
                                  static_cast<Uint32>(out.samples.size() * sizeof(int16_t)));
    return out.chunk != nullptr;
}

// An index past the end gives a shared empty value; it is static because the function returns a
// reference.
const JavaValue& argAt(const std::vector<JavaValue>& args, size_t index) {
    static const JavaValue none;
    return index < args.size() ? args[index] : none;
}

}  // namespace

struct DesktopAudio::Impl {
    // Leaves UNTRIED once, at the first openPlayer, and then stays as it is: a device plugged in
    // later is not picked up.
    enum class State { UNTRIED, OPEN, UNAVAILABLE };

    State player = State::UNTRIED;
    // Apart from the player's state, because recording needs SDL's audio subsystem but not the
    // mixer.
    bool sdlAudio = false;
    bool sdlAudioTried = false;
    bool noDeviceSaid = false;

    std::string resourceRoot;
    std::string userFolder;
    std::string tmpFolder;
    std::function<void()> didStopRecord;
    CaptureSource captureSource;

    Mix_Music* music = nullptr;
    std::string musicFile;
    float musicVolume = 1.0f;
    Mix_Chunk* longSound = nullptr;
    std::map<std::string, Mix_Chunk*> pool;  // by pool name
    std::map<std::string, Variant> variants;  // by pool name and rate step

    // 0 means no device is open; it also stays 0 while a capture source does the recording.
    SDL_AudioDeviceID captureDevice = 0;
    bool recording = false;
    // Guards captured, which SDL's audio thread appends to while the engine thread clears or takes
    // it.
    std::mutex captureMutex;
    std::vector<int16_t> captured;

    void freeSounds() {
        // Chunks go before variants.clear() destroys the samples they point at: Mix_FreeChunk
        // halts a channel still playing the chunk, so the mixer does not read freed memory.
        for (auto& [key, variant] : variants) Mix_FreeChunk(variant.chunk);
        variants.clear();
        for (auto& [name, chunk] : pool) Mix_FreeChunk(chunk);
        pool.clear();
        if (longSound) Mix_FreeChunk(longSound);
        longSound = nullptr;
        if (music) Mix_FreeMusic(music);
        music = nullptr;
    }

    void dropVariantsOf(const std::string& name) {
        // The "@" ends the name, so dropping "pop" leaves "pop2@22" alone.
        const std::string prefix = name + "@";
        for (auto it = variants.begin(); it != variants.end();) {
            if (it->first.compare(0, prefix.size(), prefix) == 0) {
                Mix_FreeChunk(it->second.chunk);
                it = variants.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Appends a block until the cap of 16000 * 600 = 9,600,000 samples. With 500 places left, a
    // block of 1024 adds its first 500 and later blocks add nothing, while the device keeps
    // running until stopRecord.
    static void SDLCALL onCapture(void* userData, Uint8* stream, int length) {
        auto* impl = static_cast<Impl*>(userData);
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        const size_t count = static_cast<size_t>(length) / sizeof(int16_t);
        const size_t limit = static_cast<size_t>(kCaptureRate) * kMaxRecordSeconds;
        std::lock_guard lock(impl->captureMutex);
        const size_t room = impl->captured.size() < limit ? limit - impl->captured.size() : 0;
        impl->captured.insert(impl->captured.end(), samples, samples + std::min(count, room));
    }
};

DesktopAudio::DesktopAudio() : _impl(std::make_unique<Impl>()) {}

DesktopAudio::~DesktopAudio() {
    // The capture device goes first, because its callback holds a raw pointer to Impl. The sounds
    // are then freed while the mixer is still open, and SDL's audio subsystem closes last, as the
    // mixer runs on it.
    if (_impl->captureDevice) SDL_CloseAudioDevice(_impl->captureDevice);
    if (_impl->player == Impl::State::OPEN) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        _impl->freeSounds();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (_impl->sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::setResourceRoot(const std::string& folder) { _impl->resourceRoot = folder; }
void DesktopAudio::setUserFolder(const std::string& folder) { _impl->userFolder = folder; }
void DesktopAudio::setTmpFolder(const std::string& folder) { _impl->tmpFolder = folder; }
void DesktopAudio::setDidStopRecord(std::function<void()> callback) { _impl->didStopRecord = std::move(callback); }
void DesktopAudio::setCaptureSource(CaptureSource source) { _impl->captureSource = std::move(source); }

namespace {

// alsa-lib writes its own errors to stderr (a machine without a sound card
// gets a dozen lines per try); the host reports a missing device itself.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void DesktopAudio::reportNoDevice() {
    if (_impl->noDeviceSaid) return;
    _impl->noDeviceSaid = true;
    engine::log("Warning: no audio device: sound is off");
}

bool DesktopAudio::openSdlAudio() {
    if (!_impl->sdlAudioTried) {
        _impl->sdlAudioTried = true;
        // Set before SDL starts its audio, since looking for a device is what makes alsa-lib
        // print.
        snd_lib_error_set_handler(quietAlsa);
        _impl->sdlAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!_impl->sdlAudio) reportNoDevice();
    }
    return _impl->sdlAudio;
}

bool DesktopAudio::openPlayer() {
    if (_impl->player != Impl::State::UNTRIED) return _impl->player == Impl::State::OPEN;
    // Set before the attempt, so that the early returns below leave a settled answer and later
    // calls do not try again.
    _impl->player = Impl::State::UNAVAILABLE;
    if (!openSdlAudio()) return false;
    // The mixer may open with other values than these, so code that depends on the real format
    // asks Mix_QuerySpec.
    if (Mix_OpenAudio(kMixRate, AUDIO_S16SYS, 2, 1024) != 0) {
        reportNoDevice();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; a failure here only loses .ogg
    Mix_AllocateChannels(kChannels);
    // Reserves channel 0, kLongChannel, so that a request for a free channel (-1) picks from 1 to
    // 15. Without it an effect could occupy the long sound's channel and be cut off by it.
    Mix_ReserveChannels(1);
    _impl->player = Impl::State::OPEN;
    return true;
}

bool DesktopAudio::hasPlayer() { return openPlayer(); }

std::string DesktopAudio::resolve(const std::string& path, bool inUserFolder) const {
    if (path.empty()) return "";
    std::string full = path;
    if (!engine::FileUtils::isAbsolutePath(path)) {
        std::string root = inUserFolder ? _impl->userFolder : _impl->resourceRoot;
        if (root.empty() && !inUserFolder) root = engine::FileUtils::getInstance()->getDefaultResourceRootPath();
        full = joinPath(root, path);
    }
    if (isFile(full)) return full;
    if (endsWith(full, ".3gp")) {
        // Cuts the four characters of ".3gp": "base/pool/fail.3gp" is then tried as
        // "base/pool/fail.wav" and "base/pool/fail.ogg".
        const std::string stem = full.substr(0, full.size() - 4);
        for (const char* extension : {".wav", ".ogg"}) {
            if (isFile(stem + extension)) return stem + extension;
        }
    }
    return "";
}

// Music

bool DesktopAudio::playMusic(const std::string& path, float volume) {
    if (!openPlayer()) return false;
    const std::string file = resolve(path);
    // Loaded before the old music is let go, so a missing or unreadable file leaves the current
    // music playing.
    Mix_Music* music = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
    if (!music) {
        engine::log("\n## ERROR::DesktopAudio::playMusic cannot load %s", path.c_str());
        return false;
    }
    if (_impl->music) Mix_FreeMusic(_impl->music);  // halts it first
    _impl->music = music;
    _impl->musicFile = file;
    _impl->musicVolume = volume;
    Mix_VolumeMusic(mixVolume(volume));
    return Mix_PlayMusic(music, -1) == 0;
}

bool DesktopAudio::resumeMusic() {
    if (!openPlayer() || !_impl->music) return false;
    // Asked before Mix_PlayingMusic, which counts paused music as playing too; in the other order
    // the call would answer true and leave the music silent.
    if (Mix_PausedMusic()) {
        Mix_ResumeMusic();
        return true;
    }
    if (Mix_PlayingMusic()) return true;
    Mix_VolumeMusic(mixVolume(_impl->musicVolume));
    return Mix_PlayMusic(_impl->music, -1) == 0;
}

bool DesktopAudio::pauseMusic() {
    if (!openPlayer() || !_impl->music) return false;
    Mix_PauseMusic();
    return true;
}

bool DesktopAudio::stopMusic() {
    if (!openPlayer()) return false;
    Mix_HaltMusic();
    return true;
}

// Long sounds and effects

bool DesktopAudio::playSound(const std::string& path, float volume, bool loop) {
    // A looping sound replaces the current music and is then stopped by stopMusic, not by
    // stopPlayer.
    if (loop) return playMusic(path, volume);
    if (!openPlayer()) return false;
    const std::string file = resolve(path);
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (!chunk) {
        engine::log("\n## ERROR::DesktopAudio::playSound cannot load %s", path.c_str());
        return false;
    }
    if (_impl->longSound) Mix_FreeChunk(_impl->longSound);  // halts its channel first
    _impl->longSound = chunk;
    // The channel is fixed, so its volume can be set before the sound starts; playPool has to do
    // it afterwards.
    Mix_Volume(kLongChannel, mixVolume(volume));
    return Mix_PlayChannel(kLongChannel, chunk, 0) == kLongChannel;
}

bool DesktopAudio::stopPlayer() {
    if (!openPlayer()) return false;
    Mix_HaltChannel(kLongChannel);
    return true;
}

bool DesktopAudio::loadPoolSound(const std::string& path, const std::string& name) {
    if (!openPlayer()) return false;
    const std::string file = resolve(path);
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (!chunk) {
        engine::log("\n## ERROR::DesktopAudio::loadPoolSound cannot load %s", path.c_str());
        return false;
    }
    auto it = _impl->pool.find(name);
    if (it != _impl->pool.end()) {
        // The variants were computed from the old samples and would go on playing the old sound at
        // other rates. The new chunk is already loaded here, so a failed load keeps the old entry.
        _impl->dropVariantsOf(name);
        Mix_FreeChunk(it->second);
        it->second = chunk;
    } else {
        _impl->pool.emplace(name, chunk);
    }
    return true;
}

bool DesktopAudio::playPool(const std::string& path, const std::string& name, float volume, float rate) {
    if (!openPlayer()) return false;
    // The path matters only for a name not yet in the pool; a known name plays its loaded chunk
    // whatever path is given.
    if (!_impl->pool.count(name) && !loadPoolSound(path, name)) return false;
    Mix_Chunk* chunk = _impl->pool.at(name);

    // A rate that is not finite counts as 1, others are clamped to 0.5..2 and rounded to a step:
    // 1.13 / 0.05 = 22.6 becomes step 23, played at 1.15. An integer step also gives the cache an
    // exact key.
    const int step = static_cast<int>(std::lround(std::clamp(std::isfinite(rate) ? rate : 1.0f, 0.5f, 2.0f) / kRateStep));
    const int unitStep = static_cast<int>(std::lround(1.0f / kRateStep));
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_LoadWAV has converted the chunk to the mixer's output format, so this query describes
    // its samples. resample reads 16-bit values; with another format the sound plays at its normal
    // rate.
    if (step != unitStep && Mix_QuerySpec(&frequency, &format, &channels) && format == AUDIO_S16SYS) {
        const std::string key = name + "@" + std::to_string(step);
        auto it = _impl->variants.find(key);
        if (it == _impl->variants.end()) {
            Variant variant;
            if (resample(*chunk, static_cast<float>(step) * kRateStep, channels, variant))
                it = _impl->variants.emplace(key, std::move(variant)).first;
        }
        // When no variant could be made, chunk still points at the original, so the effect plays
        // unchanged instead of failing.
        if (it != _impl->variants.end()) chunk = it->second.chunk;
    }

    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return false;  // every channel busy
    // The mixer chooses the channel, so the volume can only be set now; it is set for each effect
    // because a channel keeps the volume of its previous one.
    Mix_Volume(channel, mixVolume(volume));
    return true;
}

bool DesktopAudio::stopAllSounds() {
    if (!openPlayer()) return false;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    return true;
}

// Recording

std::string DesktopAudio::tmpSoundPath() const {
    std::string folder = _impl->tmpFolder;
    if (folder.empty()) {
        std::error_code error;
        folder = (fs::temp_directory_path(error) / "pomaline-sound").string();
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code error;
    // A failure is not reported here: the path is returned all the same, and writing the recording
    // into it then fails.
    fs::create_directories(folder, error);
    return folder;
}

bool DesktopAudio::hasMicrophone() {
    if (_impl->captureSource) return true;
    if (!openSdlAudio()) return false;
    // -1: the driver cannot list its devices, but its default one may work.
    return SDL_GetNumAudioDevices(1) != 0;
}

bool DesktopAudio::isRecording() const { return _impl->recording; }

bool DesktopAudio::record() {
    if (_impl->recording) return false;
    {
        std::lock_guard lock(_impl->captureMutex);
        // Emptied before a device can start, so nothing of an earlier recording leads the new one.
        _impl->captured.clear();
    }
    // With a capture source no device is opened; the samples are asked for once, in stopRecord.
    if (_impl->captureSource) {
        _impl->recording = true;
        return true;
    }
    if (!openSdlAudio()) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kCaptureRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    // 1024 samples at 16000 Hz make about 64 ms a callback.
    wanted.samples = 1024;
    wanted.callback = &Impl::onCapture;
    wanted.userdata = _impl.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts whatever the device gives to 16-bit mono.
    _impl->captureDevice = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (!_impl->captureDevice) {
        engine::log("\n## ERROR::DesktopAudio::record %s", SDL_GetError());
        return false;
    }
    // SDL opens devices paused; onCapture starts to be called after this.
    SDL_PauseAudioDevice(_impl->captureDevice, 0);
    _impl->recording = true;
    return true;
}

bool DesktopAudio::stopRecord() {
    if (!_impl->recording) return false;
    _impl->recording = false;
    std::vector<int16_t> samples;
    if (_impl->captureDevice) {
        SDL_CloseAudioDevice(_impl->captureDevice);  // no callback runs after this
        _impl->captureDevice = 0;
        std::lock_guard lock(_impl->captureMutex);
        // The swap takes the samples without copying them and leaves captured empty.
        samples.swap(_impl->captured);
    } else if (_impl->captureSource) {
        samples = _impl->captureSource();
        const size_t limit = static_cast<size_t>(kCaptureRate) * kMaxRecordSeconds;
        // The same cap that onCapture applies to a device.
        if (samples.size() > limit) samples.resize(limit);
    }
    // The content is WAV although the name ends in .3gp; wavDurationMs copes with that because it
    // goes by the header, not the extension.
    const bool written = writeWav(joinPath(tmpSoundPath(), kTmpSoundFile), samples, kCaptureRate, 1);
    // Reported even when the file could not be written: the native side then
    // finds no file, logs it and frees its recorder.
    if (_impl->didStopRecord) engine::EngineQueue::post(_impl->didStopRecord);
    return written;
}

// Reads the WAV header first, which needs no audio device and decodes nothing; other formats are
// decoded whole by the mixer and measured by size.
int DesktopAudio::durationForFile(const std::string& path, bool inUserFolder) {
    const std::string file = resolve(path, inUserFolder);
    if (file.empty()) return 0;
    const int wav = wavDurationMs(file);
    if (wav >= 0) return wav;
    if (!openPlayer()) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return 0;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    int milliseconds = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        // alen counts bytes in the mixer's format, not the file's: at 44100 Hz, stereo, 16 bits
        // that is 176400 bytes a second, so 88200 bytes last 500 ms.
        const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        milliseconds = static_cast<int>(chunk->alen * 1000.0 / bytesPerSecond);
    }
    Mix_FreeChunk(chunk);
    return milliseconds;
}

// WAV files

int DesktopAudio::wavDurationMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    in.seekg(0, std::ios::end);
    const long long fileSize = static_cast<long long>(in.tellg());
    in.seekg(0);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return -1;
    // Bytes 4 to 7, the RIFF size, are ignored; the real file size bounds the walk instead.
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return -1;

    uint32_t byteRate = 0;
    long long position = 12;
    // Chunks in any order; a "data" chunk counts only once "fmt " was read.
    for (int chunks = 0; chunks < 64 && position + 8 <= fileSize; ++chunks) {
        unsigned char chunkHeader[8];
        in.seekg(position);
        if (!in.read(reinterpret_cast<char*>(chunkHeader), sizeof chunkHeader)) return -1;
        const uint32_t size = readLE(chunkHeader + 4, 4);
        const long long body = position + 8;
        if (std::memcmp(chunkHeader, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < sizeof format || !in.read(reinterpret_cast<char*>(format), sizeof format)) return -1;
            // Bytes 8 to 11 of the format chunk hold the bytes per second, which is all the
            // duration needs.
            byteRate = readLE(format + 8, 4);
        } else if (std::memcmp(chunkHeader, "data", 4) == 0) {
            // Without a byte rate there is nothing to divide by; this covers a missing format
            // chunk as well as a stored 0.
            if (byteRate == 0) return -1;
            // A truncated file (or a streamed size of 0xFFFFFFFF) counts what is there.
            const long long dataSize = std::min<long long>(size, fileSize - body);
            return static_cast<int>(dataSize * 1000 / byteRate);
        }
        // Chunks are padded to an even length that their size field leaves out: size 5 with its
        // body at 20 puts the next chunk at 26.
        position = body + size + (size & 1);
    }
    return -1;
}

bool DesktopAudio::writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
                            int channels) {
    if (path.empty() || sampleRate <= 0 || channels <= 0) return false;
    const uint64_t dataBytes = samples.size() * sizeof(int16_t);
    // The RIFF size field is 32 bits wide and holds 36 + dataBytes; anything larger would wrap.
    if (dataBytes > 0xFFFFFFFFull - 36) return false;
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    const auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    // Counts what follows the first 8 bytes: 36 more of the 44-byte header plus the data. One
    // second of 16000 Hz mono is 32000 data bytes, so 32036 here and a file of 32044.
    writeLE(bytes, static_cast<uint32_t>(36 + dataBytes), 4);
    tag("WAVE");
    tag("fmt ");
    writeLE(bytes, 16, 4);
    writeLE(bytes, 1, 2);  // PCM
    writeLE(bytes, static_cast<uint32_t>(channels), 2);
    writeLE(bytes, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, 16000 * 1 * 2 = 32000 for a recording; wavDurationMs divides by this
    // value. The next field is the size of one frame.
    writeLE(bytes, static_cast<uint32_t>(sampleRate * channels * 2), 4);
    writeLE(bytes, static_cast<uint32_t>(channels * 2), 2);
    writeLE(bytes, 16, 2);
    tag("data");
    writeLE(bytes, static_cast<uint32_t>(dataBytes), 4);
    // The cast to uint16_t keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is
    // written as FE FF.
    for (int16_t sample : samples) writeLE(bytes, static_cast<uint16_t>(sample), 2);
    return engine::FileUtils::getInstance()->writeBytesToFile(bytes.data(), bytes.size(), path);
}

// The Java side's table

void DesktopAudio::registerInto(const Registrar& add) {
#define A CVJAVA_A
#define C CVJAVA_C
#define S CVJAVA_S
    const std::string audio = CVJava::kAudio;
    // Copied into the handlers, which outlive this call. Arguments are read from index 1 because
    // index 0 belongs to the leading A parameter, which the handlers do not use.
    const auto text = [](const std::vector<JavaValue>& args, size_t i) { return argAt(args, i).asString(); };
    const auto real = [](const std::vector<JavaValue>& args, size_t i) { return argAt(args, i).asFloat(); };
    const auto flag = [](const std::vector<JavaValue>& args, size_t i) { return argAt(args, i).asBool(); };

    add(audio, "playMusic", "(" A S "F)Z",
        [=, this](const auto& args) { return JavaValue(playMusic(text(args, 1), real(args, 2))); });
    add(audio, "resumeMusic", "(" A ")Z", [this](const auto&) { return JavaValue(resumeMusic()); });
    add(audio, "pauseMusic", "(" A ")Z", [this](const auto&) { return JavaValue(pauseMusic()); });
    add(audio, "stopMusic", "(" A ")Z", [this](const auto&) { return JavaValue(stopMusic()); });
    add(audio, "playSound", "(" A S "FZ)Z", [=, this](const auto& args) {
        return JavaValue(playSound(text(args, 1), real(args, 2), flag(args, 3)));
    });
    add(audio, "stopPlayer", "(" A ")Z", [this](const auto&) { return JavaValue(stopPlayer()); });
    add(audio, "loadPoolSound", "(" A S S ")Z",
        [=, this](const auto& args) { return JavaValue(loadPoolSound(text(args, 1), text(args, 2))); });
    add(audio, "playPool", "(" A S S "FF)Z", [=, this](const auto& args) {
        return JavaValue(playPool(text(args, 1), text(args, 2), real(args, 3), real(args, 4)));
    });
    add(audio, "tmpSoundPath", "(" C ")" S, [this](const auto&) { return JavaValue(tmpSoundPath()); });
    add(audio, "hasMicrophone", "(" A ")Z", [this](const auto&) { return JavaValue(hasMicrophone()); });
    add(audio, "record", "(" A ")Z", [this](const auto&) { return JavaValue(record()); });
    add(audio, "stopRecord", "(" A ")Z", [this](const auto&) { return JavaValue(stopRecord()); });
    add(audio, "durationForFile", "(" A S "Z)I",
        [=, this](const auto& args) { return JavaValue(durationForFile(text(args, 1), flag(args, 2))); });
    add(audio, "stopAllSounds", "(" A ")Z", [this](const auto&) { return JavaValue(stopAllSounds()); });
#undef A
#undef C
#undef S
}

void registerDesktopAudio(DesktopJavaSide& side, DesktopAudio& audio) {
    audio.setResourceRoot(side.resourcePath());
    audio.setUserFolder(side.writablePath());
    audio.setTmpFolder(side.writablePath() + "tmp");
    // Holds the side by reference, so the side has to live as long as this callback can run.
    audio.setDidStopRecord([&side] {
        // Looked up at each stop, not at registration, so a native set later is found; without one
        // the stop goes unreported.
        const auto didStopRecord = side.natives().didStopRecord;
        if (didStopRecord) didStopRecord();
    });
    audio.registerInto([&side](const std::string& className, const std::string& methodName,
                               const std::string& signature, DesktopAudio::Handler handler) {
        side.registerMethod(className, methodName, signature, std::move(handler));
    });
}
