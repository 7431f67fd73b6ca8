/*
 * Opens an AVI from a file or a memory buffer and hands out its pictures by time and its sound as
 * a queue of stereo floats. FFmpeg reads through the Input callbacks that open_input installs.
 * Pictures and sound come from one demuxer: read_packet queues video packets and decodes sound
 * packets at once, so show_at and fill_sound each move the other stream forward too. One picture
 * is kept decoded ahead of the current one, which tells show_at when to stop. The sound queue is
 * shared with the mixer, so sound_mutex_ guards it.
 */
#include "mm/video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "mm/mixer.h"

namespace tkf::mm {

namespace {
// The static initialiser runs once per process; the level it sets is global to FFmpeg.
void quiet_ffmpeg() {
    static bool done = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)done;
}

// Null on any failure, with the context already freed; otherwise the caller owns the context.
AVCodecContext* open_decoder(AVFormatContext* fmt, int stream) {
    AVStream* st = fmt->streams[stream];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx) return nullptr;
    if (avcodec_parameters_to_context(ctx, st->codecpar) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    // Frame threading would hold back a picture for each extra thread; a single thread avoids that
    // delay.
    ctx->thread_count = 1;
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}
}  // namespace

// The bytes the demuxer reads: an open file or a buffer.
struct VideoFile::Input {
    // Null when the input is a buffer, whose data is then in bytes. The file is owned and closed
    // here, the buffer is not.
    std::FILE* file = nullptr;
    std::span<const uint8_t> bytes;
    // Follows the file's own position too, so SEEK_CUR works the same for both sources.
    int64_t pos = 0;
    int64_t size = 0;
    ~Input() {
        if (file) std::fclose(file);
    }

    // FFmpeg wants an error code at the end of the data, not 0, so a request that yields nothing
    // gives AVERROR_EOF. A failed fread ends the data in the same way.
    static int read(void* opaque, uint8_t* buf, int n) {
        auto* in = static_cast<Input*>(opaque);
        if (n <= 0) return 0;
        size_t got;
        if (in->file) {
            got = std::fread(buf, 1, size_t(n), in->file);
        } else {
            // seek sets no upper limit, so pos may lie past size; the clamp turns such a read into
            // the end of the data.
            int64_t left = std::max<int64_t>(0, in->size - in->pos);
            got = size_t(std::min<int64_t>(left, n));
            if (got) std::memcpy(buf, in->bytes.data() + in->pos, got);
        }
        in->pos += int64_t(got);
        return got ? int(got) : AVERROR_EOF;
    }

    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* in = static_cast<Input*>(opaque);
        // AVSEEK_SIZE asks for the length and must leave the position alone. AVSEEK_FORCE is a
        // flag mixed into whence, so it is masked off before the switch.
        if (whence & AVSEEK_SIZE) return in->size;
        int64_t base = 0;
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = in->pos; break;
        case SEEK_END: base = in->size; break;
        default: return -1;
        }
        // base is never negative, so only a positive offset can overflow, and the first test rules
        // that out before the sum is made. A target before byte 0 is refused.
        if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0) return -1;
        int64_t to = base + offset;
        if (in->file && ::fseeko(in->file, off_t(to), SEEK_SET) != 0) return -1;
        in->pos = to;
        return to;
    }
};

VideoFile::VideoFile() = default;

std::unique_ptr<VideoFile> VideoFile::open(const std::string& path, bool with_sound, std::string& why) {
    auto in = std::make_unique<Input>();
    in->file = std::fopen(path.c_str(), "rb");
    // The size is found by seeking to the end; the file is then rewound to agree with pos, which
    // starts at 0.
    if (!in->file || ::fseeko(in->file, 0, SEEK_END) != 0 || (in->size = ::ftello(in->file)) < 0 ||
        ::fseeko(in->file, 0, SEEK_SET) != 0) {
        why = "unreadable";
        return nullptr;
    }
    return open_input(std::move(in), with_sound, why);
}

std::unique_ptr<VideoFile> VideoFile::open_memory(std::span<const uint8_t> bytes, bool with_sound, std::string& why) {
    auto in = std::make_unique<Input>();
    in->bytes = bytes;
    in->size = int64_t(bytes.size());
    return open_input(std::move(in), with_sound, why);
}

