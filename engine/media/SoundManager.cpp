/*
 * Turns game events into sound: the main thread parses each event in OnEvent and pushes music,
 * pause and sound requests onto three queues, and the sound thread's Update drains them and
 * carries them out on a fixed array of channels. Effects are decoded whole into one buffer each at
 * Init; music is decoded into a looping ring that RefillStream tops up chunk by chunk from the
 * file on later passes. soundFiles_ maps a sound id to its file and soundChannels_ maps it to the
 * channel it loaded on, with -1 for none. The channels, both tables and the single decoder are
 * touched only with mutex_ held; the queues only with queueMutex_ held.
 */
#include "engine/media/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "common/GameLog.h"
#include "common/MathUtils.h"
#include "core/EventDispatcher.h"
#include "core/GameClock.h"
#include "engine/GameEngine.h"
#include "engine/XMLDataLoader.h"
#include "interfaces/HostInterface.h"
#include "interfaces/HostSelectors.h"
#include "platform/Files.h"

namespace {

// Pairs a sound id with its file; RegisterEffects copies each pair into soundFiles_.
struct EffectFile {
    int id;
    const char* file;
};

// Every effect and its file. Both panel swishes use one file, each on a channel of its own, so
// two panels can swish at once.
constexpr EffectFile kEffects[] = {
    {SOUND_CRASH_SMALL, "./data/sound/effects/crash_small.ogg"},
    {SOUND_CRASH_MID, "./data/sound/effects/crash_mid.ogg"},
    {SOUND_CRASH_LARGE, "./data/sound/effects/crash_large.ogg"},
    {SOUND_SPEC_NOAMMO, "./data/sound/effects/spec_noAmmo.ogg"},
    {SOUND_SPEC_FIRE, "./data/sound/effects/spec_fire.ogg"},
    {SOUND_SPEC_LOOP_ENGAGED, "./data/sound/effects/spec_loopEngaged.ogg"},
    {SOUND_SPEC_PETE, "./data/sound/effects/spec_pete.ogg"},
    {SOUND_SPEC_RAID, "./data/sound/effects/spec_raid.ogg"},
    {SOUND_SPEC_GASTRO, "./data/sound/effects/spec_gastro.ogg"},
    {SOUND_SPEC_BLARF, "./data/sound/effects/spec_blarf.ogg"},
    {SOUND_SPEC_KITTY, "./data/sound/effects/spec_kitty.ogg"},
    {SOUND_SPEC_SAMUI, "./data/sound/effects/spec_samui.ogg"},
    {SOUND_SPEC_RICK, "./data/sound/effects/spec_rick.ogg"},
    {SOUND_SPEC_ESTEBAN, "./data/sound/effects/spec_esteban.ogg"},
    {SOUND_THRUST, "./data/sound/effects/thrust.ogg"},
    {SOUND_THRUST_END, "./data/sound/effects/thrustEnd.ogg"},
    {SOUND_EXPLODE, "./data/sound/effects/explode.ogg"},
    {SOUND_SUCCESS, "./data/sound/effects/success.ogg"},
    {SOUND_PLAYER_RETIRE, "./data/sound/effects/player_retire.ogg"},
    {SOUND_PANEL_SWISH, "./data/sound/effects/panel_swish.ogg"},
    {SOUND_PANEL_SWISH_2, "./data/sound/effects/panel_swish.ogg"},
    {SOUND_SPEC_PICKUP, "./data/sound/effects/spec_pickup.ogg"},
    {SOUND_BUBBLE_POP, "./data/sound/effects/bubble_pop.ogg"},
    {SOUND_TAG, "./data/sound/effects/tag.ogg"},
    {SOUND_MENU_CHANGE, "./data/sound/effects/menu_change.ogg"},
    {SOUND_MENU_CONF, "./data/sound/effects/menu_conf.ogg"},
    {SOUND_MENU_BACK, "./data/sound/effects/menu_back.ogg"},
};

// Speed classes that CrashSound picks from a ship's speed and QueueCrashSound maps to a crash
// effect.
constexpr int kClassSmall = 0;
constexpr int kClassMid = 1;
constexpr int kClassLarge = 2;

// Every channel method starts with this check, so the -1 that marks an unloaded sound makes it
// return without indexing channels_.
bool ValidChannel(int channel) { return channel >= 0 && channel < SoundManager::kChannelCount; }

}  // namespace

