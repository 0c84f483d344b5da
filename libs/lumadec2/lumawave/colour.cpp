/*
 * Converts between 8-bit pixels and the integer colour planes of an image. splitRow turns grey or
 * red-green-blue pixels into one plane, or three planes either unchanged or in reversible YCoCg
 * form; convertRow undoes that into Grey8, Rgb8 or Bgr8 bytes, clamping each sample to 0..255 and
 * reducing colour to grey with integer luma. With SSE2, groups of 16 pixels are done in vector
 * registers first and scalar loops, which give the same results, finish the rest; without SSE2 the
 * scalar loops do every pixel.
 */
#include "colour.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumawave {
namespace {

constexpr int kMaxSample = 255;

inline std::uint8_t clampToByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, kMaxSample));
}

inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b)
{
    // Added in unsigned arithmetic so samples from damaged data wrap instead of overflowing, just
    // as the SSE2 32-bit adds do.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t wrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Integer luma with the ITU-R BT.601 weights (77 + 150 + 29 = 256).
inline std::uint8_t luma(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    constexpr int kRedWeight = 77;
    constexpr int kGreenWeight = 150;
    constexpr int kBlueWeight = 29;
    constexpr int kWeightShift = 8;
    constexpr int kRounding = 128;
    // The weights sum to 256, so the shift divides by 256 and the 128 rounds to nearest: white
    // gives (65280 + 128) >> 8 = 255.
    return static_cast<std::uint8_t>((kRedWeight * r + kGreenWeight * g + kBlueWeight * b + kRounding) >> kWeightShift);
}

// The three 8-bit samples of a colour pixel in the order a format stores
// them: first, second, third.
struct SampleOrder {
    int red;
    int green;
    int blue;
};

// Bgr8 stores blue first, so red sits at byte 2; every other format gets red first.
SampleOrder orderOf(PixelFormat format) { return format == PixelFormat::Bgr8 ? SampleOrder{2, 1, 0} : SampleOrder{0, 1, 2}; }

#if defined(__SSE2__)
constexpr int kVectorPixels = 16;

// 16 samples as four vectors of 32-bit values, saturated to 16 bytes: the
// signed 16-bit then the unsigned 8-bit saturation clamp to 0..255.
inline __m128i packToBytes(__m128i a, __m128i b, __m128i c, __m128i d)
{
    // Saturation gives the same result as clampToByte: -5 becomes 0, 300 becomes 255.
    return _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
}

// Four pixels held as 32-bit words (first, second, third sample, zero)
// packed into their 12 bytes, at the bottom of the vector.
inline __m128i dropFourthBytes(__m128i words)
{
    const __m128i low = _mm_srli_epi64(_mm_slli_epi64(words, 32), 32);
    // Each high word moves down by 8 bits so its three bytes follow the low word's three, leaving
    // six pixel bytes at the bottom of each 64-bit half.
    const __m128i pairs = _mm_or_si128(low, _mm_slli_epi64(_mm_srli_epi64(words, 32), 24));
    // Joins the halves: bytes 0-5 from the low half, bytes 6-11 from the high half, the top four
    // zero.
    return _mm_or_si128(_mm_move_epi64(pairs), _mm_slli_si128(_mm_srli_si128(pairs, 8), 6));
}

// Interleaves 16 pixels' samples into 48 bytes at `out`, writing no further.
inline void storeInterleaved(__m128i first, __m128i second, __m128i third, std::uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    // Byte pairs (first, second) per pixel; third is widened with zeros so the 16-bit unpacks give
    // each pixel a word (first, second, third, 0).
    const __m128i pairsLow = _mm_unpacklo_epi8(first, second);
    const __m128i pairsHigh = _mm_unpackhi_epi8(first, second);
    const __m128i thirdLow = _mm_unpacklo_epi8(third, zero);
    const __m128i thirdHigh = _mm_unpackhi_epi8(third, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), dropFourthBytes(_mm_unpacklo_epi16(pairsLow, thirdLow)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), dropFourthBytes(_mm_unpackhi_epi16(pairsLow, thirdLow)));
    // Each full store writes 12 pixel bytes and 4 zero bytes, which the following store
    // overwrites.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 24), dropFourthBytes(_mm_unpacklo_epi16(pairsHigh, thirdHigh)));
    // The last 12 bytes exactly: the 16-byte stores above spill into the
    // bytes the next one writes, this one would spill past the 48.
    const __m128i last = dropFourthBytes(_mm_unpackhi_epi16(pairsHigh, thirdHigh));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 36), last);
    // Bytes 8-11 of the last group go out through a 4-byte copy.
    const std::int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(last, 8));
    std::memcpy(out + 44, &tail, sizeof(tail));
}

