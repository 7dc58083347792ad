// Taking back the last commands that changed the picks: the picks, the total and the product
// information as they stood before each, several steps deep. A step restores picks only: the
// products listed stay as the last search left them, and nothing is fetched.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/categories.h"

class CQuoteStore;

// The picks as they stand: per category the picked product (by its link and entry text), with
// the total and product information displays.
struct CPickSnapshot {
  struct CPick {
    int selIndex = 0;   // combo position, 0 for none
    std::string link;   // the picked product's link, empty for none
    std::string entry;  // its entry text
  };
  CPick picks[kCategoryCount];
  bool totalShown = false;
  std::string info;  // what the product information display showed

  // The same products picked in the same rows (their positions may differ).
  bool HasSamePicks(const CPickSnapshot& other) const;
};

CPickSnapshot TakePickSnapshot(CQuoteStore& store);

// Picks again, in each row, the product the snapshot holds where the row lists it now, and
// shows the total and the product information. Returns the rows whose product is no longer
// listed: they are left without a pick.
std::vector<int> RestorePickSnapshot(CQuoteStore& store, const CPickSnapshot& snapshot);

// The steps that can be taken back, newest last, at most kMaxUndoSteps of them.
class CPickUndo {
 public:
  static constexpr size_t kMaxUndoSteps = 20;

  // Before a command: the picks as they stand, until the command has ended. `browse`, when not
  // 0, names a list being browsed a step at a time (by the arrow keys): the commands of one such
  // run that follow each other are one step, so browsing a list pushes no older step away.
  void BeginCommand(CPickSnapshot before, int browse = 0) {
    m_pending = std::move(before);
    m_pendingBrowse = browse;
  }
  // The command has ended (its run too, if it started one): a step is kept when it changed the
  // picks, unless it goes on the browsing run of the step before it.
  void EndCommand(const CPickSnapshot& after);
  bool IsCommandPending() const { return m_pending.has_value(); }

  bool CanUndo() const { return !m_steps.empty(); }
  // The newest step, taken off the list; nothing when there is none.
  std::optional<CPickSnapshot> TakeLast();

 private:
  std::optional<CPickSnapshot> m_pending;
  int m_pendingBrowse = 0;
  int m_lastBrowse = 0;  // the list that the newest step's run browses; 0 for none
  std::deque<CPickSnapshot> m_steps;
};
