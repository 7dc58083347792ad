/*
 * Runs the two dump commands on a page saved in a file. Both go through LoadPage, which checks the
 * arguments and reads the file into a NUL-ended buffer, then hand that buffer to a parser and
 * print a count line followed by numbered records. Any failure in LoadPage prints its reason and
 * returns 2 before anything reaches `out`. Only the list command goes on to judge whether the page
 * was whole, after its records are out.
 */
#include "app/dump_commands.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/headless_runner.h"
#include "catalogue/categories.h"
#include "net/list_page_end.h"
#include "net/product_list_parser.h"
#include "net/web_client.h"
#include "platform/result/result.h"
#include "platform/text/cp949.h"
#include "platform/text/escaped_field.h"
#include "platform/text/hex_encoding.h"
#include "vendor/vendor_page_parser.h"

namespace {

struct CDumpOptions {
  bool hex = false;
  std::string file;
};

CResult<CDumpOptions> ParseDumpArgs(const std::string& command,
                                    const std::vector<std::string>& args) {
  const CError usage{EErrorKind::Usage, "usage: pelk " + command + " [--hex] FILE"};
  CDumpOptions options;
  bool haveFile = false;
  for (const std::string& arg : args) {
    // The flag and the file may come in either order. A second --hex fails this test and, starting
    // with '-', the next one too, so it ends in the usage error, as do an empty argument and a
    // second file.
    if (arg == "--hex" && !options.hex) {
      options.hex = true;
    } else if (!haveFile && !arg.empty() && arg[0] != '-') {
      options.file = arg;
      haveFile = true;
    } else {
      return usage;
    }
  }
  if (!haveFile) return usage;
  return options;
}

// A page read from a file as a fetch would fill its buffer: at most 999,999 bytes, then a NUL.
struct CPageFile {
  std::unique_ptr<char[]> text;
  size_t length = 0;
  bool cut = false;  // the file goes on past the buffer
};

CResult<CPageFile> ReadPageFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return SystemError("cannot read " + path, errno);
  CPageFile page{std::unique_ptr<char[]>(new char[kPageBufferSize])};
  page.length = std::fread(page.text.get(), 1, kPageBufferSize - 1, file);
  // A full buffer alone does not mean a cut page: one more byte is tried, so a file of exactly
  // 999,999 bytes counts as whole and one of 1,000,000 as cut.
  page.cut = page.length == kPageBufferSize - 1 && std::fgetc(file) != EOF;
  const bool failed = std::ferror(file) != 0;
  // Kept before fclose, which may change errno.
  const int readErrno = errno;
  std::fclose(file);
  if (failed) return SystemError("cannot read " + path, readErrno);
  // The parsers get only a pointer, so this NUL is what ends the page for them; `length` does not
  // count it.
  page.text[page.length] = '\0';
  return page;
}

// Hex shows the CP949 bytes unconverted; otherwise the text becomes UTF-8 first and is escaped
// after, so a field cannot break its record's line.
std::string FieldText(const std::string& cp949, bool hex) {
  return hex ? HexEncoded(cp949, EHexForm::kDump, EveryByte) : EscapedField(Utf8FromCp949(cp949));
}

struct CDumpPage {
  CDumpOptions options;
  CPageFile page;
};

// The page the arguments name. The error's reason is what to print.
CResult<CDumpPage> LoadPage(const std::string& command, const std::vector<std::string>& args) {
  CResult<CDumpOptions> options = ParseDumpArgs(command, args);
  // A usage error passes unchanged because its text already names the command; a read error gets
  // the "pelk <command>: " prefix below.
  if (!options) return options.Error();
  CResult<CPageFile> page = ReadPageFile(options.Value().file);
  if (!page) {
    CError error = page.Error();
    error.reason = "pelk " + command + ": " + EscapedField(error.reason);
    return error;
  }
  // The page must be moved, since its buffer has a single owner.
  return CDumpPage{options.Value(), std::move(page.Value())};
}

}  // namespace

int RunDumpList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CResult<CDumpPage> page = LoadPage("dump-list", args);
  if (!page) {
    err << page.Error().reason << "\n";
    return 2;
  }
  const CPageFile& file = page.Value().page;
  // The parser writes through bare pointers, so all three arrays get their full kMaxProducts size
  // beforehand; only the first n entries are printed.
  std::vector<std::string> links(kMaxProducts), entries(kMaxProducts), specs(kMaxProducts);
  const int n = ParseProductList(file.text.get(), links.data(), entries.data(), specs.data());
  const bool hex = page.Value().options.hex;
  const auto text = [&](const std::string& s) { return FieldText(s, hex); };
  out << "count\t" << n << "\n";
  for (int i = 0; i < n; ++i) {
    out << "record\t" << i << "\t" << text(links[i]) << "\t" << text(entries[i]) << "\t"
        << text(specs[i]) << "\n";
  }
  // A page that is not whole is told as a search tells it: the records are what came of it.
  if (std::optional<CError> notWhole =
          ListNotWhole({file.text.get(), file.length}, page.Value().options.file, file.cut, n)) {
    err << "pelk dump-list: " << EscapedField(notWhole->reason) << "\n";
    return kExitPageNotFetched;
  }
  return 0;
}

int RunDumpVendors(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CResult<CDumpPage> page = LoadPage("dump-vendors", args);
  if (!page) {
    err << page.Error().reason << "\n";
    return 2;
  }
  std::vector<CompanyDB> list;
  // Neither the length nor the cut mark is looked at here, so a page without vendors prints a
  // count of 0 and still returns 0.
  ParseVendorPage(page.Value().page.text.get(), list);
  const bool hex = page.Value().options.hex;
  const auto text = [&](const std::string& s) { return FieldText(s, hex); };
  out << "count\t" << list.size() << "\n";
  for (size_t i = 0; i < list.size(); ++i) {
    out << "vendor\t" << i << "\t" << text(list[i].strCompanyName) << "\t"
        << text(list[i].strCompanyAdr) << "\t" << list[i].iPrice << "\n";
  }
  return 0;
}
