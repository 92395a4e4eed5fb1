/*
 * Implements the in-memory sound device, its buffers and the PCM decoder. Each buffer registers in
 * its device's live_ list when made and leaves it when destroyed, adding its play count to
 * retiredPlays_ so TotalPlays still counts it. Buffer state is read and written under the device's
 * recursive mutex, so the test calling Advance and the sound thread touch it one at a time. The
 * decoder serves FakeTrack PCM by path, or a generated tone for a file on disk, through a byte
 * cursor shared by Read, Seek and Tell.
 */
#include "tests/fakes/FakeSound.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fakes {

using Guard = std::lock_guard<std::recursive_mutex>;

// data_ starts as bytes zero bytes, so an unwritten buffer reads back as zeros.
FakeSoundBuffer::FakeSoundBuffer(FakeSoundDevice& device, const platform::PcmFormat& format, std::uint32_t bytes)
    : device_(device), format_(format), data_(bytes, 0) {
    Guard lock(device_.mutex_);
    device_.live_.push_back(this);
}

FakeSoundBuffer::~FakeSoundBuffer() {
    Guard lock(device_.mutex_);
    device_.retiredPlays_ += plays_;
    device_.live_.erase(std::remove(device_.live_.begin(), device_.live_.end(), this), device_.live_.end());
}

// Faults come first: each pending BufferLost answer uses up one lock, then FailLocks or an
// out-of-range request answers Failed; both paths unlock before returning.
platform::LockResult FakeSoundBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, platform::LockedRegion& region) {
    device_.mutex_.lock();
    if (lostLocks_ > 0) {
        --lostLocks_;
        device_.mutex_.unlock();
        return platform::LockResult::BufferLost;
    }
    if (failLocks_ || offset >= Size() || bytes > Size()) {
        device_.mutex_.unlock();
        return platform::LockResult::Failed;
    }
    // Held until Unlock, as the real mixer is.
    region.first = data_.data() + offset;
    // The region wraps like a ring: with Size 100, offset 80 and bytes 40, the first part is 20
    // bytes at 80 and the second 20 bytes from the start; second stays null when nothing wraps.
    region.firstBytes = std::min(bytes, Size() - offset);
    region.secondBytes = bytes - region.firstBytes;
    region.second = region.secondBytes ? data_.data() : nullptr;
    locked_ = true;
    return platform::LockResult::Ok;
}

bool FakeSoundBuffer::Unlock() {
    // Without a held lock this answers false and leaves the mutex alone, so an extra Unlock does
    // not release it a second time.
    if (!locked_) return false;
    locked_ = false;
    device_.mutex_.unlock();
    return true;
}

bool FakeSoundBuffer::Restore() {
    Guard lock(device_.mutex_);
    ++restores_;
    return true;
}

void FakeSoundBuffer::Play(bool loop) {
    Guard lock(device_.mutex_);
    playing_ = true;
    looping_ = loop;
    ++plays_;
}

void FakeSoundBuffer::Stop() {
    Guard lock(device_.mutex_);
    playing_ = false;
    ++stops_;
}

bool FakeSoundBuffer::IsPlaying() {
    Guard lock(device_.mutex_);
    return playing_;
}

void FakeSoundBuffer::SetPosition(std::uint32_t byte) {
    Guard lock(device_.mutex_);
    const auto align = static_cast<std::uint32_t>(format_.BlockAlign());
    // Positions snap down to a whole block, and any byte past the end goes to 0: with a block
    // align of 4, byte 7 becomes 4.
    position_ = byte < Size() ? byte / align * align : 0;
}

std::uint32_t FakeSoundBuffer::GetPosition() {
    Guard lock(device_.mutex_);
    return position_;
}

void FakeSoundBuffer::SetVolume(int hundredthsOfDb) {
    Guard lock(device_.mutex_);
    volume_ = hundredthsOfDb;
}

std::vector<std::uint8_t> FakeSoundBuffer::Data() const {
    Guard lock(device_.mutex_);
    return data_;
}

bool FakeSoundBuffer::Looping() const {
    Guard lock(device_.mutex_);
    return looping_;
}

int FakeSoundBuffer::Volume() const {
    Guard lock(device_.mutex_);
    return volume_;
}

int FakeSoundBuffer::Plays() const {
    Guard lock(device_.mutex_);
    return plays_;
}

int FakeSoundBuffer::Stops() const {
    Guard lock(device_.mutex_);
    return stops_;
}

int FakeSoundBuffer::Restores() const {
    Guard lock(device_.mutex_);
    return restores_;
}

void FakeSoundBuffer::LoseNextLocks(int count) {
    Guard lock(device_.mutex_);
    lostLocks_ = count;
}

void FakeSoundBuffer::FailLocks(bool fail) {
    Guard lock(device_.mutex_);
    failLocks_ = fail;
}

bool FakeSoundDevice::Open() {
    Guard lock(mutex_);
    ++opens_;
    return openSucceeds;
}

void FakeSoundDevice::Close() {
    Guard lock(mutex_);
    ++closes_;
}

