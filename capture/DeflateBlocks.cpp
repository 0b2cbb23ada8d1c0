#include "capture/DeflateBlocks.h"

#include <bit>
#include <iterator>
#include <cstring>

namespace capture {

namespace {

static_assert(std::endian::native == std::endian::little, "DeflateBlocks reads the bit stream 64 bits at a time");

constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The stream's bits through a 64-bit buffer refilled eight bytes at a time; zeros past the end,
// which Overrun() tells.
class BitStream {
public:
    explicit BitStream(std::span<const uint8_t> bytes) : p_(bytes.data()), n_(bytes.size()) {}
    // At least 48 bits in Buffered().
    void Refill() {
        if (avail_ >= 48) return;
        if (next_ + 8 <= n_) {
            uint64_t w;
            std::memcpy(&w, p_ + next_, 8);
            buf_ |= w << avail_;
            next_ += static_cast<size_t>((63 - avail_) >> 3);
            avail_ |= 56;
            return;
        }
        while (avail_ <= 56) {
            buf_ |= static_cast<uint64_t>(next_ < n_ ? p_[next_] : 0) << avail_;
            ++next_;
            avail_ += 8;
        }
    }
    uint64_t Buffered() const { return buf_; }
    void Drop(int bits) {
        buf_ >>= bits;
        avail_ -= bits;
    }
    uint32_t Take(int bits) {
        Refill();
        const uint32_t v = static_cast<uint32_t>(buf_ & ((uint64_t{1} << bits) - 1));
        Drop(bits);
        return v;
    }
    // Moves to byte `at` of the stream.
    void Seek(size_t at) {
        next_ = at;
        buf_ = 0;
        avail_ = 0;
    }
    size_t Pos() const { return next_ * 8 - static_cast<size_t>(avail_); }
    bool Overrun() const { return Pos() > n_ * 8; }
    const uint8_t* Bytes() const { return p_; }

private:
    const uint8_t* p_;
    size_t n_;
    size_t next_ = 0;  // the next byte to load
    uint64_t buf_ = 0;
    int avail_ = 0;    // bits in buf_
};

// A canonical Huffman code: codes up to kFast bits are looked up at once, longer ones are read a
// bit at a time.
class HuffmanCode {
public:
    bool Build(const uint8_t* lengths, int n) {
        std::memset(count_, 0, sizeof count_);
        for (int s = 0; s < n; ++s) ++count_[lengths[s]];
        count_[0] = 0;
        int left = 1;
        for (int len = 1; len <= 15; ++len) {
            left = (left << 1) - count_[len];
            if (left < 0) return false;  // more codes than the lengths allow
        }
        uint16_t offset[16];
        offset[1] = 0;
        for (int len = 1; len < 15; ++len) offset[len + 1] = static_cast<uint16_t>(offset[len] + count_[len]);
        for (int s = 0; s < n; ++s)
            if (lengths[s]) symbols_[offset[lengths[s]]++] = static_cast<uint16_t>(s);
        std::memset(fast_, 0, sizeof fast_);
        int code = 0, index = 0;
        for (int len = 1; len <= kFast; ++len) {
            for (int i = 0; i < count_[len]; ++i, ++code, ++index) {
                // Codes are sent from their top bit down, so the stream holds them reversed.
                int reversed = 0;
                for (int b = 0; b < len; ++b) reversed |= ((code >> b) & 1) << (len - 1 - b);
                for (int fill = reversed; fill < (1 << kFast); fill += 1 << len)
                    fast_[fill] = static_cast<uint16_t>(symbols_[index] << 4 | len);
            }
            code <<= 1;
        }
        return true;
    }
    // The next symbol, or -1 for bits that are no code.
    int Decode(BitStream& in) const {
        in.Refill();
        const uint64_t bits = in.Buffered();
        if (const uint16_t e = fast_[bits & ((1 << kFast) - 1)]) {
            in.Drop(e & 15);
            return e >> 4;
        }
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= 15; ++len) {
            code |= static_cast<int>((bits >> (len - 1)) & 1);
            const int count = count_[len];
            if (code - first < count) {
                in.Drop(len);
                return symbols_[index + code - first];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

    static constexpr int kFast = 11;
    // The symbol and code length looked up from the next kFast bits (0: a longer code or none).
    uint16_t Fast(size_t bits) const { return fast_[bits]; }

private:
    uint16_t count_[16] = {};
    uint16_t symbols_[288] = {};
    uint16_t fast_[1 << kFast] = {};
};

// A symbol and the extra bits after it in one look-up: for a literal or a length, the bits to
// skip up to the next code, and whether a distance follows; the distance's bits to skip likewise.
struct SkipTables {
    static constexpr uint16_t kLength = 1 << 8, kEnd = 2 << 8, kSlow = 3 << 8;
    uint16_t lit[1 << HuffmanCode::kFast];
    uint8_t dist[1 << HuffmanCode::kFast];  // 0: decode the slow way

    void Build(const HuffmanCode& litCode, const HuffmanCode& distCode) {
        for (size_t i = 0; i < std::size(lit); ++i) {
            const uint16_t e = litCode.Fast(i);
            const int sym = e >> 4, len = e & 15;
            lit[i] = e == 0 || sym > 285 ? kSlow
                     : sym < 256        ? static_cast<uint16_t>(len)
                     : sym == 256       ? static_cast<uint16_t>(kEnd | len)
                                        : static_cast<uint16_t>(kLength | (len + kLengthExtra[sym - 257]));
            const uint16_t d = distCode.Fast(i);
            dist[i] = d == 0 || (d >> 4) >= 30 ? 0 : static_cast<uint8_t>((d & 15) + kDistanceExtra[d >> 4]);
        }
    }
};

// One symbol (and its distance) the slow way; false for bits that are no code.
bool SkipOneSlowly(BitStream& in, const HuffmanCode& lit, const HuffmanCode& dist, bool& end) {
    int s = lit.Decode(in);
    if (s < 0 || s > 285) return false;
    end = s == 256;
    if (s <= 256) return true;
    in.Drop(kLengthExtra[s - 257]);  // Decode left at least 33 bits
    const int d = dist.Decode(in);
    if (d < 0 || d >= 30) return false;
    in.Drop(kDistanceExtra[d]);
    return true;
}

bool SkipCodes(BitStream& in, const HuffmanCode& lit, const HuffmanCode& dist, SkipTables& t) {
    t.Build(lit, dist);
    constexpr uint64_t kMask = (1 << HuffmanCode::kFast) - 1;
    for (;;) {
        if (in.Overrun()) return false;
        in.Refill();  // room for a length (20 bits at most) and its distance (28)
        const uint64_t bits = in.Buffered();
        const uint16_t e = t.lit[bits & kMask];
        const int litBits = e & 0xFF;
        const uint8_t d = t.dist[(bits >> litBits) & kMask];
        const uint16_t kind = e & 0xFF00;
        if (kind == 0 || (kind == SkipTables::kLength && d != 0)) {
            // Most symbols: no branch on literal or length, the distance's bits added or not.
            in.Drop(litBits + (kind ? d : 0));
            continue;
        }
        if (kind == SkipTables::kEnd) {
            in.Drop(litBits);
            return true;
        }
        bool end = false;
        if (!SkipOneSlowly(in, lit, dist, end)) return false;
        if (end) return true;
    }
}

bool ReadDynamicCodes(BitStream& in, HuffmanCode& lit, HuffmanCode& dist) {
    const int nlit = static_cast<int>(in.Take(5)) + 257;
    const int ndist = static_cast<int>(in.Take(5)) + 1;
    const int nlen = static_cast<int>(in.Take(4)) + 4;
    if (nlit > 286 || ndist > 30) return false;
    uint8_t codeLengths[19] = {};
    for (int i = 0; i < nlen; ++i) codeLengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(in.Take(3));
    HuffmanCode lengthCode;
    if (!lengthCode.Build(codeLengths, 19)) return false;
    uint8_t lengths[286 + 30] = {};
    for (int i = 0; i < nlit + ndist;) {
        if (in.Overrun()) return false;
        const int s = lengthCode.Decode(in);
        if (s < 0) return false;
        if (s < 16) {
            lengths[i++] = static_cast<uint8_t>(s);
            continue;
        }
        uint8_t value = 0;
        int repeat;
        if (s == 16) {
            if (i == 0) return false;
            value = lengths[i - 1];
            repeat = 3 + static_cast<int>(in.Take(2));
        } else if (s == 17) {
            repeat = 3 + static_cast<int>(in.Take(3));
        } else {
            repeat = 11 + static_cast<int>(in.Take(7));
        }
        if (i + repeat > nlit + ndist) return false;
        while (repeat--) lengths[i++] = value;
    }
    if (lengths[256] == 0) return false;  // no end-of-block code
    return lit.Build(lengths, nlit) && dist.Build(lengths + nlit, ndist);
}

struct FixedCodes {
    HuffmanCode lit, dist;
    FixedCodes() {
        uint8_t l[288];
        for (int s = 0; s < 288; ++s) l[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        lit.Build(l, 288);
        uint8_t d[30];
        std::memset(d, 5, sizeof d);
        dist.Build(d, 30);
    }
};

}  // namespace

bool FindDeflateEnd(std::span<const uint8_t> stream, DeflateEnd& end) {
    static const FixedCodes fixed;
    BitStream in(stream);
    HuffmanCode lit, dist;
    SkipTables tables;
    for (;;) {
        if (in.Pos() + 3 > stream.size() * 8) return false;
        const size_t header = in.Pos();
        const bool last = in.Take(1) != 0;
        const uint32_t type = in.Take(2);
        if (type == 0) {
            const size_t at = (in.Pos() + 7) / 8;
            if (at + 4 > stream.size()) return false;
            const uint8_t* b = in.Bytes() + at;
            const uint32_t len = b[0] | b[1] << 8, nlen = b[2] | b[3] << 8;
            if (len != (~nlen & 0xFFFF)) return false;
            in.Seek(at + 4 + len);
        } else if (type == 1) {
            if (!SkipCodes(in, fixed.lit, fixed.dist, tables)) return false;
        } else if (type == 2) {
            if (!ReadDynamicCodes(in, lit, dist) || !SkipCodes(in, lit, dist, tables)) return false;
        } else {
            return false;
        }
        if (in.Overrun()) return false;
        if (last) {
            end.lastHeaderBit = header;
            end.endBit = in.Pos();
            return true;
        }
    }
}

}  // namespace capture