bool CopyToSoundBuffer(platform::SoundBuffer& buffer, std::uint32_t offset, const std::uint8_t* bytes,
                       std::uint32_t count) {
    // A lost buffer gets one Restore and one more Lock; a second failure of any kind returns false
    // with nothing copied.
    platform::LockedRegion region;
    platform::LockResult result = buffer.Lock(offset, count, region);
    if (result == platform::LockResult::BufferLost) {
        buffer.Restore();
        result = buffer.Lock(offset, count, region);
    }
    if (result != platform::LockResult::Ok) return false;
    // When the write runs past the end of the buffer, the lock returns two regions, and the second
    // takes the bytes that follow the first region's share.
    if (region.firstBytes) std::memcpy(region.first, bytes, region.firstBytes);
    if (region.second && region.secondBytes) std::memcpy(region.second, bytes + region.firstBytes, region.secondBytes);
    return buffer.Unlock();
}

SoundManager::SoundManager(GameEngine& engine, platform::SoundDevice* device, platform::OggDecoder* decoder)
    : engine_(engine), host_(&engine), device_(device), decoder_(decoder) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // ResetChannels clears ready_ and deviceCreated_, so it has to run before CreateDevice;
        // the other order would wipe the flags CreateDevice just set.
        ResetChannels();
        CreateDevice();
    }
    musicLevel_ = 0;
    sfxLevel_ = 0;
    currentTrack_ = 0;
    // Seeded from the wall clock, so the first match track differs from run to run.
    trackDraw_.seed(static_cast<std::uint32_t>(std::time(nullptr)));
    running_ = true;
    EventDispatcher::Instance().AddListener(this);
}

SoundManager::~SoundManager() {
    // Shutdown runs first, while the manager still receives events, and frees every buffer before
    // the device closes.
    Shutdown();
    EventDispatcher::Instance().RemoveListener(this);
}

bool SoundManager::CreateDevice() {
    // No device, or one that will not open: the game runs silent, and says nothing about it.
    if (!device_ || !decoder_ || !device_->Open()) {
        ready_ = false;
        return false;
    }
    deviceCreated_ = true;
    ready_ = true;
    return true;
}

void SoundManager::ResetChannels() {
    // Leaves the stream fields and limits alone; FreeChannel is the full reset.
    ready_ = false;
    deviceCreated_ = false;
    for (SoundChannel& channel : channels_) {
        channel.loaded = false;
        channel.buffer.reset();
        channel.looping = false;
    }
}

void SoundManager::Shutdown() {
    std::lock_guard<std::mutex> lock(mutex_);
    FreeAllChannels();
    // deviceCreated_ is set only after device_->Open succeeded, so Close is never called on a null
    // device or on one that did not open.
    if (deviceCreated_) device_->Close();
    deviceCreated_ = false;
    ready_ = false;
}

bool SoundManager::IsReady() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ready_;
}

void SoundManager::Init() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The match tracks are listed once; PickRandomTrack and LoadCurrentTrack later index this
        // list.
        ListMusicFiles(kMusicFolder, musicFiles_);
        RegisterEffects();
    }
    // Outside mutex_, since the levels are atomic and the loader does not touch the channels.
    ReadLevels();
    // One effect at a time, so the sound thread waits for one decode at most.
    for (int id = 1; id <= kLastEffect; ++id) {
        std::lock_guard<std::mutex> lock(mutex_);
        LoadSound(id, false);
    }
}

// --- loading ---------------------------------------------------------------------------------

void SoundManager::RegisterEffects() {
    for (const EffectFile& effect : kEffects) {
        // Each id gets its own entry, so two ids that share a file are loaded on two separate
        // channels.
        soundFiles_[effect.id] = effect.file;
        // Until a load succeeds the id counts as not loaded.
        soundChannels_[effect.id] = -1;
    }
}

