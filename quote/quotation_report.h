// The quotation report: its text and its file name for a report date ("YYYY-MM-DD").
#pragma once

#include <string>

struct CSplitPlan;

// The whole report of the current picks (and of the report's vendor list when the vendor
// option is on, and of `plan` as a table of shops when the "나눠 사기" option is on: without
// a plan, the table has no shops), CP949 with CR LF line ends.
std::string QuotationReportText(const std::string& strDate, const CSplitPlan* plan = nullptr);

// "컴퓨터견적서(" + date + ").txt", in UTF-8 as file names are on this platform.
std::string QuotationFileName(const std::string& strDate);
