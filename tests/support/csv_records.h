// The records of a CSV text as a spreadsheet reads them, by libcsv's strict RFC 4180 parser:
// a test reads a written CSV file back field by field.
#pragma once

#include <csv.h>

#include <optional>
#include <string>
#include <vector>

using CCsvRecords = std::vector<std::vector<std::string>>;

// The records of `text`; nothing when it is not well-formed CSV. A UTF-8 byte-order mark at the
// start is the file's, not the first field's, as a spreadsheet reads it.
inline std::optional<CCsvRecords> ReadCsvRecords(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) return std::nullopt;
  CCsvRecords records(1);
  auto onField = [](void* data, size_t size, void* out) {
    static_cast<CCsvRecords*>(out)->back().emplace_back(static_cast<const char*>(data), size);
  };
  auto onRecord = [](int, void* out) { static_cast<CCsvRecords*>(out)->emplace_back(); };
  bool ok =
      csv_parse(&parser, text.data(), text.size(), onField, onRecord, &records) == text.size();
  ok = ok && csv_fini(&parser, onField, onRecord, &records) == 0;
  csv_free(&parser);
  if (!ok) return std::nullopt;
  records.pop_back();  // the one the last record's end opened
  return records;
}