void SoundManager::ListMusicFiles(const std::string& folder, std::vector<std::string>& list) {
    // Plain files only: the Interface folder beside the tracks is not a track.
    for (const std::string& name : platform::ListFiles(folder, ".ogg")) list.push_back(folder + "/" + name);
}

void SoundManager::LoadSound(int soundId, bool streaming) {
    auto file = soundFiles_.find(soundId);
    // An id without a file is ignored, and a failed load leaves the previous table entry as it
    // was.
    if (file == soundFiles_.end()) return;
    const int channel = LoadChannel(file->second, streaming);
    if (channel != -1) soundChannels_[soundId] = channel;
}

int SoundManager::LoadChannel(const std::string& file, bool streaming) {
    if (!ready_) return -1;
    int channel = -1;
    // Takes the lowest free slot; slots freed by StopMusic are reused by the next load.
    for (int i = 0; i < kChannelCount; ++i) {
        if (!channels_[i].loaded) {
            channel = i;
            break;
        }
    }
    if (channel == -1) {
        WriteGameLog("No free sound channel for " + file);
        return -1;
    }
    if (!decoder_->Open(file)) {
        WriteGameLog("Unable to open sound file " + file);
        return -1;
    }
    const platform::PcmFormat format = decoder_->Format();

    // A stream decodes its first stretch; an effect all of itself, up to the limit.
    const std::uint32_t limit = streaming ? kFirstFillBytes : kEffectLimitBytes;
    // The area is left uninitialised; only its first decoded bytes are copied to the buffer.
    auto area = std::make_unique_for_overwrite<std::uint8_t[]>(limit);
    std::uint32_t decoded = 0;
    while (decoded < limit) {
        const long got = decoder_->Read(area.get() + decoded, static_cast<int>(limit - decoded));
        if (got <= 0) break;  // the end, or a decoding error: keep what came before it
        decoded += static_cast<std::uint32_t>(got);
    }

    SoundChannel& slot = channels_[channel];
    // A stream always gets a full ring, whatever was decoded, so later refills have room; an
    // effect gets a buffer exactly as long as its PCM.
    slot.buffer = device_->CreateBuffer(format, streaming ? kRingBytes : decoded);
    if (!slot.buffer) {
        decoder_->Clear();
        WriteGameLog("Unable to play sound file " + file + ": no sound in it, or a format that cannot play");
        return -1;
    }
    // A failed copy is only logged: the slot is still marked loaded and keeps its buffer.
    if (decoded > 0 && !CopyToSoundBuffer(*slot.buffer, 0, area.get(), decoded)) {
        WriteGameLog("Unable to fill the sound buffer of " + file);
    }
    slot.decodedBytes = decoded;
    if (streaming) {
        // The first fill is smaller than the ring, so the next write starts right after it:
        // 0x100000 % 0x400000 = 0x100000.
        slot.writeOffset = decoded % kRingBytes;
        slot.resumePosition = static_cast<std::uint32_t>(decoder_->Tell());
    }
    slot.fileName = file;
    slot.streaming = streaming;
    slot.extraLoops = 0;
    slot.secondsToPlay = -1.0f;
    slot.looping = false;
    // The one decoder is shared with every other load and with RefillStream, so it is closed after
    // each use.
    decoder_->Clear();
    // Set last, so a slot that fails on any earlier step stays free for the next load.
    slot.loaded = true;
    return channel;
}

// --- playing -----------------------------------------------------------------------------------

int SoundManager::LevelToHundredthsOfDb(int level) {
    // Any level of 0 or below maps to the floor. Worked: level 10 gives (10 x 1 - 10) x 1000 = 0;
    // level 5 gives (6.9897 - 10) x 1000 = -3010.3, cut to -3010.
    if (level <= 0) return -10000;
    return static_cast<int>((10.0 * std::log10(static_cast<double>(level)) - 10.0) * 1000.0);
}

