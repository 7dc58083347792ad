// The bit masks of the page scans (bit k for the byte at p + k), written once over the byte
// vectors of each instruction set.
//
// An instruction set is a struct of lanes: kWidth bytes looked at at once, with
//   Bytes Load(const char* p)   the kWidth bytes at p (unaligned)
//   Bytes Splat(char c)         c in every lane
//   Lanes Equal(Bytes, Bytes)   the lanes whose bytes are equal
//   Lanes And(Lanes, Lanes), Lanes Or(Lanes, Lanes)
//   Bytes Min(Bytes, Bytes)     the smaller byte of each lane, taken without sign
//   uint64_t Bits(Lanes)        bit k set for lane k
// The lanes of an instruction set exist where the compiler targets it: the wider ones only in
// the files built for them (byte_scan_avx2.cpp, byte_scan_avx512.cpp), which make nothing but
// templates on those lanes.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(__AVX2__) || defined(__AVX512BW__)
#include <immintrin.h>
#endif

// One byte a lane: what every processor runs, and the short tail of a page.
struct CScalarLanes {
  using Bytes = char;
  using Lanes = bool;
  static constexpr size_t kWidth = 1;
  static Bytes Load(const char* p) { return *p; }
  static Bytes Splat(char c) { return c; }
  static Lanes Equal(Bytes a, Bytes b) { return a == b; }
  static Lanes And(Lanes a, Lanes b) { return a & b; }
  static Lanes Or(Lanes a, Lanes b) { return a | b; }
  static Bytes Min(Bytes a, Bytes b) {
    return static_cast<unsigned char>(a) < static_cast<unsigned char>(b) ? a : b;
  }
  static uint64_t Bits(Lanes lanes) { return lanes; }
};

#if defined(__SSE2__)
struct CSse2Lanes {
  using Bytes = __m128i;
  using Lanes = __m128i;
  static constexpr size_t kWidth = 16;
  static Bytes Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static Bytes Splat(char c) { return _mm_set1_epi8(c); }
  static Lanes Equal(Bytes a, Bytes b) { return _mm_cmpeq_epi8(a, b); }
  static Lanes And(Lanes a, Lanes b) { return _mm_and_si128(a, b); }
  static Lanes Or(Lanes a, Lanes b) { return _mm_or_si128(a, b); }
  static Bytes Min(Bytes a, Bytes b) { return _mm_min_epu8(a, b); }
  // The 16 bits of the move mask; the instruction leaves the others zero.
  static uint64_t Bits(Lanes lanes) { return static_cast<uint32_t>(_mm_movemask_epi8(lanes)); }
};
#endif

#if defined(__AVX2__)
struct CAvx2Lanes {
  using Bytes = __m256i;
  using Lanes = __m256i;
  static constexpr size_t kWidth = 32;
  static Bytes Load(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  static Bytes Splat(char c) { return _mm256_set1_epi8(c); }
  static Lanes Equal(Bytes a, Bytes b) { return _mm256_cmpeq_epi8(a, b); }
  static Lanes And(Lanes a, Lanes b) { return _mm256_and_si256(a, b); }
  static Lanes Or(Lanes a, Lanes b) { return _mm256_or_si256(a, b); }
  static Bytes Min(Bytes a, Bytes b) { return _mm256_min_epu8(a, b); }
  static uint64_t Bits(Lanes lanes) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(lanes));
  }
};
#endif

#if defined(__AVX512BW__)
// The comparisons give bit masks directly.
struct CAvx512Lanes {
  using Bytes = __m512i;
  using Lanes = __mmask64;
  static constexpr size_t kWidth = 64;
  static Bytes Load(const char* p) { return _mm512_loadu_si512(p); }
  static Bytes Splat(char c) { return _mm512_set1_epi8(c); }
  static Lanes Equal(Bytes a, Bytes b) { return _mm512_cmpeq_epi8_mask(a, b); }
  static Lanes And(Lanes a, Lanes b) { return a & b; }
  static Lanes Or(Lanes a, Lanes b) { return a | b; }
  static Bytes Min(Bytes a, Bytes b) { return _mm512_min_epu8(a, b); }
  static uint64_t Bits(Lanes lanes) { return lanes; }
};
#endif

