// Regions as y-banded rectangle lists. Every operation sweeps the union of
// both operands' band edges; inside one slab each operand is a sorted list of
// x-spans, combined span by span. Equal neighbouring bands merge, so the
// representation of a pixel set is unique.
#include <algorithm>

#include "gdi/internal.h"

namespace tkf::gdi {

namespace {

using Span = std::pair<int, int>;

// Appends a band to `out`, merging it with the previous band when that one
// ends where this one starts and holds the same spans.
class Builder {
public:
    // Holds a reference, so the vector must outlive the builder; both callers pass a local result
    // that is still empty.
    explicit Builder(std::vector<RECT>& out) : out_(out) {}

    // Bands must arrive from top to bottom, because only the most recent one is a candidate for
    // merging. Spans must be sorted and disjoint, since they are stored as given.
    void band(int top, int bottom, const std::vector<Span>& spans) {
        if (top >= bottom || spans.empty()) {
            // An empty slab breaks the run: the band after a gap starts afresh even if its spans
            // equal those above the gap.
            last_top_ = last_bottom_ = INT32_MIN;
            last_start_ = out_.size();
            return;
        }
        // The previous band is everything from last_start_ to the end of the vector, so this is
        // its rectangle count.
        size_t n = out_.size() - last_start_;
        if (last_bottom_ == top && n == spans.size()) {
            bool same = true;
            for (size_t i = 0; i < n && same; ++i) {
                const RECT& r = out_[last_start_ + i];
                same = r.left == spans[i].first && r.right == spans[i].second;
            }
            if (same) {
                // Growing the old rectangles downwards replaces adding new ones: spans {0-10} for
                // 0-5 and then for 5-8 leave one rectangle, 0-8.
                for (size_t i = 0; i < n; ++i) out_[last_start_ + i].bottom = bottom;
                last_bottom_ = bottom;
                return;
            }
        }
        last_start_ = out_.size();
        for (const Span& s : spans) out_.push_back(RECT{s.first, top, s.second, bottom});
        last_top_ = top;
        last_bottom_ = bottom;
    }

private:
    std::vector<RECT>& out_;
    // Index in out_ of the last band's first rectangle; an index stays good when push_back
    // reallocates the vector.
    size_t last_start_ = 0;
    int last_top_ = INT32_MIN;
    int last_bottom_ = INT32_MIN;
};

// Spans of a banded rect list in the slab starting at y; `pos` walks forward.
void spans_at(const std::vector<RECT>& rects, size_t& pos, int y, std::vector<Span>& out) {
    // Calls sharing one `pos` must use ascending y, as skipped bands are never revisited.
    out.clear();
    while (pos < rects.size() && rects[pos].bottom <= y) ++pos;
    // A separate index reads the band while `pos` stays at its start, because a tall band may
    // cover several slabs and be read again for the next one.
    size_t i = pos;
    // If the next band starts below y, the slab lies in a gap and the result stays empty.
    if (i < rects.size() && rects[i].top <= y) {
        int top = rects[i].top;
        while (i < rects.size() && rects[i].top == top) {
            out.emplace_back(rects[i].left, rects[i].right);
            ++i;
        }
    }
}

enum Op { kOr, kAnd, kDiff, kXor };

// Example: a = {0-10}, b = {5-15}. The edges 0, 5, 10, 15 give {0-15} for kOr, {5-10} for kAnd,
// {0-5} for kDiff and {0-5, 10-15} for kXor.
void combine_spans(const std::vector<Span>& a, const std::vector<Span>& b, Op op,
                   std::vector<Span>& out) {
    out.clear();
    // Walk the x edges of both lists; `in_a`/`in_b` tell whether we are inside.
    size_t ia = 0, ib = 0;
    bool in_a = false, in_b = false;
    int start = 0;
    bool inside = false;
    while (ia < a.size() * 2 || ib < b.size() * 2) {
        // Each span counts as two edges: an even index is its left side, an odd one its right. An
        // exhausted list yields INT32_MAX so that the other list's edges come first.
        int xa = ia < a.size() * 2 ? (ia % 2 ? a[ia / 2].second : a[ia / 2].first) : INT32_MAX;
        int xb = ib < b.size() * 2 ? (ib % 2 ? b[ib / 2].second : b[ib / 2].first) : INT32_MAX;
        int x = std::min(xa, xb);
        if (xa == x) {
            in_a = !in_a;
            ++ia;
        }
        // Not an else: edges at the same x must both flip before the state is judged. With kOr,
        // {0-5} and {5-10} then stay inside at 5 and give one span, 0-10.
        if (xb == x) {
            in_b = !in_b;
            ++ib;
        }
        bool now;
        switch (op) {
        case kOr: now = in_a || in_b; break;
        case kAnd: now = in_a && in_b; break;
        case kDiff: now = in_a && !in_b; break;
        default: now = in_a != in_b; break;
        }
        if (now && !inside) {
            start = x;
            inside = true;
        } else if (!now && inside) {
            inside = false;
            // When spans of one operand touch, the output closes and reopens at the same x;
            // extending the last span keeps the result free of touching spans.
            if (!out.empty() && out.back().second == start)
                out.back().second = x;
            else if (x > start)
                out.emplace_back(start, x);
        }
    }
}

// Between two neighbouring values of ys no rectangle of either operand starts or ends, so the
// spans found at a slab's top hold for its full height. For kOr, a 0-10 square and a 5-15 square
// give slabs 0-5, 5-10 and 10-15.
std::vector<RECT> combine(const std::vector<RECT>& a, const std::vector<RECT>& b, Op op) {
    std::vector<int> ys;
    ys.reserve((a.size() + b.size()) * 2);
    for (const RECT& r : a) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    for (const RECT& r : b) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<RECT> out;
    Builder builder(out);
    // One cursor per operand, kept across slabs, so each list is walked forward just once.
    size_t pa = 0, pb = 0;
    std::vector<Span> sa, sb, so;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        spans_at(a, pa, ys[i], sa);
        spans_at(b, pb, ys[i], sb);
        combine_spans(sa, sb, op, so);
        builder.band(ys[i], ys[i + 1], so);
    }
    return out;
}

}  // namespace

