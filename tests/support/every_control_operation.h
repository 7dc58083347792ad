// Every operation of the control layer on one control ID, so that a test can see what a bad ID
// does in each backend: nothing thrown, nothing changed, one report.
#pragma once

#include "platform/controls/controls.h"

inline void CallEveryControlOperation(CControls& controls, int id) {
  controls.ComboGetCount(id);
  controls.ComboGetCurSel(id);
  controls.ComboGetLBText(id, 0);
  controls.ComboResetContent(id);
  controls.ComboAddString(id, "x");
  controls.ComboInsertString(id, 0, "x");
  controls.ComboDeleteString(id, 0);
  controls.ComboSetCurSel(id, 0);
  controls.ComboSetMark(id, CControls::EMark::Conflict, "x");
  controls.ProgressSetRange32(id, 0, 10);
  controls.ProgressSetPos(id, 5);
  controls.ListInsertColumn(id, 0, "x", CControls::EAlign::Left, 10);
  controls.ListGetItemCount(id);
  controls.ListDeleteAllItems(id);
  controls.ListInsertItem(id, 0, "x");
  controls.ListSetItemText(id, 0, 0, "y");
  controls.ListGetItemText(id, 0, 0);
  controls.ListGetFirstSelected(id);
  controls.EditGetText(id);
  controls.EditSetText(id, "x");
  controls.CheckGet(id);
  controls.CheckSet(id, true);
  controls.DateGet(id);
  controls.EnableControl(id, false);
}