// The position of the nth set bit of bits (1 <= nth <= its number of set bits).
template <class L>
size_t NthSetBit(uint64_t bits, int nth) {
  while (--nth > 0) bits &= bits - 1;
  return static_cast<size_t>(__builtin_ctzll(bits));
}

#if defined(__AVX512BW__) && defined(__BMI2__)
// Every processor with AVX-512 deposits bits quickly.
template <>
inline size_t NthSetBit<CAvx512Lanes>(uint64_t bits, int nth) {
  return static_cast<size_t>(__builtin_ctzll(_pdep_u64(uint64_t{1} << (nth - 1), bits)));
}
#endif

// The lanes every build of this program has on its target: the inline searches use them.
#if defined(__SSE2__)
using CBaselineLanes = CSse2Lanes;
#else
using CBaselineLanes = CScalarLanes;
#endif

// The first two bytes of the two markers a page scan looks for.
struct CMarkerHeads {
  char a0, a1;  // marker A
  char b0, b1;  // marker B
};

// Bit k set when p[k] is c, for the `count` bytes at p (a multiple of L::kWidth, at most 64).
template <class L>
uint64_t ByteBits(const char* p, size_t count, char c) {
  const typename L::Bytes want = L::Splat(c);
  uint64_t bits = 0;
  for (size_t at = 0; at < count; at += L::kWidth)
    bits |= L::Bits(L::Equal(L::Load(p + at), want)) << at;
  return bits;
}

// Bit k set when p[k] is a or b, for the `count` bytes at p (as ByteBits).
template <class L>
uint64_t EitherByteBits(const char* p, size_t count, char a, char b) {
  const typename L::Bytes wantA = L::Splat(a);
  const typename L::Bytes wantB = L::Splat(b);
  uint64_t bits = 0;
  for (size_t at = 0; at < count; at += L::kWidth) {
    const typename L::Bytes bytes = L::Load(p + at);
    bits |= L::Bits(L::Or(L::Equal(bytes, wantA), L::Equal(bytes, wantB))) << at;
  }
  return bits;
}

// The marker heads in every lane.
template <class L>
struct CMarkerHeadLanes {
  explicit CMarkerHeadLanes(const CMarkerHeads& heads)
      : a0(L::Splat(heads.a0)), a1(L::Splat(heads.a1)), b0(L::Splat(heads.b0)),
        b1(L::Splat(heads.b1)) {}
  typename L::Bytes a0, a1, b0, b1;
};

// Bit k set where marker A or marker B may start at p[k], for the `count` bytes at p (as
// ByteBits; reads p[count] too): the marker's first byte followed by its second byte, or
// followed by the first byte of either marker (see MarkerStartMask64 in byte_scan.h).
template <class L>
uint64_t MarkerStartBits(const char* p, size_t count, const CMarkerHeadLanes<L>& h) {
  uint64_t bits = 0;
  for (size_t at = 0; at < count; at += L::kWidth) {
    const typename L::Bytes bytes = L::Load(p + at);
    const typename L::Bytes next = L::Load(p + at + 1);
    const typename L::Lanes nextFirst = L::Or(L::Equal(next, h.a0), L::Equal(next, h.b0));
    const typename L::Lanes startA =
        L::And(L::Equal(bytes, h.a0), L::Or(L::Equal(next, h.a1), nextFirst));
    const typename L::Lanes startB =
        L::And(L::Equal(bytes, h.b0), L::Or(L::Equal(next, h.b1), nextFirst));
    bits |= L::Bits(L::Or(startA, startB)) << at;
  }
  return bits;
}

// Bit k set at least where marker A or marker B may start at p[k], for the 64 bytes at p (reads
// p[64] too): MarkerStartBits, or on some lanes a few more places, which a scan that tries
// the markers there finds nothing at.
template <class L>
uint64_t MarkerStartBitsOrMore(const char* p, const CMarkerHeadLanes<L>& h) {
  return MarkerStartBits<L>(p, 64, h);
}

