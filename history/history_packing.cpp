/*
 * Turns lists of price history records into compact byte strings and back. Numbers are written as
 * varints. Tails, changes and states are sorted by product and store each id as the distance from
 * the one before; sightings keep the caller's order and store price and vendor count as signed
 * steps from the previous sighting. Each Unpack function has to read the fields in the order its
 * Pack function writes them, and at the first bad number it returns an error instead of a partial
 * list.
 */
#include "history/history_packing.h"

#include <algorithm>
#include <limits>

#include "history/price_history.h"

namespace {

// Writes seven bits a byte, the lowest first, with the top bit set while more follow: 300 becomes
// 0xAC 0x02.
void PutVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7f) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

// Reads the varints of a packed list in turn; false once the bytes are cut short or a number
// does not fit.
class CVarintReader {
 public:
  // Keeps a reference, so the bytes must outlive the reader.
  explicit CVarintReader(const std::string& bytes) : m_bytes(bytes) {}
  bool AtEnd() const { return m_at == m_bytes.size(); }

  bool Next(std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (m_at == m_bytes.size()) return false;
      const auto byte = static_cast<unsigned char>(m_bytes[m_at++]);
      value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      // The tenth byte sits at shift 63, where a single bit is left of the 64, so only 0 or 1 fits
      // there.
      if (!(byte & 0x80)) return shift < 63 || byte <= 1;
    }
    return false;
  }
  bool NextInt(int& value) {
    std::uint64_t wide;
    if (!Next(wide) || wide > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return false;
    value = static_cast<int>(wide);
    return true;
  }
  bool NextTime(std::int64_t& value) {
    std::uint64_t wide;
    if (!Next(wide) || wide > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return false;
    value = static_cast<std::int64_t>(wide);
    return true;
  }

 private:
  const std::string& m_bytes;
  size_t m_at = 0;
};

CError Damaged(const char* what) {
  return {EErrorKind::Io, std::string("the file is damaged: ") + what + " cannot be read",
          kHistoryDamaged};
}

// The packers take their lists by value, so this sorting never reorders the caller's own. Equal
// ids keep their order and are stored as a distance of 0.
template <class T>
void SortByProduct(std::vector<T>& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const T& a, const T& b) { return a.product < b.product; });
}

// The next id of a list whose ids are differences; false past the range of ids.
bool NextProduct(CVarintReader& reader, std::int64_t& product) {
  std::int64_t step;
  // Compares the step with the room left above product, because adding first could overflow a
  // signed number.
  if (!reader.NextTime(step) || step > std::numeric_limits<std::int64_t>::max() - product)
    return false;
  product += step;
  return true;
}

// Folds the sign into the lowest bit so that small steps either way stay short: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint64_t Zigzag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// Undoes Zigzag: 5 gives 2 with the low bit set, and 2 ^ -1 is -3.
std::int64_t Unzigzag(std::uint64_t value) {
  return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// `previous` moved by the zigzag difference the reader gives; false when the result is no
// price or vendor count (negative, or past an int).
bool NextStep(CVarintReader& reader, int& previous) {
  std::uint64_t wide;
  if (!reader.Next(wide)) return false;
  const std::int64_t step = Unzigzag(wide);
  // Limits the step to an int's span first, so that the sum below cannot overflow 64 bits.
  if (step > std::numeric_limits<int>::max() || step < -std::numeric_limits<int>::max())
    return false;
  const std::int64_t value = static_cast<std::int64_t>(previous) + step;
  if (value < 0 || value > std::numeric_limits<int>::max()) return false;
  previous = static_cast<int>(value);
  return true;
}

}  // namespace

// `before` is what the first sighting is measured against: after a price of 100, a price of 97 is
// stored as step -3, written as 5. With the bucket's last sighting as `before`, the new bytes can
// be appended to those already packed for that bucket.
std::string PackSightings(const std::vector<CSighting>& sightings, std::int64_t bucketFirstRun,
                          CSighting before) {
  std::string bytes;
  for (const CSighting& sighting : sightings) {
    // Runs count from the bucket's first run, not from the previous sighting. An earlier run would
    // wrap to a number that NextTime refuses on reading.
    PutVarint(bytes, static_cast<std::uint64_t>(sighting.run - bucketFirstRun));
    PutVarint(bytes, Zigzag(static_cast<std::int64_t>(sighting.price) - before.price));
    PutVarint(bytes, Zigzag(static_cast<std::int64_t>(sighting.vendors) - before.vendors));
    before = sighting;
  }
  return bytes;
}

CResult<std::vector<CSighting>> UnpackSightings(const std::string& bytes,
                                                std::int64_t bucketFirstRun,
                                                std::int64_t runsPerBucket) {
  std::vector<CSighting> sightings;
  CVarintReader reader(bytes);
  // Lives outside the loop because each price and vendor count is a step from the one read before.
  CSighting sighting;
  while (!reader.AtEnd()) {
    std::int64_t offset = 0;
    if (!reader.NextTime(offset) || offset >= runsPerBucket || !NextStep(reader, sighting.price) ||
        !NextStep(reader, sighting.vendors))
      return Damaged("a product's sightings");
    sighting.run = bucketFirstRun + offset;
    sightings.push_back(sighting);
  }
  return sightings;
}