std::unique_ptr<platform::SoundBuffer> FakeSoundDevice::CreateBuffer(const platform::PcmFormat& format,
                                                                     std::uint32_t bytes) {
    // Only mono or stereo with a positive rate and room for at least one block is made; anything
    // else answers null. Creating takes no lock and counts nothing.
    if (format.channels < 1 || format.channels > 2 || format.rate <= 0) return nullptr;
    if (bytes < static_cast<std::uint32_t>(format.BlockAlign())) return nullptr;
    return std::make_unique<FakeSoundBuffer>(*this, format, bytes);
}

void FakeSoundDevice::Advance(int ms) {
    Guard lock(mutex_);
    for (FakeSoundBuffer* buffer : live_) {
        if (!buffer->playing_) continue;
        // Frames played are ms times rate over 1000, rounded down: 10 ms at 44100 Hz is 441
        // frames, which moves the position on by 441 blocks. The 64-bit arithmetic keeps long
        // advances from wrapping.
        const std::uint64_t frames = static_cast<std::uint64_t>(ms) * static_cast<std::uint64_t>(buffer->format_.rate) / 1000;
        const std::uint64_t position = buffer->position_ + frames * static_cast<std::uint64_t>(buffer->format_.BlockAlign());
        if (position < buffer->Size()) {
            buffer->position_ = static_cast<std::uint32_t>(position);
        } else if (buffer->looping_) {
            // A loop wraps by the remainder, so an advance longer than the buffer still lands
            // inside it.
            buffer->position_ = static_cast<std::uint32_t>(position % buffer->Size());
        } else {
            buffer->playing_ = false;
            buffer->position_ = 0;
        }
    }
}

std::vector<FakeSoundBuffer*> FakeSoundDevice::Buffers() const {
    Guard lock(mutex_);
    return live_;
}

int FakeSoundDevice::TotalPlays() const {
    Guard lock(mutex_);
    int plays = retiredPlays_;
    // The total counts live buffers plus those already destroyed.
    for (const FakeSoundBuffer* buffer : live_) plays += buffer->plays_;
    return plays;
}

int FakeSoundDevice::Opens() const {
    Guard lock(mutex_);
    return opens_;
}

int FakeSoundDevice::Closes() const {
    Guard lock(mutex_);
    return closes_;
}

std::vector<std::uint8_t> FakeOggDecoder::Pcm(std::uint32_t frames, int channels) {
    // Each frame takes two bytes per 16-bit sample per channel. Sample values run from 1 to 32767
    // and then start again, so none is zero.
    std::vector<std::uint8_t> pcm(static_cast<std::size_t>(frames) * 2 * channels);
    for (std::size_t i = 0; i < pcm.size() / 2; ++i) {
        const auto sample = static_cast<std::int16_t>((i % 32767) + 1);
        std::memcpy(&pcm[i * 2], &sample, 2);
    }
    return pcm;
}

bool FakeOggDecoder::Open(const std::string& path) {
    // Opening first clears any open stream, so a failed open leaves nothing open.
    Clear();
    auto found = tracks.find(path);
    if (found != tracks.end()) {
        track_ = &found->second;
    } else if (openDiskFiles && std::filesystem::is_regular_file(path)) {
        // 4410 frames in the default 44100 Hz stereo format make 0.1 s.
        diskTrack_.pcm = Pcm(4410);
        track_ = &diskTrack_;
    } else {
        return false;
    }
    open_ = true;
    position_ = 0;
    ++opens;
    return true;
}

platform::PcmFormat FakeOggDecoder::Format() { return open_ ? track_->format : platform::PcmFormat{0, 0}; }

long FakeOggDecoder::Read(std::uint8_t* destination, int bytes) {
    if (!open_) return -1;
    // Reading at or past failReadAt fails. Before that byte, reads stop short of it, so the bytes
    // up to it come back and the next read answers -1.
    if (track_->failReadAt >= 0 && position_ >= static_cast<std::uint32_t>(track_->failReadAt)) return -1;
    std::uint32_t end = static_cast<std::uint32_t>(track_->pcm.size());
    if (track_->failReadAt >= 0) end = std::min(end, static_cast<std::uint32_t>(track_->failReadAt));
    // Each read hands out at most 4096 bytes, and 0 once the track's end is reached.
    const std::uint32_t count = std::min({static_cast<std::uint32_t>(bytes), 4096u, end - position_});
    if (count == 0) return 0;
    std::memcpy(destination, track_->pcm.data() + position_, count);
    position_ += count;
    return static_cast<long>(count);
}

bool FakeOggDecoder::Seek(std::int64_t frame) {
    // Every request is recorded, including those that fail.
    seeks.push_back(frame);
    if (!open_ || track_->failSeek || frame < 0) return false;
    const std::uint64_t byte = static_cast<std::uint64_t>(frame) * static_cast<std::uint64_t>(track_->format.BlockAlign());
    // Seeking exactly to the end is allowed, and the next Read then answers 0.
    if (byte > track_->pcm.size()) return false;
    position_ = static_cast<std::uint32_t>(byte);
    return true;
}

// Answers whole frames: the byte position divided by the block align.
std::int64_t FakeOggDecoder::Tell() { return open_ ? position_ / track_->format.BlockAlign() : 0; }

void FakeOggDecoder::Clear() {
    // Clearing a decoder that is not open does nothing and is not counted.
    if (!open_) return;
    open_ = false;
    track_ = nullptr;
    ++clears;
}

}  // namespace fakes
