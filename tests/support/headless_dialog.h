// The main dialog on headless controls against a site; Event() runs a command to its end.
#pragma once

#include <string>

#include "app/price_quote_dlg.h"
#include "headless/headless_controls.h"
#include "headless/headless_ui_thread.h"

struct CHeadlessDialog {
  CHeadlessUiThread ui;
  CHeadlessControls controls;
  CPriceQuoteDlg dlg;

  explicit CHeadlessDialog(const std::string& siteHost) : dlg(controls, ui, siteHost) {
    dlg.OnInitDialog();
  }
  void Event(int id, EControlEvent event = EControlEvent::Clicked) {
    dlg.OnControlEvent(id, event);
    ui.RunUntil([this] { return !dlg.IsBusy(); });
  }
};
