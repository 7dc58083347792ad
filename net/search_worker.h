// The search worker: one search run over one category or all 14, on its own thread.
//
// The thread fetches and parses; every step that touches a shared table or a control is handed
// to the user-interface thread and waited for, so each product combo shows its states in order:
// emptied with the filling line, filled, then the done or not-found line with the pick.
#pragma once

#include <string>
#include <string_view>

// Entry 0 of a product combo while its category fills, once it is done, and after a find run
// found nothing in it (CP949).
const std::string& FillingStatusLine();
const std::string& DoneStatusLine();
const std::string& NotFoundStatusLine();

// The text with every blank (0x20) removed.
std::string RemoveBlanks(std::string_view text);

// Keyword test of a find run: whether the blank-free keyword occurs anywhere in the entry text
// with its blanks removed, "A".."Z" counting as "a".."z" on both sides. An empty keyword
// matches nothing.
bool MatchesKeyword(std::string_view entryText, std::string_view blankFreeKeyword);

// Filter test: whether one of the first 8 "/"-separated fields of the spec text, its blanks
// removed, equals the blank-free filter text byte for byte.
bool PassesFilter(std::string_view specText, std::string_view blankFreeFilter);

// The thread procedure of a run. It reaches the dialog through g_pDlg and the store through
// g_pStore, reads the run state that the command set (g_iSearchFirst, g_bLoadMode, the find
// mode) and returns 0. It stops early, touching nothing more, when the dialog is closing.
unsigned int SearchWorker(void* pParam);

// The end of every run, whichever way it ended: the load flag goes back to 0. On the
// user-interface thread, in the step that ends the run (or once the window is gone).
void EndSearchRun();
