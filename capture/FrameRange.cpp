/*
 * Parses the frame ranges and frame-name patterns a user types, turns ranges into chunk file names
 * and back, and checks that a set of chunks makes up a whole movie. A parsed range may still carry
 * the open end 0, so it goes through ClampFrameRange before ChunkFileName: an end written as 0000
 * would be refused by RangeInFileName. The ranges read back from names are what PlanJoin places
 * chunks by. The functions share no state; a failure returns nullopt, and those that take `error`
 * fill it in then.
 */
#include "capture/FrameRange.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace capture {

namespace {

// A whole number of at most nine digits, so no overflow is possible.
std::optional<int> Whole(const std::string& s) {
    // Signs, spaces and empty text stop here, so std::stoi sees digits only and cannot throw.
    // Leading zeros pass: "0120" gives 120.
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(s);
}

std::string Frames(int a, int b) { return a == b ? "frame " + std::to_string(a) : "frames " + std::to_string(a) + "-" + std::to_string(b); }

}  // namespace

std::optional<FrameRange> ParseFrameRange(const std::string& text, std::string& error) {
    const size_t dash = text.find('-');
    // Without a dash the length is npos, which takes the whole text; "7" becomes both ends, 7 to
    // 7.
    const std::string a = text.substr(0, dash);
    const std::string b = dash == std::string::npos ? a : text.substr(dash + 1);
    const auto first = Whole(a);
    // "240-" leaves `b` empty after a dash, which is the open end, stored as 0.
    const auto last = b.empty() && dash != std::string::npos ? std::optional<int>(0) : Whole(b);
    if (!first || !last || *first < 1) {
        error = "--frames must be A-B, A- or A with whole frame numbers from 1 (got \"" + text + "\")";
        return std::nullopt;
    }
    if (*last != 0 && *last < *first) {
        error = "--frames " + text + " is empty: it ends before it starts";
        return std::nullopt;
    }
    return FrameRange{*first, *last};
}

std::optional<FrameRange> ClampFrameRange(FrameRange range, int total, std::string& error) {
    if (range.first > total) {
        error = "--frames starts at frame " + std::to_string(range.first) + " but the movie has " +
                std::to_string(total) + " frames";
        return std::nullopt;
    }
    // With 240 frames, 120 to 500 becomes 120 to 240, and an open end becomes 240.
    range.last = range.last == 0 ? total : std::min(range.last, total);
    return range;
}

std::string ChunkFileName(const std::string& base, FrameRange range, const std::string& ext) {
    char digits[32];
    // Four digits is a minimum width: frame 12345 is written whole.
    std::snprintf(digits, sizeof digits, ".%04d-%04d", range.first, range.last);
    return base + digits + ext;
}

std::optional<FrameRange> RangeInFileName(const std::string& fileName) {
    const size_t ext = fileName.rfind('.');
    // A dot at position 0 must stop here, since ext - 1 would wrap and search the whole name
    // again.
    if (ext == std::string::npos || ext == 0) return std::nullopt;
    const size_t dot = fileName.rfind('.', ext - 1);
    if (dot == std::string::npos) return std::nullopt;
    const std::string span = fileName.substr(dot + 1, ext - dot - 1);
    const size_t dash = span.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const auto a = Whole(span.substr(0, dash)), b = Whole(span.substr(dash + 1));
    if (!a || !b || *a < 1 || *b < *a) return std::nullopt;
    return FrameRange{*a, *b};
}

std::string FramePattern::Name(int frame) const {
    char number[32];
    std::snprintf(number, sizeof number, "%0*d", digits, frame);
    return head + number + tail;
}

