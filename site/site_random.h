// The site's own random numbers: the same sequence from the same seed on every platform and
// compiler (the standard distributions are not fixed across libraries, so none is used here).
#pragma once

#include <cstdint>
#include <vector>

// Mixes a few numbers into one well-spread value (splitmix64 finaliser).
inline uint64_t SiteHash(uint64_t a, uint64_t b = 0, uint64_t c = 0) {
  uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull ^
               (c + 0x94D049BB133111EBull) * 0x94D049BB133111EBull;
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x;
}

class CSiteRandom {
 public:
  explicit CSiteRandom(uint64_t seed) : m_state(SiteHash(seed)) {}

  uint64_t Next() {
    m_state += 0x9E3779B97F4A7C15ull;
    return SiteHash(m_state);
  }
  // A whole number in lo..hi, both included.
  int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool Chance(int percent) { return Range(0, 99) < percent; }
  double Unit() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53); }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Range(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  uint64_t m_state;
};
