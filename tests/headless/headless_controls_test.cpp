// The in-memory controls: what a control ID the dialog does not have does.
#include <gtest/gtest.h>

#include "headless/headless_controls.h"
#include "res/resource.h"
#include "tests/support/every_control_operation.h"
#include "tests/support/failure_of.h"

TEST(HeadlessControlsTest, ABadControlIdChangesNothingAndIsReportedOnce) {
  CHeadlessControls controls;
  CallEveryControlOperation(controls, 4242);
  CResult<void> bad = controls.TakeBadControl();
  ASSERT_EQ(FailureOf(bad), EErrorKind::BadControl);
  EXPECT_EQ(bad.Error().reason, "no control 4242");
  EXPECT_TRUE(controls.TakeBadControl());

  // What was written to the bad ID is nowhere to be read.
  EXPECT_EQ(controls.ComboGetCount(4242), 0);
  EXPECT_EQ(controls.ListGetItemCount(4242), 0);
  EXPECT_EQ(controls.EditGetText(4242), "");
  EXPECT_FALSE(controls.CheckGet(4242));
  EXPECT_EQ(FailureOf(controls.TakeBadControl()), EErrorKind::BadControl);

  controls.ComboAddString(IDC_TOTAL, "x");
  EXPECT_TRUE(controls.TakeBadControl());
}