std::optional<FramePattern> ParseFramePattern(const std::string& text, std::string& error) {
    const size_t slash = text.rfind('/');
    // Only the file name is scanned, so a # or % in a directory name is plain text.
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    FramePattern p;
    int fields = 0;
    for (size_t i = nameAt; i < text.size(); ++i) {
        if (text[i] == '#') {
            size_t j = i;
            while (j < text.size() && text[j] == '#') ++j;
            p = {text.substr(0, i), text.substr(j), static_cast<int>(j - i)};
            ++fields;
            // The loop's own ++i then lands just past the run, so "####" counts as one field of
            // four digits.
            i = j - 1;
        } else if (text[i] == '%') {
            size_t j = i + 1;
            int digits = 1;
            // "%04d" gives 4 and moves j onto the 'd'; "%d" keeps 1. "%4d" and "%%" fail the check
            // for 'd' below.
            if (j + 1 < text.size() && text[j] == '0' && text[j + 1] >= '1' && text[j + 1] <= '9') {
                digits = text[j + 1] - '0';
                j += 2;
            }
            if (j >= text.size() || text[j] != 'd') {
                error = "--out: only #### or %04d may stand for the frame number (got \"" + text + "\")";
                return std::nullopt;
            }
            p = {text.substr(0, i), text.substr(j + 1), digits};
            ++fields;
            i = j;
        }
    }
    if (fields != 1) {
        error = "--out must hold the frame number once, as #### or %04d, in the file's name (got \"" + text + "\")";
        return std::nullopt;
    }
    // The length is tested first because size() - 4 would wrap on a shorter tail. The comparison
    // is case-sensitive.
    if (p.tail.size() < 4 || p.tail.compare(p.tail.size() - 4, 4, ".png") != 0) {
        error = "--out must end in .png for --format png (got \"" + text + "\")";
        return std::nullopt;
    }
    return p;
}

std::optional<std::vector<size_t>> PlanJoin(const std::vector<ChunkSpan>& chunks, int total, std::string& error) {
    // Where each chunk sits: its name's range, else right after the chunk before it.
    std::vector<FrameRange> at(chunks.size());
    int next = 1;
    for (size_t i = 0; i < chunks.size(); ++i) {
        const ChunkSpan& c = chunks[i];
        if (c.frames < 1) {
            error = c.name + " holds no frames";
            return std::nullopt;
        }
        if (c.range && c.range->last - c.range->first + 1 != c.frames) {
            error = c.name + " is named for " + Frames(c.range->first, c.range->last) + " but holds " +
                    std::to_string(c.frames) + " frames";
            return std::nullopt;
        }
        // An unnamed chunk of 30 frames listed after 1-120 is placed at 121-150.
        at[i] = c.range ? *c.range : FrameRange{next, next + c.frames - 1};
        next = at[i].last + 1;
    }
    std::vector<size_t> order(chunks.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indices into `chunks`, not the chunks, because the caller gets the copying order back.
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return at[x].first < at[y].first; });

    std::string missing, doubled;
    const auto add = [](std::string& list, int a, int b) { list += (list.empty() ? "" : ", ") + std::to_string(a) + (a == b ? "" : "-" + std::to_string(b)); };
    int covered = 0;  // frames 1..covered are in some chunk
    // Sweeps the chunks by first frame. For a total of 10 and chunks 1-4, 3-6 and 9-12, it finds
    // 3-4 doubled and 7-8 missing, and the check after the loop finds 11-12 past the end.
    for (size_t k = 0; k < order.size(); ++k) {
        const FrameRange r = at[order[k]];
        if (r.first > covered + 1) add(missing, covered + 1, std::min(r.first - 1, total));
        if (r.first <= covered) add(doubled, r.first, std::min(covered, r.last));
        // The maximum matters when a chunk lies inside an earlier one: 3-5 after 1-10 must leave
        // `covered` at 10.
        covered = std::max(covered, r.last);
    }
    if (covered < total) add(missing, covered + 1, total);
    std::string past;
    if (covered > total) add(past, total + 1, covered);
    if (!missing.empty() || !doubled.empty() || !past.empty()) {
        error = "the chunks do not make the movie's " + std::to_string(total) + " frames once each:";
        if (!missing.empty()) error += " missing " + missing + ";";
        if (!doubled.empty()) error += " in two chunks " + doubled + ";";
        if (!past.empty()) error += " past the movie's end " + past + ";";
        // At least one list was added, so the last character is its semicolon.
        error.pop_back();
        return std::nullopt;
    }
    return order;
}

}  // namespace capture