void SoundManager::PlayChannel(bool isEffect, int channel, bool loop) {
    if (!ready_ || !ValidChannel(channel)) return;
    SoundChannel& slot = channels_[channel];
    if (!slot.loaded || !slot.buffer) return;
    // isEffect chooses which level applies; the level is read at every play, so a change takes
    // effect on the next start of a channel.
    const int level = isEffect ? sfxLevel_.load() : musicLevel_.load();
    // With level 0 the channel does not start, and looping is not changed.
    if (level == 0) return;
    slot.buffer->SetVolume(LevelToHundredthsOfDb(level));
    // A buffer stopped part-way keeps its position; every new play starts from the beginning.
    slot.buffer->SetPosition(0);
    slot.buffer->Stop();
    slot.buffer->Play(loop);
    // looping records the last request, which StartChannel and UpdateChannel read.
    slot.looping = loop;
}

void SoundManager::StartChannel(bool isEffect, int channel, bool loop) {
    // Only a start on a slot that is already looping raises the count, so the first looping start
    // leaves extraLoops at 0.
    if (ValidChannel(channel) && channels_[channel].looping) ++channels_[channel].extraLoops;
    PlayChannel(isEffect, channel, loop);
}

void SoundManager::ReleaseChannel(int channel) {
    if (!ValidChannel(channel)) return;
    SoundChannel& slot = channels_[channel];
    // One looping start is taken back; the channel stops only once the count reaches 0 or below,
    // and the count is then held at 0.
    if (slot.looping) --slot.extraLoops;
    if (slot.extraLoops <= 0) {
        StopChannel(channel);
        slot.extraLoops = 0;
    }
}

void SoundManager::StopChannel(int channel) {
    if (!ready_ || !ValidChannel(channel)) return;
    SoundChannel& slot = channels_[channel];
    if (!slot.loaded || !slot.buffer) return;
    slot.buffer->Stop();
    slot.looping = false;
    // Clears any play-time limit, so UpdateChannel does not stop the channel again later.
    slot.startTime = 0;
    slot.secondsToPlay = -1.0f;
}

void SoundManager::EndLoop(int channel) {
    if (!ValidChannel(channel)) return;
    StopChannel(channel);
    // Unlike ReleaseChannel, this drops every counted start at once.
    channels_[channel].extraLoops = 0;
}

// Leaves soundChannels_ untouched; callers such as StopMusic reset the table entry themselves.
void SoundManager::FreeChannel(int channel) {
    if (!ValidChannel(channel)) return;
    SoundChannel& slot = channels_[channel];
    slot.loaded = false;
    slot.looping = false;
    slot.decodedBytes = 0;
    slot.resumePosition = 0;
    slot.writeOffset = 0;
    slot.startTime = 0;
    slot.extraLoops = 0;
    slot.secondsToPlay = -1.0f;
    slot.fileName.clear();
    slot.streaming = false;
    slot.buffer.reset();
}

void SoundManager::FreeAllChannels() {
    for (int channel = 0; channel < kChannelCount; ++channel) FreeChannel(channel);
}

bool SoundManager::UpdateChannel(int channel) {
    if (!ValidChannel(channel)) return false;
    SoundChannel& slot = channels_[channel];
    if (!slot.buffer) return false;
    // A limit is any value other than -1.0. With 2.5, the channel stops on the first pass that
    // finds more than 2.5 s of game time since startTime.
    if (slot.secondsToPlay != -1.0f) {
        const double elapsed = static_cast<double>(GameClock::Instance().GetGameTime() - slot.startTime) / 1000.0;
        if (elapsed > slot.secondsToPlay) StopChannel(channel);
    }
    // Streams loop in their own ring and are kept playing by RefillStream, so the replay below is
    // skipped for them.
    if (slot.streaming) return true;
    if (slot.buffer->IsPlaying()) return false;
    // A looping effect that stopped while starts are still counted plays again from the start; no
    // replay is made while the game is paused.
    if (slot.looping && slot.extraLoops > 0 && engine_.GetGameState() != STATE_PAUSED) {
        PlayChannel(true, channel, slot.looping);
        return true;
    }
    return false;
}

