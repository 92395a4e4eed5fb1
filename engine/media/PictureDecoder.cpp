/*
 * Holds each picture's encoded file until one thread decodes it: the worker or whoever first takes
 * the picture. Claim moves a job from Queued to Decoding under the job's lock, so only one caller
 * decodes it. Run publishes the pixels, marks the job Done and wakes any waiters, and Take waits
 * on that. The decoder's queue holds weak pointers, so a job nobody holds any more is popped and
 * dropped. Work takes the entries in order under the decoder's lock and decodes each outside it.
 */
#include "engine/media/PictureDecoder.h"

#include <system_error>
#include <utility>

#include "engine/media/Texture.h"

PictureJob::PictureJob(platform::ImageLoader& images, std::string fileName, platform::EncodedImage file, int width,
                       int height, std::uint32_t colourKey)
    : images_(images), fileName_(std::move(fileName)), file_(std::move(file)), width_(width), height_(height), colourKey_(colourKey) {}

// The check and the change happen under one lock, so each job gives true to only one caller; every
// later caller finds Decoding or Done.
bool PictureJob::Claim() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Queued) return false;
    state_ = State::Decoding;
    return true;
}

void PictureJob::Run() {
    platform::Image file;
    platform::Image canvas;
    // Decoding runs outside the lock, so Ready does not block on it. When decoding fails, canvas
    // stays empty.
    if (images_.Decode(file_, file)) canvas = Texture::MakeCanvas(file, width_, height_, colourKey_);
    // Only the claimant reaches this line, so dropping the encoded bytes here races with nothing.
    file_ = platform::EncodedImage{};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The canvas is stored before Done is set, both under the lock, so a waiter that sees Done
        // reads finished pixels.
        canvas_ = std::move(canvas);
        state_ = State::Done;
    }
    done_.notify_all();
}

platform::Image PictureJob::Take() {
    // Decodes here when nobody has claimed the job yet; otherwise waits for whoever did.
    if (Claim()) Run();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
    // Moved out, so the pixels go to the first taker only.
    return std::move(canvas_);
}

bool PictureJob::Ready() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Done;
}

PictureDecoder::~PictureDecoder() { Stop(); }

void PictureDecoder::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so the worker's wait predicate cannot miss it.
        stop_ = true;
    }
    wake_.notify_all();
    // The check lets Stop run after a failed Start or a second Stop.
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<PictureJob> PictureDecoder::Add(platform::ImageLoader& images, std::string fileName,
                                                platform::EncodedImage file, int width, int height,
                                                std::uint32_t colourKey) {
    auto job = std::make_shared<PictureJob>(images, std::move(fileName), std::move(file), width, height, colourKey);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
    }
    wake_.notify_one();
    return job;
}

void PictureDecoder::Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A running worker, or one already stopped, makes this call do nothing.
    if (worker_.joinable() || stop_) return;
    try {
        worker_ = std::thread(&PictureDecoder::Work, this);
    } catch (const std::system_error&) {
        // No second thread: every picture is decoded on the main thread when first needed.
    }
}

std::size_t PictureDecoder::Waiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void PictureDecoder::Work() {
    for (;;) {
        std::shared_ptr<PictureJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Stop is tested before the queue, so jobs still queued are left for their takers.
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            // lock() gives null for a job whose last owner is gone. The entry is popped either
            // way, so Waiting counts only entries not yet reached.
            job = queue_.front().lock();
            queue_.pop_front();
        }
        // Claim fails when a taker got there first.
        if (job && job->Claim()) job->Run();
    }
}
