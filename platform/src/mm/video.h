// AVI files decoded with FFmpeg: frames in order with their times, scaled
// into 24-bit pixels on request, and the sound as stereo float samples at
// the mix rate.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

struct AVIOContext;
struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct SwrContext;

namespace tkf::mm {

class VideoFile {
public:
    // nullptr when the file cannot be opened, is not an AVI file, has no
    // video stream or its first frame cannot be decoded; `why` says which.
    // Only the AVI demuxer reads it, through our own reads of the file (no
    // other format, protocol or file is ever opened for it).
    static std::unique_ptr<VideoFile> open(const std::string& host_path, bool with_sound, std::string& why);
    // The same over bytes in memory, which must outlive the object.
    static std::unique_ptr<VideoFile> open_memory(std::span<const uint8_t> bytes, bool with_sound, std::string& why);
    ~VideoFile();

    int width() const { return width_; }
    int height() const { return height_; }
    double fps() const { return fps_; }
    uint32_t length_ms() const { return length_ms_; }
    uint32_t frame_count() const { return frames_; }

    // Makes the frame shown at `ms` (the last one starting at or before it)
    // current; decodes forward, or seeks back first. True when the current
    // frame changed.
    bool show_at(uint32_t ms);
    // Start time of the frame after the current one (UINT32_MAX: none).
    uint32_t next_frame_ms() const;
    // Index of the current frame (-1: none yet).
    int current_index() const { return cur_index_; }
    // The stream gave out well before the length its header states (a cut
    // or damaged file): no frame follows and frames are missing.
    bool broken() const { return !have_next_ && cur_index_ + 2 < int(frames_); }
    uint32_t current_ms() const { return cur_ms_; }
    // The current frame scaled to w x h, 24-bit BGR, top-down rows of
    // `pitch` bytes (at least 3 * w). False without a frame.
    bool render_bgr(int w, int h, uint8_t* out, int pitch);

    // Sound: starts producing from `ms`, or stops. Pulled by the mixer.
    void sound_from(uint32_t ms);
    void sound_stop();
    // Fills the mixer with up to `frames` frames; the rest stays silent.
    void pull_sound(float* out, int frames);
    // Reads ahead so that about `ms` of sound is queued (main thread).
    void fill_sound(uint32_t ms);

private:
    struct Input;
    VideoFile();
    static std::unique_ptr<VideoFile> open_input(std::unique_ptr<Input> in, bool with_sound, std::string& why);
    bool read_packet();              // false at the end or on an error
    bool decode_next(AVFrame* into); // the next video frame
    void decode_audio(AVPacket* pkt);
    bool restart();                  // back to the first frame
    uint32_t frame_ms(const AVFrame* f, int index) const;

    std::unique_ptr<Input> in_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* fmt_ = nullptr;
    AVCodecContext* vctx_ = nullptr;
    AVCodecContext* actx_ = nullptr;
    SwsContext* sws_ = nullptr;
    SwrContext* swr_ = nullptr;
    int vstream_ = -1, astream_ = -1;
    int width_ = 0, height_ = 0;
    double fps_ = 15;
    double vtime_base_ = 0;
    uint32_t length_ms_ = 0, frames_ = 0;
    std::deque<AVPacket*> vpackets_;
    bool eof_ = false;
    bool flushed_ = false;

    AVFrame* cur_ = nullptr;
    AVFrame* next_ = nullptr;
    bool have_cur_ = false, have_next_ = false;
    int cur_index_ = -1;
    uint32_t cur_ms_ = 0, next_ms_ = 0;
    int decoded_ = 0;

    bool sound_on_ = false;
    uint32_t sound_skip_ms_ = 0;  // drop sound before this time after a seek
    std::mutex sound_mutex_;
    std::deque<float> sound_;
};

}  // namespace tkf::mm
