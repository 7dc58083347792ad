#include "app/dump_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "catalogue/categories.h"
#include "net/product_list_parser.h"
#include "net/web_client.h"
#include "platform/text/cp949.h"
#include "platform/text/hex_encoding.h"
#include "vendor/vendor_page_parser.h"

namespace {

struct CDumpOptions {
  bool bHex = false;
  std::string strFile;
};

bool ParseDumpArgs(const std::vector<std::string>& args, CDumpOptions& options) {
  bool bHaveFile = false;
  for (const std::string& arg : args) {
    if (arg == "--hex" && !options.bHex) {
      options.bHex = true;
    } else if (!bHaveFile && !arg.empty() && arg[0] != '-') {
      options.strFile = arg;
      bHaveFile = true;
    } else {
      return false;
    }
  }
  return bHaveFile;
}

// Reads the file into a page buffer as a fetch would fill it: at most 999,999 bytes, then a NUL.
std::unique_ptr<char[]> ReadPageFile(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<char[]> page(new char[kPageBufferSize]);
  const size_t length = std::fread(page.get(), 1, kPageBufferSize - 1, file);
  const bool bFailed = std::ferror(file) != 0;
  const int readErrno = errno;
  std::fclose(file);
  if (bFailed) {
    error = std::strerror(readErrno);
    return nullptr;
  }
  page[length] = '\0';
  return page;
}

std::string FieldText(const std::string& cp949, bool bHex) {
  return bHex ? HexEncoded(cp949, EHexForm::kDump, EveryByte) : Utf8FromCp949(cp949);
}

// Loads the page named by the arguments; on failure prints why and returns nullptr.
std::unique_ptr<char[]> LoadPage(const char* command, const std::vector<std::string>& args,
                                 CDumpOptions& options, std::ostream& err) {
  if (!ParseDumpArgs(args, options)) {
    err << "usage: pelk " << command << " [--hex] FILE\n";
    return nullptr;
  }
  std::string error;
  std::unique_ptr<char[]> page = ReadPageFile(options.strFile, error);
  if (!page) {
    err << "pelk " << command << ": cannot read " << options.strFile << ": " << error << "\n";
  }
  return page;
}

}  // namespace

int RunDumpList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CDumpOptions options;
  std::unique_ptr<char[]> page = LoadPage("dump-list", args, options, err);
  if (!page) return 2;
  std::vector<std::string> links(kMaxProducts), entries(kMaxProducts), specs(kMaxProducts);
  const int n = ParseProductList(page.get(), links.data(), entries.data(), specs.data());
  const auto text = [&](const std::string& s) { return FieldText(s, options.bHex); };
  out << "count\t" << n << "\n";
  for (int i = 0; i < n; ++i) {
    out << "record\t" << i << "\t" << text(links[i]) << "\t" << text(entries[i]) << "\t"
        << text(specs[i]) << "\n";
  }
  return 0;
}

int RunDumpVendors(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CDumpOptions options;
  std::unique_ptr<char[]> page = LoadPage("dump-vendors", args, options, err);
  if (!page) return 2;
  std::vector<CompanyDB> list;
  ParseVendorPage(page.get(), list);
  const auto text = [&](const std::string& s) { return FieldText(s, options.bHex); };
  out << "count\t" << list.size() << "\n";
  for (size_t i = 0; i < list.size(); ++i) {
    out << "vendor\t" << i << "\t" << text(list[i].strCompanyName) << "\t"
        << text(list[i].strCompanyAdr) << "\t" << list[i].iPrice << "\n";
  }
  return 0;
}