#if defined(__AVX512BW__) && defined(__AVX512VBMI__)
// With byte permutes, a table lookup classes each byte and the byte behind it, and one test of
// the two classes gives the places: six comparisons into masks cost more than that. A lookup
// indexes by the low seven bits, so it serves heads without the high bit (the markers of the
// pages are such); bytes with the high bit are left out by their sign. Other heads are
// compared.
template <>
struct CMarkerHeadLanes<CAvx512Lanes> {
  explicit CMarkerHeadLanes(const CMarkerHeads& heads)
      : heads(heads), bLookedUp(IsAscii(heads.a0) && IsAscii(heads.a1) &&
                                   IsAscii(heads.b0) && IsAscii(heads.b1)) {
    // The class of a byte: bit 0 for A's first byte, bit 1 for B's. The class of the byte
    // behind it: the bits of the markers it continues (its second byte, or a first byte).
    alignas(64) unsigned char first[128] = {};
    alignas(64) unsigned char next[128] = {};
    first[Index(heads.a0)] |= 1;
    first[Index(heads.b0)] |= 2;
    next[Index(heads.a1)] |= 1;
    next[Index(heads.b1)] |= 2;
    next[Index(heads.a0)] |= 3;
    next[Index(heads.b0)] |= 3;
    firstLow = _mm512_load_si512(first);
    firstHigh = _mm512_load_si512(first + 64);
    nextLow = _mm512_load_si512(next);
    nextHigh = _mm512_load_si512(next + 64);
  }

  static bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
  static size_t Index(char c) { return static_cast<unsigned char>(c) & 0x7f; }

  CMarkerHeads heads;
  bool bLookedUp;
  __m512i firstLow, firstHigh, nextLow, nextHigh;
};

// The places, and also places where a byte with the high bit stands for a head or the byte
// behind it.
template <>
inline uint64_t MarkerStartBitsOrMore<CAvx512Lanes>(const char* p,
                                                    const CMarkerHeadLanes<CAvx512Lanes>& h) {
  if (!h.bLookedUp)
    return MarkerStartBits<CScalarLanes>(p, 64, CMarkerHeadLanes<CScalarLanes>(h.heads));
  const __m512i firstClass =
      _mm512_permutex2var_epi8(h.firstLow, CAvx512Lanes::Load(p), h.firstHigh);
  const __m512i nextClass =
      _mm512_permutex2var_epi8(h.nextLow, CAvx512Lanes::Load(p + 1), h.nextHigh);
  return _mm512_test_epi8_mask(firstClass, nextClass);
}

template <>
inline uint64_t MarkerStartBits<CAvx512Lanes>(const char* p, size_t count,
                                              const CMarkerHeadLanes<CAvx512Lanes>& h) {
  if (!h.bLookedUp)
    return MarkerStartBits<CScalarLanes>(p, count, CMarkerHeadLanes<CScalarLanes>(h.heads));
  const __m512i bytes = CAvx512Lanes::Load(p);
  const __m512i next = CAvx512Lanes::Load(p + 1);
  const __mmask64 ascii = ~_mm512_movepi8_mask(_mm512_or_si512(bytes, next));
  return MarkerStartBitsOrMore<CAvx512Lanes>(p, h) & ascii;
}
#endif

// The block search of a MarkerStartBlockFinder (byte_scan.h) on the lanes of L.
template <class L>
size_t FindMarkerStartBlockOn(const char* page, size_t start, size_t len,
                              const CMarkerHeadLanes<L>& h, uint64_t& mask) {
  for (; start + 64 <= len; start += 64) {
    const uint64_t found = MarkerStartBits<L>(page + start, 64, h);
    if (found != 0) {
      mask = found;
      return start;
    }
  }
  mask = 0;
  return start;
}

template <class L>
size_t FindMarkerStartBlockOn(const char* page, size_t start, size_t len,
                              const CMarkerHeads& heads, uint64_t& mask) {
  return FindMarkerStartBlockOn<L>(page, start, len, CMarkerHeadLanes<L>(heads), mask);
}

// FindMarkerStartBlockOn for the wider instruction sets, each in a file built for it (x86-64
// builds with GCC or Clang only).
size_t FindMarkerStartBlockAvx2(const char* page, size_t start, size_t len,
                                const CMarkerHeads& heads, uint64_t& mask);
size_t FindMarkerStartBlockAvx512(const char* page, size_t start, size_t len,
                                  const CMarkerHeads& heads, uint64_t& mask);