void SoundManager::PauseLooping() {
    for (SoundChannel& slot : channels_) {
        // Stop keeps the buffer's position, so ResumeLooping carries on from where the sound was.
        // Music is left playing because it streams.
        if (slot.buffer && slot.extraLoops > 0 && slot.looping && !slot.streaming) slot.buffer->Stop();
    }
}

void SoundManager::ResumeLooping() {
    for (SoundChannel& slot : channels_) {
        if (slot.buffer && slot.extraLoops > 0 && slot.looping && !slot.streaming) slot.buffer->Play(true);
    }
}

// --- requests ------------------------------------------------------------------------------------

int SoundManager::ChannelOf(int soundId) const {
    auto found = soundChannels_.find(soundId);
    return found == soundChannels_.end() ? -1 : found->second;
}

void SoundManager::HandleSoundRequest(const SoundRequest& request) {
    // Music arrives only through the music queue.
    if (request.soundId == SOUND_MUSIC) return;
    const int channel = ChannelOf(request.soundId);
    if (channel == -1) return;
    // Values of play other than 1 and 0 are ignored.
    if (request.play == 1) {
        StartChannel(true, channel, request.loop != 0);
        // Set after StartChannel, because a stop inside it would reset the limit.
        channels_[channel].secondsToPlay = request.seconds;
        channels_[channel].startTime = GameClock::Instance().GetGameTime();
    } else if (request.play == 0) {
        ReleaseChannel(channel);
    }
}

