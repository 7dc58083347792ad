// The price history's packed bytes as a damaged file may hold them: read as a run's changes, as
// the products' state, as a product's sightings and as the products' last sightings; what reads
// is packed again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "history/history_packing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (auto changes = UnpackRunChanges(bytes)) {
    auto again = UnpackRunChanges(PackRunChanges(changes.Value()));
    if (!again || again.Value() != changes.Value()) std::abort();
  }
  if (auto states = UnpackStates(bytes)) {
    auto again = UnpackStates(PackStates(states.Value()));
    if (!again || again.Value() != states.Value()) std::abort();
  }
  if (auto sightings = UnpackSightings(bytes, 64, 32)) {
    auto again = UnpackSightings(PackSightings(sightings.Value(), 64), 64, 32);
    if (!again || again.Value() != sightings.Value()) std::abort();
  }
  if (auto tails = UnpackTails(bytes)) {
    auto again = UnpackTails(PackTails(tails.Value()));
    if (!again || again.Value() != tails.Value()) std::abort();
  }
  return 0;
}
