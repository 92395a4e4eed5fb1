#pragma once
// Decoding pictures off the main thread. A texture whose file has been read but not decoded
// holds a PictureJob; the decoder's one worker thread works through the jobs in the order they
// came, once it has been started (after the first frame is on the screen, so that start-up
// decodes only what that frame shows). Whoever needs a picture first takes it: a job the worker
// has not begun is decoded there and then, one it is decoding is waited for; nothing else is.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/ImageLoader.h"

class PictureJob {
public:
    PictureJob(platform::ImageLoader& images, std::string fileName, platform::EncodedImage file, int width,
               int height, std::uint32_t colourKey);
    const std::string& FileName() const { return fileName_; }
    // The texture's pixels (Texture::MakeCanvas of the decoded file), once; empty when the file
    // could not be decoded.
    platform::Image Take();
    // Whether the pixels are decoded and waiting to be taken.
    bool Ready() const;

private:
    friend class PictureDecoder;
    enum class State { Queued, Decoding, Done };
    // Claims a queued job for the caller; false when someone else has it.
    bool Claim();
    // Decodes a claimed job, without the lock, and hands the result over.
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Queued;
    platform::ImageLoader& images_;
    const std::string fileName_;
    platform::EncodedImage file_;
    int width_;
    int height_;
    std::uint32_t colourKey_;
    platform::Image canvas_;
};

class PictureDecoder {
public:
    PictureDecoder() = default;
    ~PictureDecoder();  // stops and joins the worker; jobs left are decoded by whoever takes them
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // A job for the worker; it is not begun before Start. Jobs whose textures are gone by then
    // are skipped.
    std::shared_ptr<PictureJob> Add(platform::ImageLoader& images, std::string fileName, platform::EncodedImage file,
                                    int width, int height, std::uint32_t colourKey);
    // Starts the worker (once; later calls do nothing). Without a thread the jobs are decoded
    // when taken.
    void Start();
    // Stops the worker after the job in hand and joins it (before the loader it decodes with
    // goes); the jobs left are decoded by whoever takes them. Start does nothing afterwards.
    void Stop();
    // Jobs handed to the worker and not yet begun or skipped.
    std::size_t Waiting() const;

private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<PictureJob>> queue_;
    bool stop_ = false;
    std::thread worker_;
};