Region::Region(const RECT& rc) {
    // An empty or inverted rectangle gives an empty region; intersected() relies on this when two
    // rectangles do not overlap.
    if (rc.left < rc.right && rc.top < rc.bottom) rects_.push_back(rc);
}

Region::Region(int left, int top, int right, int bottom) : Region(RECT{left, top, right, bottom}) {}

RECT Region::bbox() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    RECT b = rects_.front();
    // Bands run from top to bottom, so the first and last rectangles settle the vertical extent;
    // left and right need the full scan.
    b.bottom = rects_.back().bottom;
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.right = std::max(b.right, r.right);
    }
    return b;
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rects_) {
        // Tops never decrease along the list, so no later rectangle can reach y. Right and bottom
        // edges are exclusive.
        if (r.top > y) break;
        if (y < r.bottom && x >= r.left && x < r.right) return true;
    }
    return false;
}

bool Region::intersects(const RECT& rc) const {
    // Needed because a zero-width rc inside a rectangle would pass the overlap test below: 5-5
    // against 0-10 satisfies both x comparisons.
    if (rc.left >= rc.right || rc.top >= rc.bottom) return false;
    for (const RECT& r : rects_) {
        if (r.top >= rc.bottom) break;
        if (r.bottom > rc.top && r.left < rc.right && r.right > rc.left) return true;
    }
    return false;
}

Region Region::united(const Region& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    Region r;
    r.rects_ = combine(rects_, o.rects_, kOr);
    return r;
}

Region Region::intersected(const Region& o) const {
    Region r;
    if (empty() || o.empty()) return r;
    if (is_rect() && o.is_rect()) {
        const RECT& a = rects_[0];
        const RECT& b = o.rects_[0];
        return Region(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom));
    }
    r.rects_ = combine(rects_, o.rects_, kAnd);
    return r;
}

Region Region::subtracted(const Region& o) const {
    // The order of operands matters here: this region is `a` in the kDiff sweep, and only its
    // pixels can survive.
    if (empty() || o.empty()) return *this;
    Region r;
    r.rects_ = combine(rects_, o.rects_, kDiff);
    return r;
}

Region Region::xored(const Region& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    Region r;
    r.rects_ = combine(rects_, o.rects_, kXor);
    return r;
}

// Moves the region in place. A uniform shift keeps band order and span gaps, so no rebuild is
// needed.
Region& Region::offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
    return *this;
}

// Comparing the lists pairwise is enough to compare pixel sets only because equal sets have
// identical lists; code that fills rects_ must keep that form.
bool Region::operator==(const Region& o) const {
    if (rects_.size() != o.rects_.size()) return false;
    for (size_t i = 0; i < rects_.size(); ++i) {
        const RECT& a = rects_[i];
        const RECT& b = o.rects_[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom)
            return false;
    }
    return true;
}

// Accepts rectangles in any order, overlapping or duplicated, and sweeps them all at once instead
// of uniting them one by one.
Region Region::from_rects(std::vector<RECT> rects) {
    rects.erase(std::remove_if(rects.begin(), rects.end(),
                               [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }),
                rects.end());
    Region out;
    if (rects.empty()) return out;
    // Sorting by top lets `next` admit rectangles in a single pass. It must come before `active`
    // takes pointers into the vector, which is not modified afterwards.
    std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    std::vector<int> ys;
    ys.reserve(rects.size() * 2);
    for (const RECT& r : rects) {
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    Builder builder(out.rects_);
    std::vector<const RECT*> active;
    size_t next = 0;
    std::vector<Span> spans, merged;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        int y = ys[i];
        // Bottoms are exclusive, so a rectangle ending at y has no part in the slab starting
        // there.
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const RECT* r) { return r->bottom <= y; }),
                     active.end());
        while (next < rects.size() && rects[next].top <= y) active.push_back(&rects[next++]);
        spans.clear();
        for (const RECT* r : active) spans.emplace_back(r->left, r->right);
        // With spans ordered by left edge, each one can only join the last merged span.
        std::sort(spans.begin(), spans.end());
        merged.clear();
        for (const Span& s : spans) {
            // The <= also joins touching spans: 0-5 and 5-9 become 0-9. The max keeps a nested
            // span from shortening its container: 0-10 followed by 2-4 stays 0-10.
            if (!merged.empty() && s.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, s.second);
            else
                merged.push_back(s);
        }
        builder.band(y, ys[i + 1], merged);
    }
    return out;
}

}  // namespace tkf::gdi