// Opens either source. Resources go into v as they are made, so an early return lets the
// destructor release what exists so far.
std::unique_ptr<VideoFile> VideoFile::open_input(std::unique_ptr<Input> in, bool with_sound, std::string& why) {
    quiet_ffmpeg();
    std::unique_ptr<VideoFile> v(new VideoFile);
    v->in_ = std::move(in);
    constexpr int kBuffer = 1 << 15;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
    if (buffer) v->io_ = avio_alloc_context(buffer, kBuffer, 0, v->in_.get(), &Input::read, nullptr, &Input::seek);
    if (!v->io_) {
        av_free(buffer);
        why = "unreadable";
        return nullptr;
    }
    v->fmt_ = avformat_alloc_context();
    if (!v->fmt_) {
        why = "unreadable";
        return nullptr;
    }
    v->fmt_->pb = v->io_;
    // Tells FFmpeg that the io context is not its own: avformat_close_input leaves it alone and
    // the destructor frees it.
    v->fmt_->flags |= AVFMT_FLAG_CUSTOM_IO;
    const AVInputFormat* avi = av_find_input_format("avi");
    if (!avi || avformat_open_input(&v->fmt_, nullptr, avi, nullptr) < 0) {
        v->fmt_ = nullptr;  // freed by the failed open
        why = "unreadable";
        return nullptr;
    }
    if (avformat_find_stream_info(v->fmt_, nullptr) < 0) {
        why = "no-streams";
        return nullptr;
    }
    v->vstream_ = av_find_best_stream(v->fmt_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (v->vstream_ < 0) {
        why = "no-video";
        return nullptr;
    }
    v->vctx_ = open_decoder(v->fmt_, v->vstream_);
    if (!v->vctx_ || v->vctx_->width <= 0 || v->vctx_->height <= 0 || v->vctx_->width > 4096 ||
        v->vctx_->height > 4096) {
        why = "no-decoder";
        return nullptr;
    }
    AVStream* st = v->fmt_->streams[v->vstream_];
    v->width_ = v->vctx_->width;
    v->height_ = v->vctx_->height;
    AVRational fr = st->avg_frame_rate.num ? st->avg_frame_rate : st->r_frame_rate;
    double fps = fr.num && fr.den ? av_q2d(fr) : 0;
    // A missing or absurd rate becomes 15, so the divisions by fps_ never meet a zero. The negated
    // test catches NaN as well.
    if (!(fps > 0.1 && fps < 1000)) fps = 15;
    v->fps_ = fps;
    v->vtime_base_ = av_q2d(st->time_base);
    double len_s = 0;
    // The stream's frame count comes first, then its duration, then the file's: 150 frames at 15
    // fps give 10 s, stored as 10000 ms. The one-day limit keeps the milliseconds within 32 bits.
    if (st->nb_frames > 0) len_s = double(st->nb_frames) / fps;
    else if (st->duration > 0 && st->duration != AV_NOPTS_VALUE) len_s = double(st->duration) * v->vtime_base_;
    else if (v->fmt_->duration > 0) len_s = double(v->fmt_->duration) / AV_TIME_BASE;
    if (!(len_s >= 0 && len_s < 24 * 3600)) {
        why = "bad-length";
        return nullptr;
    }
    v->length_ms_ = uint32_t(std::lround(len_s * 1000));
    v->frames_ = st->nb_frames > 0 ? uint32_t(st->nb_frames) : uint32_t(std::lround(len_s * fps));

    if (with_sound) {
        v->astream_ = av_find_best_stream(v->fmt_, AVMEDIA_TYPE_AUDIO, -1, v->vstream_, nullptr, 0);
        if (v->astream_ >= 0) {
            v->actx_ = open_decoder(v->fmt_, v->astream_);
            if (v->actx_) {
                AVChannelLayout out_layout;
                av_channel_layout_default(&out_layout, 2);
                if (swr_alloc_set_opts2(&v->swr_, &out_layout, AV_SAMPLE_FMT_FLT, kMixRate,
                                        &v->actx_->ch_layout, v->actx_->sample_fmt,
                                        v->actx_->sample_rate, 0, nullptr) < 0 ||
                    swr_init(v->swr_) < 0) {
                    swr_free(&v->swr_);
                    avcodec_free_context(&v->actx_);
                }
            }
            // Sound that cannot be decoded or converted does not fail the open. With -1 here
            // read_packet drops its packets and sound_from leaves sound off.
            if (!v->actx_) v->astream_ = -1;
        }
    }

    v->cur_ = av_frame_alloc();
    v->next_ = av_frame_alloc();
    // Proves that the stream decodes and fills the look-ahead. There is still no current picture
    // until show_at is called.
    v->have_next_ = v->decode_next(v->next_);
    if (!v->have_next_) {
        why = "undecodable";
        return nullptr;
    }
    v->next_ms_ = v->frame_ms(v->next_, 0);
    return v;
}

// io_ goes after the format context that refers to it, and in_, which the callbacks use, is
// destroyed after this body has run.
VideoFile::~VideoFile() {
    for (AVPacket* p : vpackets_) av_packet_free(&p);
    if (cur_) av_frame_free(&cur_);
    if (next_) av_frame_free(&next_);
    if (sws_) sws_freeContext(sws_);
    if (swr_) swr_free(&swr_);
    if (vctx_) avcodec_free_context(&vctx_);
    if (actx_) avcodec_free_context(&actx_);
    if (fmt_) avformat_close_input(&fmt_);
    if (fmt_) avformat_free_context(fmt_);
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

// Times are relative to the stream's start. Without a usable timestamp the pictures are spaced
// evenly by index: at 15 fps, index 2 gives 133 ms.
uint32_t VideoFile::frame_ms(const AVFrame* f, int index) const {
    int64_t pts = f->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = f->pts;
    if (pts != AV_NOPTS_VALUE && vtime_base_ > 0) {
        int64_t start = fmt_->streams[vstream_]->start_time;
        if (start != AV_NOPTS_VALUE) pts -= start;
        double ms = double(pts) * vtime_base_ * 1000.0;
        if (ms >= 0 && ms < 24.0 * 3600 * 1000) return uint32_t(std::lround(ms));
    }
    return uint32_t(std::lround(index * 1000.0 / fps_));
}

// True means that some packet was read, not that it was video, so callers look at vpackets_ again.
// A read error counts as the end, and eof_ stays set until restart.
bool VideoFile::read_packet() {
    if (eof_) return false;
    AVPacket* p = av_packet_alloc();
    if (!p) return false;
    if (av_read_frame(fmt_, p) < 0) {
        av_packet_free(&p);
        eof_ = true;
        return false;
    }
    if (p->stream_index == vstream_) {
        vpackets_.push_back(p);
        return true;
    }
    if (p->stream_index == astream_ && sound_on_) decode_audio(p);
    av_packet_free(&p);
    return true;
}

// Takes a picture if one is ready and feeds a packet only when the decoder answers EAGAIN. At the
// end of the input one null packet drains the pictures still held inside the decoder.
bool VideoFile::decode_next(AVFrame* into) {
    int errors = 0;
    for (;;) {
        int r = avcodec_receive_frame(vctx_, into);
        if (r == 0) {
            ++decoded_;
            return true;
        }
        if (r == AVERROR_EOF) return false;
        if (r != AVERROR(EAGAIN)) {
            if (++errors > 64) return false;  // a damaged stream: give up
            continue;
        }
        if (vpackets_.empty() && !read_packet()) {
            if (flushed_) return false;
            flushed_ = true;
            avcodec_send_packet(vctx_, nullptr);
            continue;
        }
        if (vpackets_.empty()) continue;  // read something else; try again
        AVPacket* p = vpackets_.front();
        vpackets_.pop_front();
        int s = avcodec_send_packet(vctx_, p);
        av_packet_free(&p);
        if (s < 0 && s != AVERROR(EAGAIN) && ++errors > 64) return false;
    }
}

void VideoFile::decode_audio(AVPacket* pkt) {
    if (!actx_ || !swr_) return;
    if (avcodec_send_packet(actx_, pkt) < 0) return;
    AVFrame* f = av_frame_alloc();
    if (!f) return;
    AVStream* st = fmt_->streams[astream_];
    while (avcodec_receive_frame(actx_, f) == 0) {
        int64_t pts = f->best_effort_timestamp;
        double start_ms = pts == AV_NOPTS_VALUE ? 0 : double(pts) * av_q2d(st->time_base) * 1000.0;
        double dur_ms = f->sample_rate > 0 ? f->nb_samples * 1000.0 / f->sample_rate : 0;
        // With a start of 1000 ms, a sound frame covering 900 to 950 is dropped, but one covering
        // 980 to 1030 is kept whole.
        if (start_ms + dur_ms < sound_skip_ms_) {
            av_frame_unref(f);
            continue;
        }
        // The 256 spare frames leave room for samples the resampler kept from earlier calls.
        int max_out = int(int64_t(f->nb_samples) * kMixRate / std::max(f->sample_rate, 1)) + 256;
        std::vector<float> buf(size_t(max_out) * 2);
        uint8_t* outp[1] = {reinterpret_cast<uint8_t*>(buf.data())};
        int n = swr_convert(swr_, outp, max_out, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
        if (n > 0) {
            std::lock_guard<std::mutex> lock(sound_mutex_);
            sound_.insert(sound_.end(), buf.begin(), buf.begin() + 2 * n);
        }
        av_frame_unref(f);
    }
    av_frame_free(&f);
}

// Queued packets and decoder state belong to the old position and are cleared before reading
// again. eof_ and flushed_ must be reset too, or decode_next could get no new packets.
bool VideoFile::restart() {
    for (AVPacket* p : vpackets_) av_packet_free(&p);
    vpackets_.clear();
    int64_t start = fmt_->streams[vstream_]->start_time;
    if (start == AV_NOPTS_VALUE) start = 0;
    av_seek_frame(fmt_, vstream_, start, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(vctx_);
    if (actx_) avcodec_flush_buffers(actx_);
    eof_ = false;
    flushed_ = false;
    have_cur_ = false;
    cur_index_ = -1;
    have_next_ = decode_next(next_);
    if (have_next_) next_ms_ = frame_ms(next_, 0);
    return have_next_;
}

// With pictures at 0, 67 and 133 ms, a first call for 100 swaps twice: the picture at 67 becomes
// current and the one at 133 waits in next_. Pictures passed on the way are decoded but not shown.
bool VideoFile::show_at(uint32_t ms) {
    if (have_cur_ && ms < cur_ms_) restart();
    bool changed = false;
    while (have_next_ && next_ms_ <= ms) {
        std::swap(cur_, next_);
        have_cur_ = true;
        cur_ms_ = next_ms_;
        ++cur_index_;
        changed = true;
        have_next_ = decode_next(next_);
        // Keeps start times from going backwards when timestamps do.
        if (have_next_) next_ms_ = std::max(frame_ms(next_, cur_index_ + 1), cur_ms_);
    }
    return changed;
}

uint32_t VideoFile::next_frame_ms() const { return have_next_ ? next_ms_ : UINT32_MAX; }

bool VideoFile::render_bgr(int w, int h, uint8_t* out, int pitch) {
    if (!have_cur_ || w <= 0 || h <= 0) return false;
    // The scaler is reused while sizes and format stay the same and replaced otherwise, so the
    // result must be stored back.
    sws_ = sws_getCachedContext(sws_, cur_->width, cur_->height, AVPixelFormat(cur_->format), w, h,
                                AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) return false;
    uint8_t* dst[4] = {out, nullptr, nullptr, nullptr};
    int stride[4] = {pitch, 0, 0, 0};
    sws_scale(sws_, cur_->data, cur_->linesize, 0, cur_->height, dst, stride);
    return true;
}

// The demuxer is not moved. Sound packets read from now on are decoded, and decode_audio drops
// frames that end before ms.
void VideoFile::sound_from(uint32_t ms) {
    std::lock_guard<std::mutex> lock(sound_mutex_);
    sound_.clear();
    sound_on_ = astream_ >= 0;
    sound_skip_ms_ = ms;
}

void VideoFile::sound_stop() {
    std::lock_guard<std::mutex> lock(sound_mutex_);
    sound_.clear();
    sound_on_ = false;
}

// Leaves the part of out beyond the queued samples untouched, so the caller must have cleared it.
void VideoFile::pull_sound(float* out, int frames) {
    std::lock_guard<std::mutex> lock(sound_mutex_);
    size_t n = std::min(sound_.size(), size_t(frames) * 2);
    std::copy(sound_.begin(), sound_.begin() + long(n), out);
    sound_.erase(sound_.begin(), sound_.begin() + long(n));
}

void VideoFile::fill_sound(uint32_t ms) {
    if (!sound_on_) return;
    size_t want = size_t(ms) * kMixRate / 1000 * 2;
    // The limit on waiting video packets keeps a file with little sound from being read into
    // memory while looking for more.
    for (int guard = 0; guard < 512 && !eof_ && vpackets_.size() < 256; ++guard) {
        {
            // The lock ends with this scope because read_packet may reach decode_audio, which
            // takes the same non-recursive mutex.
            std::lock_guard<std::mutex> lock(sound_mutex_);
            if (sound_.size() >= want) return;
        }
        read_packet();
    }
}

}  // namespace tkf::mm
