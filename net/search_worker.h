// The search worker: one search run over one category or every one, on the run's worker thread.
//
// The thread fetches and parses; every step that touches a shared table or a control is handed
// to the user-interface thread through the run's host, so each product combo shows its states in
// order: emptied with the filling line, filled, then the done, not-found, not-fetched or
// not-whole line with the pick.
#pragma once

#include <memory>
#include <string>

#include "net/search_matching.h"
#include "net/search_run_host.h"

// Entry 0 of a product combo while its category fills, once it is done, after a find run found
// nothing in it, when its page could not be fetched, and when its list came only in part (the
// products that came stay listed) (CP949).
const std::string& FillingStatusLine();
const std::string& DoneStatusLine();
const std::string& NotFoundStatusLine();
const std::string& NotFetchedStatusLine();
const std::string& NotWholeStatusLine();
// The done line of a category of which the fit-only choice left `unfit` products out.
std::string FitOnlyDoneStatusLine(int unfit);
// The line of a find run's category whose keyword matches the fit-only choice left out.
const std::string& LeftOutStatusLine();

class CQuoteStore;
class CSearchWorkerRun;

// The run that a command starts, with the inputs it works from read now, on the user-interface
// thread, while the command is given: the range (g_iSearchFirst), the load flag, the host's
// find mode and keyword, the sort choice and the filter choices. A choice changed while the run
// gets under way counts for the next run.
std::shared_ptr<CSearchWorkerRun> PrepareSearchRun(CSearchRunHost& host, CQuoteStore& store);

// The thread procedure of a run; `param` is the CSearchWorkerRun that PrepareSearchRun made.
// It reaches the store it was prepared with, and returns 0. It stops early, touching nothing
// more, when the host asks it to stop.
unsigned int SearchWorker(void* param);

// The end of every run, whichever way it ended: the load flag goes back to 0. On the
// user-interface thread, in the step that ends the run (or once the window is gone).
void EndSearchRun();
