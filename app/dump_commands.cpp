#include "app/dump_commands.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "catalogue/categories.h"
#include "net/product_list_parser.h"
#include "net/web_client.h"
#include "platform/result/result.h"
#include "platform/text/cp949.h"
#include "platform/text/escaped_field.h"
#include "platform/text/hex_encoding.h"
#include "vendor/vendor_page_parser.h"

namespace {

struct CDumpOptions {
  bool bHex = false;
  std::string strFile;
};

CResult<CDumpOptions> ParseDumpArgs(const std::string& command,
                                    const std::vector<std::string>& args) {
  const CError usage{EErrorKind::Usage, "usage: pelk " + command + " [--hex] FILE"};
  CDumpOptions options;
  bool bHaveFile = false;
  for (const std::string& arg : args) {
    if (arg == "--hex" && !options.bHex) {
      options.bHex = true;
    } else if (!bHaveFile && !arg.empty() && arg[0] != '-') {
      options.strFile = arg;
      bHaveFile = true;
    } else {
      return usage;
    }
  }
  if (!bHaveFile) return usage;
  return options;
}

// Reads the file into a page buffer as a fetch would fill it: at most 999,999 bytes, then a NUL.
CResult<std::unique_ptr<char[]>> ReadPageFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return SystemError("cannot read " + path, errno);
  std::unique_ptr<char[]> page(new char[kPageBufferSize]);
  const size_t length = std::fread(page.get(), 1, kPageBufferSize - 1, file);
  const bool bFailed = std::ferror(file) != 0;
  const int readErrno = errno;
  std::fclose(file);
  if (bFailed) return SystemError("cannot read " + path, readErrno);
  page[length] = '\0';
  return page;
}

std::string FieldText(const std::string& cp949, bool bHex) {
  return bHex ? HexEncoded(cp949, EHexForm::kDump, EveryByte) : EscapedField(Utf8FromCp949(cp949));
}

struct CDumpPage {
  CDumpOptions options;
  std::unique_ptr<char[]> pText;
};

// The page the arguments name. The error's reason is what to print.
CResult<CDumpPage> LoadPage(const std::string& command, const std::vector<std::string>& args) {
  CResult<CDumpOptions> options = ParseDumpArgs(command, args);
  if (!options) return options.Error();
  CResult<std::unique_ptr<char[]>> page = ReadPageFile(options.Value().strFile);
  if (!page) {
    CError error = page.Error();
    error.reason = "pelk " + command + ": " + EscapedField(error.reason);
    return error;
  }
  return CDumpPage{options.Value(), std::move(page.Value())};
}

}  // namespace

int RunDumpList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CResult<CDumpPage> page = LoadPage("dump-list", args);
  if (!page) {
    err << page.Error().reason << "\n";
    return 2;
  }
  std::vector<std::string> links(kMaxProducts), entries(kMaxProducts), specs(kMaxProducts);
  const int n = ParseProductList(page.Value().pText.get(), links.data(), entries.data(),
                                 specs.data());
  const bool bHex = page.Value().options.bHex;
  const auto text = [&](const std::string& s) { return FieldText(s, bHex); };
  out << "count\t" << n << "\n";
  for (int i = 0; i < n; ++i) {
    out << "record\t" << i << "\t" << text(links[i]) << "\t" << text(entries[i]) << "\t"
        << text(specs[i]) << "\n";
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
  ParseVendorPage(page.Value().pText.get(), list);
  const bool bHex = page.Value().options.bHex;
  const auto text = [&](const std::string& s) { return FieldText(s, bHex); };
  out << "count\t" << list.size() << "\n";
  for (size_t i = 0; i < list.size(); ++i) {
    out << "vendor\t" << i << "\t" << text(list[i].strCompanyName) << "\t"
        << text(list[i].strCompanyAdr) << "\t" << list[i].iPrice << "\n";
  }
  return 0;
}
