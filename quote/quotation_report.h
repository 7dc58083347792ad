// The quotation report: its text and its file name for a report date ("YYYY-MM-DD").
#pragma once

#include <string>

// The whole report of the current picks (and of the report's vendor list when the vendor
// option is on), CP949 with CR LF line ends.
std::string QuotationReportText(const std::string& strDate);

// "컴퓨터견적서(" + date + ").txt", in UTF-8 as file names are on this platform.
std::string QuotationFileName(const std::string& strDate);