// Products 5, 9 and 12 are stored as 5, 4 and 3. Prices, vendor counts and runs are written
// plainly and must not be negative, or UnpackTails refuses the bytes.
std::string PackTails(std::vector<CProductTail> tails) {
  SortByProduct(tails);
  std::string bytes;
  std::int64_t previous = 0;
  for (const CProductTail& tail : tails) {
    PutVarint(bytes, static_cast<std::uint64_t>(tail.product - previous));
    PutVarint(bytes, static_cast<std::uint64_t>(tail.price));
    PutVarint(bytes, static_cast<std::uint64_t>(tail.vendors));
    PutVarint(bytes, static_cast<std::uint64_t>(tail.run));
    previous = tail.product;
  }
  return bytes;
}

CResult<std::vector<CProductTail>> UnpackTails(const std::string& bytes) {
  std::vector<CProductTail> tails;
  CVarintReader reader(bytes);
  std::int64_t product = 0;
  // No count is stored: the list ends where the bytes end, and empty bytes give an empty list.
  while (!reader.AtEnd()) {
    CProductTail tail;
    if (!NextProduct(reader, product) || !reader.NextInt(tail.price) ||
        !reader.NextInt(tail.vendors) || !reader.NextTime(tail.run))
      return Damaged("the products' last sightings");
    tail.product = product;
    tails.push_back(tail);
  }
  return tails;
}

// The layout equals that of PackTails with `since` in the place of `run`, so the bytes do not tell
// which kind they hold.
std::string PackRunChanges(std::vector<CRunChange> changes) {
  SortByProduct(changes);
  std::string bytes;
  std::int64_t previous = 0;
  for (const CRunChange& change : changes) {
    PutVarint(bytes, static_cast<std::uint64_t>(change.product - previous));
    PutVarint(bytes, static_cast<std::uint64_t>(change.price));
    PutVarint(bytes, static_cast<std::uint64_t>(change.vendors));
    PutVarint(bytes, static_cast<std::uint64_t>(change.since));
    previous = change.product;
  }
  return bytes;
}

CResult<std::vector<CRunChange>> UnpackRunChanges(const std::string& bytes) {
  std::vector<CRunChange> changes;
  CVarintReader reader(bytes);
  std::int64_t product = 0;
  while (!reader.AtEnd()) {
    CRunChange change;
    if (!NextProduct(reader, product) || !reader.NextInt(change.price) ||
        !reader.NextInt(change.vendors) || !reader.NextTime(change.since))
      return Damaged("a run's changes");
    change.product = product;
    changes.push_back(change);
  }
  return changes;
}

std::string PackStates(std::vector<CProductState> states) {
  SortByProduct(states);
  std::int64_t base = 0;
  // The latest observed time becomes the base, so no distance back from it is negative. With base
  // 100, a state observed at 98 and last seen at 95 stores 2 and 3.
  for (const CProductState& state : states) base = std::max(base, state.observed);
  std::string bytes;
  PutVarint(bytes, static_cast<std::uint64_t>(base));
  std::int64_t previous = 0;
  for (const CProductState& state : states) {
    PutVarint(bytes, static_cast<std::uint64_t>(state.product - previous));
    PutVarint(bytes, static_cast<std::uint64_t>(state.price));
    PutVarint(bytes, static_cast<std::uint64_t>(state.vendors));
    PutVarint(bytes, static_cast<std::uint64_t>(base - state.observed));
    // Needs lastSeen to be no later than observed; a negative distance would wrap and be refused
    // on reading.
    PutVarint(bytes, static_cast<std::uint64_t>(state.observed - state.lastSeen));
    previous = state.product;
  }
  return bytes;
}

CResult<std::vector<CProductState>> UnpackStates(const std::string& bytes) {
  std::vector<CProductState> states;
  // Packing no states still writes the base, a single zero byte; that and empty bytes both read as
  // no states.
  if (bytes.empty()) return states;
  CVarintReader reader(bytes);
  std::int64_t base = 0;
  if (!reader.NextTime(base)) return Damaged("the products' state");
  std::int64_t product = 0;
  while (!reader.AtEnd()) {
    CProductState state;
    std::int64_t sinceObserved = 0, sinceSeen = 0;
    // The two distances are checked in this order so that base - sinceObserved is not negative
    // when sinceSeen is compared with it; together they keep both times at 0 or later.
    if (!NextProduct(reader, product) || !reader.NextInt(state.price) ||
        !reader.NextInt(state.vendors) || !reader.NextTime(sinceObserved) ||
        !reader.NextTime(sinceSeen) || sinceObserved > base || sinceSeen > base - sinceObserved)
      return Damaged("the products' state");
    state.product = product;
    state.observed = base - sinceObserved;
    state.lastSeen = state.observed - sinceSeen;
    states.push_back(state);
  }
  return states;
}
