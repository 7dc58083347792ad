// The quotation as text for other programs: UTF-8 Markdown (a table ready for a forum post or a
// wiki) and CSV (RFC 4180, for a spreadsheet). Both hold the picks with their prices, the total,
// the vendors of the last vendor comparison, the purchase split across shops when there is one
// (each part at its shop and each shop's delivery fee, adding up to its total), and the
// compatibility findings of the picks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quote/compatibility.h"

enum class EExportFormat { Markdown, Csv };

// "markdown" or "csv"; nothing for another name.
std::optional<EExportFormat> ExportFormatNamed(std::string_view name);

// What an export holds. Texts are CP949, as the tables keep them.
struct CExportQuotation {
  std::string strDate;  // the report date, YYYY-MM-DD
  struct CPart {
    int nCategory = 0;
    std::string name;        // the product name of the entry text
    std::string priceField;  // the entry text's 9-byte price field
  };
  std::vector<CPart> parts;  // in category order
  struct CVendor {
    std::string name;
    long long total = 0;
  };
  std::vector<CVendor> vendors;  // cheapest first, as the vendor list shows them
  struct CSplitPart {
    int nCategory = 0;
    std::string shop;
    long long iPrice = 0;
  };
  std::vector<CSplitPart> split;  // empty when there is no split purchase to show
  struct CSplitFee {
    std::string shop;
    long long fee = 0;
  };
  std::vector<CSplitFee> splitFees;  // one per shop of the split purchase, in its order
  long long splitTotal = 0;          // the parts' prices and the fees
  int splitShops = 0;
  std::vector<CCompatibilityFinding> findings;
};

// The picks and the vendor list of the shared tables, dated `strDate`; the caller adds the
// findings and the split purchase.
CExportQuotation QuotationOfPicks(const std::string& strDate);

std::string MarkdownOf(const CExportQuotation& quotation);
// Starts with a UTF-8 byte-order mark, by which spreadsheets know the encoding. A text field that
// a spreadsheet would take for a formula (one that starts with =, +, -, @, TAB or CR) starts
// with an apostrophe, the spreadsheets' mark of a text; prices are plain numbers.
std::string CsvOf(const CExportQuotation& quotation);
std::string ExportTextOf(EExportFormat format, const CExportQuotation& quotation);
