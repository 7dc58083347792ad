// The dialog's side of the picks kept on disk (quote/kept_picks.h): writing them after every
// change, and offering them back at the start.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/price_quote_dlg.h"
#include "platform/controls/controls.h"
#include "platform/text/cp949.h"
#include "quote/kept_picks.h"
#include "quote/saved_list.h"

void CPriceQuoteDlg::KeepPicksAt(std::string path) {
  m_keptPath = std::move(path);
  m_keptPicks = TakePickSnapshot(m_store);  // nothing to write until the picks change
}

void CPriceQuoteDlg::KeepPicksIfChanged() {
  if (m_keptPath.empty() || IsStopping()) return;
  CPickSnapshot now = TakePickSnapshot(m_store);
  if (m_keptPicks && m_keptPicks->HasSamePicks(now)) return;
  if (CResult<void> written = WriteKeptPicks(m_keptPath); !written) {
    if (!std::exchange(m_keepFailed, true))
      m_controls.MessageBox(Cp949("고른 제품을 디스크에 남기지 못했습니다: ") + m_keptPath,
                            Cp949("원인: ") + Cp949FromUtf8(written.Error().reason));
    return;
  }
  m_keptPicks = std::move(now);
}

namespace {
// Moves the file out of the way of the next start; one that cannot be moved is removed.
void SetAside(const std::string& path, const std::string& suffix) {
  std::error_code error;
  std::filesystem::rename(path, path + suffix, error);
  if (error) std::filesystem::remove(path, error);
}
}  // namespace

void CPriceQuoteDlg::OfferKeptPicks() {
  if (m_keptPath.empty() || !CanStartWork()) return;
  CResult<std::optional<std::vector<std::string>>> kept = ReadKeptPicks(m_keptPath);
  if (!kept) {
    SetAside(m_keptPath, ".bad");
    m_controls.MessageBox(Cp949("지난번 견적을 읽지 못해 되살리지 않습니다: ") + m_keptPath,
                          Cp949("원인: ") + Cp949FromUtf8(kept.Error().reason));
    return;
  }
  if (!kept.Value()) return;
  std::vector<std::string> lines = std::move(*kept.Value());
  if (std::none_of(lines.begin(), lines.end(), IsSavedProductLine)) return;
  if (!m_controls.AskYesNo(Cp949("지난번 견적을 되살릴까요?"))) {
    SetAside(m_keptPath, "~");
    return;
  }
  // A load of these lines, taken back by one undo like any load.
  m_undo.BeginCommand(TakePickSnapshot(m_store));
  ResetFilterCombos();
  m_store.ResetTotal();
  m_bFindMode = 0;
  m_searchHost.LoadLinesOnce(std::move(lines));
  m_store.SetLoadMode(1);
  StartSearchRun(-1);
  if (!IsBusy()) m_undo.EndCommand(TakePickSnapshot(m_store));
}
