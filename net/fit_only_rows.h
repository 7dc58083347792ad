// "맞는 제품만" between runs: the rows a run listed are narrowed again, from the products their
// pages gave (g_rowListing), whenever a pick or the check box changes. On the user-interface
// thread, while no run is under way.
#pragma once

#include "catalogue/compatibility_rules.h"

class CControls;

// A run starts listing row c with "맞는 제품만" on, against `picks` (the other rows'): the row's
// bits (CRowFit) are made as its products come, and hold for those picks.
void StartRowFit(int c, const CPickedSpecs& picks);

// Lists again every row that a run (not a load) listed: with `fitOnly`, the products that raise
// no conflict with the other rows' picks, and the row's own pick wherever it stands (ticking the
// box takes no pick away; its frame shows a conflict); without it, every product the row's
// filter let through. Each row's done line says how many products it left out, a find run's row
// whose keyword matches are left out says so, and each pick stays selected at its new place. A
// row whose list would not change is not touched. Only the products of rows that a conflict
// rule ties to a row whose pick changed since they were last tested are tested again, against
// that pick alone, on facts read once per product. Returns the number of rows listed anew.
int ListRowsAgain(CControls& controls, bool fitOnly);