inline __m128i load(const std::int32_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// Red, green and blue of four pixels from the stored planes.
inline void storedToRgbVector(ColourScheme scheme, const std::int32_t* p0, const std::int32_t* p1,
                              const std::int32_t* p2, __m128i& r, __m128i& g, __m128i& b)
{
    // YCoCg inverse: t = Y - (Cg >> 1), G = Cg + t, B = t - (Co >> 1), R = B + Co; the arithmetic
    // shift matches >> on signed values in the scalar path.
    if (scheme == ColourScheme::YCoCg) {
        const __m128i co = load(p1);
        const __m128i cg = load(p2);
        const __m128i t = _mm_sub_epi32(load(p0), _mm_srai_epi32(cg, 1));
        g = _mm_add_epi32(cg, t);
        b = _mm_sub_epi32(t, _mm_srai_epi32(co, 1));
        r = _mm_add_epi32(b, co);
    } else {
        r = load(p0);
        g = load(p1);
        b = load(p2);
    }
}

// Converts the leading multiple of 16 pixels; returns how many it did.
int storedToColourVectors(ColourScheme scheme, PlaneRow row, int count, SampleOrder order, std::uint8_t* out)
{
    int i = 0;
    for (; i + kVectorPixels <= count; i += kVectorPixels) {
        __m128i r[4], g[4], b[4];
        for (int k = 0; k < 4; ++k) {
            storedToRgbVector(scheme, row.plane[0] + i + 4 * k, row.plane[1] + i + 4 * k, row.plane[2] + i + 4 * k, r[k],
                              g[k], b[k]);
        }
        __m128i bytes[3];
        // Indexing by the format's order puts each colour's bytes in their stored position before
        // interleaving.
        bytes[order.red] = packToBytes(r[0], r[1], r[2], r[3]);
        bytes[order.green] = packToBytes(g[0], g[1], g[2], g[3]);
        bytes[order.blue] = packToBytes(b[0], b[1], b[2], b[3]);
        storeInterleaved(bytes[0], bytes[1], bytes[2], out + 3 * i);
    }
    return i;
}

int greyToGreyVectors(const std::int32_t* grey, int count, std::uint8_t* out)
{
    int i = 0;
    for (; i + kVectorPixels <= count; i += kVectorPixels) {
        // Saturating packs clamp to 0..255 as clampToByte does.
        const __m128i bytes = packToBytes(load(grey + i), load(grey + i + 4), load(grey + i + 8), load(grey + i + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), bytes);
    }
    return i;
}
#else
// Without SSE2 the portable loops below do all the pixels.
int storedToColourVectors(ColourScheme, PlaneRow, int, SampleOrder, std::uint8_t*) { return 0; }
int greyToGreyVectors(const std::int32_t*, int, std::uint8_t*) { return 0; }
#endif

void storedToColour(ColourScheme scheme, PlaneRow row, int count, SampleOrder order, std::uint8_t* out)
{
    // The scalar loop resumes where the vectors stopped: of 37 pixels, 32 are vectorised and 5
    // done here.
    const int done = storedToColourVectors(scheme, row, count, order, out);
    const std::int32_t* p0 = row.plane[0];
    const std::int32_t* p1 = row.plane[1];
    const std::int32_t* p2 = row.plane[2];
    for (int i = done; i < count; ++i) {
        std::int32_t r = 0;
        std::int32_t g = 0;
        std::int32_t b = 0;
        if (scheme == ColourScheme::YCoCg) {
            const std::int32_t co = p1[i];
            const std::int32_t cg = p2[i];
            const std::int32_t t = wrapSub(p0[i], cg >> 1);
            g = wrapAdd(cg, t);
            b = wrapSub(t, co >> 1);
            r = wrapAdd(b, co);
        } else {
            r = p0[i];
            g = p1[i];
            b = p2[i];
        }
        out[3 * i + order.red] = clampToByte(r);
        out[3 * i + order.green] = clampToByte(g);
        out[3 * i + order.blue] = clampToByte(b);
    }
}

} // namespace