void SoundManager::Update() {
    std::deque<MusicRequest> music;
    std::deque<bool> pauses;
    std::deque<QueuedSound> sounds;
    {
        // Only the swaps happen under queueMutex_, so the main thread waits no longer than that,
        // never for a decode.
        std::lock_guard<std::mutex> lock(queueMutex_);
        music.swap(musicRequests_);
        pauses.swap(pauseRequests_);
        sounds.swap(soundRequests_);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Each kind is handled as a batch: every pause or resume of this pass is applied before any
    // sound request, including the thrust stop queued with a pause.
    for (const MusicRequest& request : music) HandleMusicRequest(request);
    for (bool pause : pauses) {
        if (pause) {
            PauseLooping();
        } else {
            ResumeLooping();
        }
    }
    for (const QueuedSound& sound : sounds) {
        if (sound.endLoop) {
            const int channel = ChannelOf(sound.request.soundId);
            if (channel != -1) EndLoop(channel);
        } else {
            HandleSoundRequest(sound.request);
        }
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        UpdateChannel(channel);
        // Only loaded streams are refilled; a freed music slot is skipped.
        if (channels_[channel].loaded && channels_[channel].streaming) RefillStream(channel);
    }
}

// --- music ---------------------------------------------------------------------------------------

void SoundManager::HandleMusicRequest(const MusicRequest& request) {
    // A stop ends the music; otherwise the interface flag chooses the menu track or a random match
    // track.
    if (request.play == 0) {
        StopMusic();
    } else if (request.interface != 0) {
        PlayInterfaceMusic();
    } else {
        PlayMatchMusic();
    }
}

void SoundManager::StopMusic() {
    const int channel = ChannelOf(SOUND_MUSIC);
    if (channel == -1) return;
    // Frees the slot and its ring, so the next load can reuse the channel.
    FreeChannel(channel);
    soundChannels_[SOUND_MUSIC] = -1;
}

void SoundManager::PickRandomTrack() {
    if (!musicFiles_.empty()) {
        // Example: with 5 tracks, a draw of 123 gives 123 % 5 = 3. An empty list keeps the
        // previous index.
        currentTrack_ = static_cast<int>(trackDraw_() % static_cast<std::uint32_t>(musicFiles_.size()));
    }
}

void SoundManager::LoadCurrentTrack() {
    if (musicFiles_.empty()) return;  // the slot keeps its file: the menus' music plays on in the match
    soundFiles_[SOUND_MUSIC] = musicFiles_[currentTrack_];
    soundChannels_[SOUND_MUSIC] = -1;
}

void SoundManager::StartMusicChannel() {
    // Loaded as a stream, so only the first stretch is decoded here, and then played looping over
    // its ring.
    LoadSound(SOUND_MUSIC, true);
    const int channel = ChannelOf(SOUND_MUSIC);
    if (channel == -1) return;
    PlayChannel(false, channel, true);
    // PlayChannel does not touch the limit, so it is set to none here explicitly.
    channels_[channel].secondsToPlay = -1.0f;
}

void SoundManager::PlayMatchMusic() {
    StopMusic();
    PickRandomTrack();
    LoadCurrentTrack();
    StartMusicChannel();
}

void SoundManager::PlayInterfaceMusic() {
    StopMusic();
    // The menu track comes from a fixed path, not from the listed match tracks.
    soundFiles_[SOUND_MUSIC] = kInterfaceMusic;
    soundChannels_[SOUND_MUSIC] = -1;
    StartMusicChannel();
}

void SoundManager::RefillStream(int channel) {
    if (!ValidChannel(channel)) return;
    SoundChannel& slot = channels_[channel];
    if (!slot.buffer) return;
    const std::uint32_t size = slot.buffer->Size();
    const std::uint32_t played = slot.buffer->GetPosition();
    // Unsigned arithmetic gives the unplayed bytes even after a wrap. Example in a 0x400000 ring:
    // write at 0x100000, play at 0x300000 gives 0x100000 - 0x300000 + 0x400000 = 0x200000 queued.
    std::uint32_t queued = slot.writeOffset - played;
    if (slot.writeOffset < played) queued += size;
    // Refilling only at or below 0x3C0000 queued leaves at least 0x40000 free, more than one
    // 0x20000 chunk, so a refill never writes over unplayed bytes.
    if (queued > kRefillThresholdBytes) return;

    // Reopened and repositioned every time, so no decoder state lives between passes.
    if (!decoder_->Open(slot.fileName)) return;
    // A failed seek gives up for this pass; the next pass tries again from the same frame.
    if (!decoder_->Seek(slot.resumePosition)) {
        decoder_->Clear();
        return;
    }
    std::vector<std::uint8_t> area(kChunkBytes);
    std::uint32_t decoded = 0;
    bool ended = false;
    while (decoded < kChunkBytes) {
        const long got = decoder_->Read(area.data() + decoded, static_cast<int>(kChunkBytes - decoded));
        if (got == 0) ended = true;
        // An error ends the chunk without setting ended, so resumePosition comes from Tell and the
        // stream goes on from there.
        if (got <= 0) break;
        decoded += static_cast<std::uint32_t>(got);
    }
    // At the end the next refill starts the file again, so the track loops without a gap.
    slot.resumePosition = ended ? 0 : static_cast<std::uint32_t>(decoder_->Tell());
    if (decoded > 0) {
        CopyToSoundBuffer(*slot.buffer, slot.writeOffset, area.data(), decoded);
        // Wraps the write offset to the ring's start, matching the wrap inside CopyToSoundBuffer.
        slot.writeOffset = (slot.writeOffset + decoded) % size;
    }
    decoder_->Clear();
}

// --- main thread: events, crashes, volumes ----------------------------------------------------

void SoundManager::QueueSound(const QueuedSound& sound) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    soundRequests_.push_back(sound);
}

