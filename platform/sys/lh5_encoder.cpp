/*
 * Compresses bytes into the LZ77-plus-Huffman bit stream that the header names. lh5_compress walks
 * the input greedily, finding the longest earlier match through hash chains over three-byte
 * prefixes and turning each position into a literal or a (length, distance) Token. Every 32768
 * tokens, and once at the end, write_block builds three Huffman tables from that block's
 * frequencies: the literal/length table, the table that sends its code lengths, and the position
 * table. The hash chains and the one BitWriter carry across blocks, so a match may reach back into
 * an earlier block, and all blocks pack into one bit stream without byte alignment between them.
 */
#include "platform/sys/lh5_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <vector>

namespace tivaro {

namespace {

// The window holds 8192 bytes, so a stored distance minus one fits in 13 bits.
constexpr int WindowBits = 13;
constexpr std::size_t WindowSize = std::size_t{1} << WindowBits;
constexpr std::size_t MinMatch = 3;
constexpr std::size_t MaxMatch = 256;
// Code 256 stands for a match of 3 bytes and code 509 for one of 256 bytes.
constexpr int LiteralCodes = 256 + static_cast<int>(MaxMatch - MinMatch) + 1;  // 510
constexpr int LengthCodes = 19;                // codes of the literal table's bit lengths
// A position code is the bit count of distance minus one, from 0 to 13.
constexpr int PositionCodes = WindowBits + 1;  // 14
constexpr int MaxCodeLength = 16;
// The token count of a block is sent in 16 bits, so 32768 fits.
constexpr std::size_t MaxBlockCodes = 32768;
// Caps how many chain candidates are compared for one position, bounding the time spent on
// repetitive data.
constexpr int MaxChain = 128;

class BitWriter {
public:
    // Sends the low `count` bits of value, highest first, packing each byte from its top bit down;
    // put(3, 5) appends the bits 1, 0, 1.
    void put(int count, std::uint32_t value)
    {
        for (int i = count - 1; i >= 0; --i) {
            current_ = static_cast<std::uint8_t>((current_ << 1) | ((value >> i) & 1u));
            if (++filled_ == 8) {
                out_.push_back(static_cast<char>(current_));
                current_ = 0;
                filled_ = 0;
            }
        }
    }
    std::string finish()
    {
        // A partial last byte is padded with zero bits on the right: the bits 101 become 0xA0.
        if (filled_ > 0) {
            out_.push_back(static_cast<char>(current_ << (8 - filled_)));
            filled_ = 0;
            current_ = 0;
        }
        return std::move(out_);
    }

private:
    std::string out_;
    std::uint8_t current_ = 0;
    int filled_ = 0;
};

// One code of a block: a literal byte or a match of a length at a distance.
struct Token {
    std::uint16_t code;      // 0..255 literal, 256.. match length code
    std::uint16_t distance;  // distance - 1, for matches
};

// The number of bits needed to write the value: 0 gives 0, 1 gives 1, 5 gives 3.
int bit_count(unsigned value)
{
    int bits = 0;
    while (value != 0) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

// Huffman code lengths for the frequencies, none longer than MaxCodeLength. At least two symbols
// always get a code: some readers refuse a table of a single symbol, so an unused symbol is
// given a code it never sends.
std::vector<std::uint8_t> code_lengths(std::vector<std::uint32_t> freq)
{
    int used = 0;
    for (std::uint32_t f : freq) {
        used += f > 0 ? 1 : 0;
    }
    // Fills in the lowest-numbered unused symbols: if only symbol 7 is used, symbol 0 gets a
    // frequency of 1 and both get 1-bit codes.
    for (std::size_t i = 0; used < 2 && i < freq.size(); ++i) {
        if (freq[i] == 0) {
            freq[i] = 1;
            ++used;
        }
    }
    const int n = static_cast<int>(freq.size());
    // Each pass builds a Huffman tree with a min-heap of (weight, node); equal weights are taken
    // in node order, so the result is deterministic. A symbol's code length is its leaf's depth.
    while (true) {
        // Nodes 0..n-1 are the symbols, the rest are joins.
        std::vector<int> parent(static_cast<std::size_t>(2 * n), -1);
        using Entry = std::pair<std::uint64_t, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
        for (int i = 0; i < n; ++i) {
            if (freq[static_cast<std::size_t>(i)] > 0) {
                heap.push({freq[static_cast<std::size_t>(i)], i});
            }
        }
        // Joins are numbered from n; n symbols need at most n - 1 joins, so 2n parent slots
        // suffice.
        int next = n;
        while (heap.size() > 1) {
            const Entry a = heap.top();
            heap.pop();
            const Entry b = heap.top();
            heap.pop();
            parent[static_cast<std::size_t>(a.second)] = next;
            parent[static_cast<std::size_t>(b.second)] = next;
            heap.push({a.first + b.first, next});
            ++next;
        }
        std::vector<std::uint8_t> lengths(freq.size(), 0);
        int longest = 0;
        for (int i = 0; i < n; ++i) {
            if (freq[static_cast<std::size_t>(i)] == 0) {
                continue;
            }
            int depth = 0;
            for (int node = i; parent[static_cast<std::size_t>(node)] >= 0;
                 node = parent[static_cast<std::size_t>(node)]) {
                ++depth;
            }
            lengths[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(depth);
            longest = std::max(longest, depth);
        }
        if (longest <= MaxCodeLength) {
            return lengths;
        }
        // Too deep: flatten the frequencies and build again.
        for (std::uint32_t& f : freq) {
            if (f > 0) {
                f = (f + 1) / 2;
            }
        }
    }
}

// Canonical codes: shorter codes first, equal lengths in symbol order.
std::vector<std::uint16_t> canonical_codes(const std::vector<std::uint8_t>& lengths)
{
    std::array<unsigned, MaxCodeLength + 2> count{};
    for (std::uint8_t len : lengths) {
        ++count[len];
    }
    // Unused symbols (length 0) must not push the first codes up.
    count[0] = 0;
    std::array<unsigned, MaxCodeLength + 2> next{};
    unsigned code = 0;
    for (int len = 1; len <= MaxCodeLength; ++len) {
        // The first code of each length follows the last of the length before it: lengths 1, 2, 2
        // get codes 0, 10 and 11.
        code = (code + count[static_cast<std::size_t>(len - 1)]) << 1;
        next[static_cast<std::size_t>(len)] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (lengths[i] != 0) {
            codes[i] = static_cast<std::uint16_t>(next[lengths[i]]++);
        }
    }
    return codes;
}

// A table of code lengths as LHA sends the small tables: the count, then 3 bits for lengths up
// to 6 and a run of ones for longer ones; after entry `special` a 2-bit count of zero lengths.
void write_small_table(BitWriter& out, const std::vector<std::uint8_t>& lengths, int count_bits, int special)
{
    int n = static_cast<int>(lengths.size());
    // Trailing zero lengths are not sent; the reader takes the entries past the count as zero.
    while (n > 0 && lengths[static_cast<std::size_t>(n - 1)] == 0) {
        --n;
    }
    out.put(count_bits, static_cast<std::uint32_t>(n));
    int i = 0;
    while (i < n) {
        const int k = lengths[static_cast<std::size_t>(i++)];
        if (k <= 6) {
            out.put(3, static_cast<std::uint32_t>(k));
        } else {
            // A length over 6 is 7 in the 3-bit field, then a run of ones ended by a zero: 7 is
            // sent as 1110, 8 as 11110.
            out.put(k - 3, (1u << (k - 3)) - 2);
        }
        // After the entry numbered `special`, a 2-bit count skips zero lengths up to index 6:
        // lengths 3, 4, 5, 0, 0, 6 send 2 there. A `special` of -1 never matches, as i is at least
        // 1 here.
        if (i == special) {
            while (i < 6 && i < n && lengths[static_cast<std::size_t>(i)] == 0) {
                ++i;
            }
            out.put(2, static_cast<std::uint32_t>(i - special));
        }
    }
}

// Walks the literal table's lengths the way they are sent, calling emit(symbol, extra_bits,
// extra_value) for each symbol of the length table (0: one zero, 1: 3..18 zeros, 2: 20.. zeros,
// k + 2: length k).
template <typename Emit>
void walk_literal_lengths(const std::vector<std::uint8_t>& lengths, int n, Emit emit)
{
    int i = 0;
    while (i < n) {
        const int k = lengths[static_cast<std::size_t>(i++)];
        if (k != 0) {
            emit(k + 2, 0, 0u);
            continue;
        }
        int zeros = 1;
        while (i < n && lengths[static_cast<std::size_t>(i)] == 0) {
            ++i;
            ++zeros;
        }
        // One or two zeros are cheaper sent one by one than as a run.
        if (zeros <= 2) {
            for (int z = 0; z < zeros; ++z) {
                emit(0, 0, 0u);
            }
        } else if (zeros <= 18) {
            emit(1, 4, static_cast<std::uint32_t>(zeros - 3));
        } else if (zeros == 19) {
            emit(0, 0, 0u);
            emit(1, 4, 15u);
        } else {
            // Runs of 20 or more carry 9 extra bits, so up to 531 zeros, more than the 510 literal
            // codes.
            emit(2, 9, static_cast<std::uint32_t>(zeros - 20));
        }
    }
}

// Sends the token count, the table of the length codes, the literal count and the literal lengths
// coded through that table, the position table, then every token. The reader depends on this
// order.
void write_block(BitWriter& out, const std::vector<Token>& tokens)
{
    std::vector<std::uint32_t> literal_freq(LiteralCodes, 0);
    std::vector<std::uint32_t> position_freq(PositionCodes, 0);
    for (const Token& t : tokens) {
        ++literal_freq[t.code];
        if (t.code >= 256) {
            ++position_freq[static_cast<std::size_t>(bit_count(t.distance))];
        }
    }
    const std::vector<std::uint8_t> literal_len = code_lengths(literal_freq);
    const std::vector<std::uint16_t> literal_code = canonical_codes(literal_len);
    int literal_n = LiteralCodes;
    // Trailing unused literal codes are dropped from the sent table.
    while (literal_n > 0 && literal_len[static_cast<std::size_t>(literal_n - 1)] == 0) {
        --literal_n;
    }

    std::vector<std::uint32_t> length_freq(LengthCodes, 0);
    walk_literal_lengths(literal_len, literal_n,
                         [&](int symbol, int, std::uint32_t) { ++length_freq[static_cast<std::size_t>(symbol)]; });
    const std::vector<std::uint8_t> length_len = code_lengths(length_freq);
    const std::vector<std::uint16_t> length_code = canonical_codes(length_len);

    const std::vector<std::uint8_t> position_len = code_lengths(position_freq);
    const std::vector<std::uint16_t> position_code = canonical_codes(position_len);

    out.put(16, static_cast<std::uint32_t>(tokens.size()));
    write_small_table(out, length_len, 5, 3);
    out.put(9, static_cast<std::uint32_t>(literal_n));
    walk_literal_lengths(literal_len, literal_n, [&](int symbol, int extra_bits, std::uint32_t extra) {
        const auto s = static_cast<std::size_t>(symbol);
        out.put(length_len[s], length_code[s]);
        if (extra_bits > 0) {
            out.put(extra_bits, extra);
        }
    });
    write_small_table(out, position_len, 4, -1);

    for (const Token& t : tokens) {
        out.put(literal_len[t.code], literal_code[t.code]);
        if (t.code >= 256) {
            // The distance field minus nothing more is sent as its bit count c, then its c - 1 low
            // bits, since the top bit is implied: 5 (101) sends code 3, then 01; 0 and 1 send no
            // extra bits.
            const int c = bit_count(t.distance);
            out.put(position_len[static_cast<std::size_t>(c)], position_code[static_cast<std::size_t>(c)]);
            if (c > 1) {
                out.put(c - 1, t.distance & ((1u << (c - 1)) - 1));
            }
        }
    }
}

}  // namespace

std::string lh5_compress(std::string_view data)
{
    BitWriter out;
    // Empty input gives an empty output, with no block at all.
    if (data.empty()) {
        return out.finish();
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t size = data.size();

    // Hash chains over three-byte prefixes; chain links are kept for the window only.
    constexpr std::size_t HashSize = 1u << 15;
    // Positions are held as signed values so that -1 can mark an empty chain; previous is indexed
    // by position modulo the window, so its slots are reused as the input moves on.
    std::vector<std::int64_t> head(HashSize, -1);
    std::vector<std::int64_t> previous(WindowSize, -1);
    auto hash_at = [&](std::size_t i) {
        return ((static_cast<std::size_t>(bytes[i]) << 10) ^ (static_cast<std::size_t>(bytes[i + 1]) << 5) ^
                bytes[i + 2]) &
               (HashSize - 1);
    };
    auto insert = [&](std::size_t i) {
        // Hashing reads bytes i to i + 2, so the last two positions are never inserted.
        if (i + MinMatch <= size) {
            const std::size_t h = hash_at(i);
            previous[i & (WindowSize - 1)] = head[h];
            head[h] = static_cast<std::int64_t>(i);
        }
    };

    std::vector<Token> tokens;
    tokens.reserve(std::min(size, MaxBlockCodes));
    std::size_t pos = 0;
    while (pos < size) {
        std::size_t best_len = 0;
        std::size_t best_pos = 0;
        if (pos + MinMatch <= size) {
            // A match is at most 256 bytes and never runs past the end of the input.
            const std::size_t limit = std::min(MaxMatch, size - pos);
            std::int64_t candidate = head[hash_at(pos)];
            for (int chain = 0; candidate >= 0 && chain < MaxChain; ++chain) {
                const auto c = static_cast<std::size_t>(candidate);
                // A distance up to exactly 8192 is kept, since it is stored minus one; chains only
                // get older, so the search stops here.
                if (pos - c > WindowSize) {
                    break;
                }
                std::size_t len = 0;
                // The match may overlap the current position: in "aaaa" the candidate one byte
                // back matches the whole run.
                while (len < limit && bytes[c + len] == bytes[pos + len]) {
                    ++len;
                }
                if (len > best_len) {
                    best_len = len;
                    best_pos = c;
                    if (len == limit) {
                        break;
                    }
                }
                candidate = previous[c & (WindowSize - 1)];
                if (candidate >= static_cast<std::int64_t>(c)) {
                    break;  // a link left over from an earlier turn of the window
                }
            }
        }
        std::size_t advance = 1;
        if (best_len >= MinMatch) {
            // The distance is stored minus one, so a match at distance 8192 stores 8191.
            tokens.push_back({static_cast<std::uint16_t>(256 + best_len - MinMatch),
                              static_cast<std::uint16_t>(pos - best_pos - 1)});
            advance = best_len;
        } else {
            tokens.push_back({bytes[pos], 0});
        }
        // Every position inside the match joins the chains so later matches can start there;
        // matching is greedy, with no lookahead for a longer match.
        for (std::size_t k = 0; k < advance; ++k) {
            insert(pos + k);
        }
        pos += advance;
        // A block is cut at 32768 tokens, the most its 16-bit count can hold.
        if (tokens.size() == MaxBlockCodes) {
            write_block(out, tokens);
            tokens.clear();
        }
    }
    if (!tokens.empty()) {
        write_block(out, tokens);
    }
    return out.finish();
}

}  // namespace tivaro