int bytesPerPixel(PixelFormat format) { return format == PixelFormat::Grey8 ? 1 : 3; }

int samplesPerPixel(ColourScheme scheme) { return scheme == ColourScheme::Greyscale ? 1 : 3; }

const char* colourSchemeName(ColourScheme scheme)
{
    switch (scheme) {
    case ColourScheme::Greyscale: return "GREYSCALE";
    case ColourScheme::Rgb: return "RGB";
    case ColourScheme::YCoCg: return "YCOCG";
    }
    // Reached only for a value outside the three enumerators.
    return "UNKNOWN";
}

void convertRow(ColourScheme scheme, PlaneRow row, int count, PixelFormat format, std::uint8_t* out)
{
    if (scheme == ColourScheme::Greyscale) {
        const std::int32_t* grey = row.plane[0];
        if (format == PixelFormat::Grey8) {
            for (int i = greyToGreyVectors(grey, count, out); i < count; ++i) {
                out[i] = clampToByte(grey[i]);
            }
        } else {
            // Grey goes out as three equal bytes, so the colour sample order does not matter.
            for (int i = 0; i < count; ++i) {
                const std::uint8_t value = clampToByte(grey[i]);
                out[3 * i] = value;
                out[3 * i + 1] = value;
                out[3 * i + 2] = value;
            }
        }
        return;
    }
    if (format != PixelFormat::Grey8) {
        storedToColour(scheme, row, count, orderOf(format), out);
        return;
    }
    // Colour is reduced to grey through a fixed 256-pixel stack buffer, so memory does not grow
    // with the row length.
    constexpr int kChunk = 256;
    std::uint8_t rgb[3 * kChunk];
    for (int start = 0; start < count; start += kChunk) {
        const int n = std::min(kChunk, count - start);
        const PlaneRow part{{row.plane[0] + start, row.plane[1] + start, row.plane[2] + start}};
        // Rgb8 order, so rgb[3 * i] is red for luma.
        storedToColour(scheme, part, n, orderOf(PixelFormat::Rgb8), rgb);
        for (int i = 0; i < n; ++i) {
            out[start + i] = luma(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
        }
    }
}

void splitRow(ColourScheme scheme, const std::uint8_t* pixels, int count, std::int32_t* const planes[3])
{
    if (scheme == ColourScheme::Greyscale) {
        for (int i = 0; i < count; ++i) {
            planes[0][i] = pixels[i];
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const std::int32_t r = pixels[3 * i];
        const std::int32_t g = pixels[3 * i + 1];
        const std::int32_t b = pixels[3 * i + 2];
        if (scheme == ColourScheme::YCoCg) {
            // Lossless lifting: R = 200, G = 100, B = 50 gives Co = 150, t = 125, Cg = -25, Y =
            // 112, and convertRow recovers 200, 100, 50 exactly.
            const std::int32_t co = r - b;
            const std::int32_t t = b + (co >> 1);
            const std::int32_t cg = g - t;
            planes[0][i] = t + (cg >> 1);
            planes[1][i] = co;
            planes[2][i] = cg;
        } else {
            planes[0][i] = r;
            planes[1][i] = g;
            planes[2][i] = b;
        }
    }
}

} // namespace lumawave