void SoundManager::OnEvent(const GameEvent& event) {
    switch (event.kind) {
    case SHIP_CRASH:
        CrashSound(event);
        break;
    case PLAY_SOUND:
        // An event without the expected record is dropped; the same holds for every case below.
        if (const SoundRequest* request = event.Record<SoundRequest>()) {
            // Ships ask for the thrust loop only while a match runs, one start each; a stop
            // outside a match comes from its end and must silence every ship's share of it.
            const bool endLoop = request->play == 0 && request->soundId == SOUND_THRUST &&
                                 engine_.GetGameState() != STATE_RUNNING;
            QueueSound({*request, endLoop});
        }
        break;
    case PLAY_MUSIC:
        if (const MusicRequest* request = event.Record<MusicRequest>()) {
            std::lock_guard<std::mutex> lock(queueMutex_);
            musicRequests_.push_back(*request);
        }
        break;
    case SET_SFX_VOLUME:
        // Volume changes apply at once on the main thread, since the levels are atomic.
        if (const int* level = event.Record<int>()) SetSfxVolume(*level);
        break;
    case SET_MUSIC_VOLUME:
        if (const int* level = event.Record<int>()) SetMusicVolume(*level);
        break;
    case GAME_PAUSED: {
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            pauseRequests_.push_back(true);
        }
        // The modes turn every ship's thrust off at a pause without a stop request reaching
        // us, so the thrust loop ends here, behind whatever was asked before the pause.
        QueueSound({SoundRequest{0, 0, -1.0f, SOUND_THRUST}, true});
        break;
    }
    case GAME_RESUMED: {
        std::lock_guard<std::mutex> lock(queueMutex_);
        pauseRequests_.push_back(false);
        break;
    }
    case ENGINE_QUIT:
        // Only this flag changes; the caller decides when to stop calling Update.
        running_ = false;
        break;
    default:
        break;
    }
}

void SoundManager::CrashSound(const GameEvent& event) {
    const WallHit* hit = event.Record<WallHit>();
    // Without a host no speed can be asked, so the crash stays silent.
    if (!hit || !host_) return;
    const int ship = host_->GetPlayerOfObject(hit->shipId);
    const float speed = Length(host_->GetShipVector(SHIP_VECTOR_VELOCITY, ship));
    if (speed <= 10.0f) return;
    // Above 10 a crash sounds: up to 50 it is small, up to 100 mid, above that large. A speed of
    // 75 gives mid.
    const int speedClass = speed > 100.0f ? kClassLarge : (speed > 50.0f ? kClassMid : kClassSmall);
    QueueCrashSound(speedClass);
}

void SoundManager::QueueCrashSound(int speedClass) {
    // Any class other than large or mid falls back to the small crash.
    const int id = speedClass == kClassLarge ? SOUND_CRASH_LARGE
                                             : (speedClass == kClassMid ? SOUND_CRASH_MID : SOUND_CRASH_SMALL);
    QueueSound({SoundRequest{1, 0, -1.0f, id}, false});
}

void SoundManager::SetSfxVolume(int level) {
    // Held to 0..10: 15 becomes 10, -3 becomes 0. A buffer that is already playing keeps its
    // volume until its next start.
    sfxLevel_ = std::clamp(level, 0, 10);
    SaveLevels();
}

void SoundManager::SetMusicVolume(int level) {
    musicLevel_ = std::clamp(level, 0, 10);
    SaveLevels();
}

void SoundManager::ReadLevels() {
    XMLDataLoader* loader = engine_.GetDataLoader();
    if (!loader) return;
    // A missing file leaves both levels at 0; the reader holds each to 0..10.
    std::int32_t music = musicLevel_;
    std::int32_t sfx = sfxLevel_;
    loader->LoadVolume(music, sfx, kVolumeFile);
    musicLevel_ = music;
    sfxLevel_ = sfx;
}

void SoundManager::SaveLevels() {
    XMLDataLoader* loader = engine_.GetDataLoader();
    // Without a loader, levelsSaved_ keeps the answer of the last save.
    if (loader) levelsSaved_ = loader->SaveVolume(musicLevel_, sfxLevel_, kVolumeFile);
}

// --- inspection ----------------------------------------------------------------------------------

int SoundManager::GetChannelOf(int soundId) const {
    // The public reads take mutex_ themselves, while ChannelOf expects its caller to hold it
    // already.
    std::lock_guard<std::mutex> lock(mutex_);
    return ChannelOf(soundId);
}

std::string SoundManager::GetSoundFile(int soundId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = soundFiles_.find(soundId);
    return found == soundFiles_.end() ? std::string() : found->second;
}

std::vector<std::string> SoundManager::GetMusicFiles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicFiles_;
}
