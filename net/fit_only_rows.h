// "맞는 제품만" between runs: the rows a run listed are narrowed again, from the products their
// pages gave (g_rowListing), whenever a pick or the check box changes. On the user-interface
// thread, while no run is under way.
#pragma once

class CControls;

// Lists again every row that a run (not a load) listed: with `fitOnly`, the products that raise
// no conflict with the other rows' picks, and the row's own pick wherever it stands (ticking the
// box takes no pick away; its frame shows a conflict); without it, every product the row's
// filter let through. Each row's done line says how many products it left out, a find run's row
// whose keyword matches are left out says so, and each pick stays selected at its new place. A
// row whose list would not change is not touched. Returns the number of rows listed anew.
int ListRowsAgain(CControls& controls, bool fitOnly);
