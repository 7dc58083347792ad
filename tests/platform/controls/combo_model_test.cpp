// The platform's combo rules, which both control backends follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/combo_model.h"

namespace {

enum class EOp { kAdd, kInsert, kDelete, kSelect, kReset };

struct Step {
  EOp op;
  int index;
  int expectedResult;  // the operation's return value (kReset: none)
  std::vector<std::string> expectedEntries;
  int expectedSel;
};

int Apply(CComboModel& combo, const Step& step, int n) {
  const std::string text = "e" + std::to_string(n);
  switch (step.op) {
    case EOp::kAdd: return combo.AddString(text);
    case EOp::kInsert: return combo.InsertString(step.index, text);
    case EOp::kDelete: return combo.DeleteString(step.index);
    case EOp::kSelect: return combo.SetCurSel(step.index);
    case EOp::kReset: combo.ResetContent(); return step.expectedResult;
  }
  return 0;
}

}  // namespace

TEST(ComboModel, PositionsAndTheSelectionFollowThePlatformsRules) {
  // Step n adds or inserts the text "en".
  const Step steps[] = {
      {EOp::kAdd, 0, 0, {"e0"}, -1},                 // adding selects nothing
      {EOp::kInsert, -1, 1, {"e0", "e1"}, -1},       // -1 appends
      {EOp::kInsert, 9, 2, {"e0", "e1", "e2"}, -1},  // so does an index past the end
      {EOp::kSelect, 1, 1, {"e0", "e1", "e2"}, 1},
      {EOp::kInsert, 0, 0, {"e4", "e0", "e1", "e2"}, 2},  // the selection stays on e1
      {EOp::kInsert, 3, 3, {"e4", "e0", "e1", "e5", "e2"}, 2},
      {EOp::kDelete, 0, 4, {"e0", "e1", "e5", "e2"}, 1},   // entries left; e1 still selected
      {EOp::kDelete, 4, -1, {"e0", "e1", "e5", "e2"}, 1},  // no such entry: nothing changes
      {EOp::kDelete, -1, -1, {"e0", "e1", "e5", "e2"}, 1},
      {EOp::kDelete, 2, 3, {"e0", "e1", "e2"}, 1},
      {EOp::kDelete, 1, 2, {"e0", "e2"}, -1},  // the selected entry went
      {EOp::kSelect, 1, 1, {"e0", "e2"}, 1},
      {EOp::kSelect, 2, -1, {"e0", "e2"}, -1},  // a bad index selects nothing
      {EOp::kSelect, 0, 0, {"e0", "e2"}, 0},
      {EOp::kReset, 0, 0, {}, -1},
      {EOp::kDelete, 0, -1, {}, -1},
      {EOp::kInsert, 0, 0, {"e16"}, -1},
  };
  CComboModel combo;
  for (int n = 0; n < static_cast<int>(std::size(steps)); ++n) {
    SCOPED_TRACE(testing::Message() << "step " << n);
    const Step& step = steps[n];
    EXPECT_EQ(Apply(combo, step, n), step.expectedResult);
    EXPECT_EQ(combo.Entries(), step.expectedEntries);
    EXPECT_EQ(combo.Count(), static_cast<int>(step.expectedEntries.size()));
    EXPECT_EQ(combo.CurSel(), step.expectedSel);
  }
  EXPECT_EQ(combo.Entry(0), "e16");
  EXPECT_EQ(combo.Entry(1), "");
  EXPECT_EQ(combo.Entry(-1), "");
}
