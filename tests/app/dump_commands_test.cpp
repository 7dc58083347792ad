/*
 * Runs the two dump commands on small HTML pages in a temporary file and checks their status,
 * output and error text. A test builds its page from page_layout pieces, saves it with WriteFile
 * and calls a command, mostly through Run, which collects what is printed in the fixture's
 * streams. Korean texts go into the page as CP949 and are expected back as UTF-8, or as the hex
 * digits of the raw bytes with --hex. The statuses expected are 0 for success, 2 for bad usage or
 * an unreadable file, and 3 for a list that came only in part.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/dump_commands.h"
#include "platform/text/cp949.h"
#include "tests/support/page_layout.h"

namespace {

using DumpCommand = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

class DumpCommands : public ::testing::Test {
 protected:
  void TearDown() override { std::remove(m_path.c_str()); }

  // The temporary stream closes the file at the end of the statement, before a command opens it.
  // Opening truncates, so a second call replaces the page; binary mode keeps CR and NUL bytes as
  // given.
  void WriteFile(const std::string& bytes) { std::ofstream(m_path, std::ios::binary) << bytes; }

  // Output is appended to the shared streams, so a test that runs twice must empty them in between
  // or use its own.
  int Run(DumpCommand command, const std::vector<std::string>& args) {
    return command(args, m_out, m_err);
  }

  // One file per test and process: tests of several builds may run at once.
  const std::string m_path = ::testing::TempDir() + "pelk_dump_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(getpid()) + ".html";
  std::ostringstream m_out, m_err;
};

TEST_F(DumpCommands, ListPrintsCountAndRecordsInUtf8) {
  page_layout::ProductRow row;
  row.name = Cp949("삼성 싱크마스터 710N");
  row.spec = Cp949("17인치/LCD");
  WriteFile(page_layout::ListPageHead() + page_layout::ProductRowHtml(row) +
            page_layout::ListPageTail());
  EXPECT_EQ(Run(RunDumpList, {m_path}), 0);
  EXPECT_EQ(m_out.str(),
            "count\t1\n"
            "record\t0\t/price_view.php?pcode=1001\t"
            "[06년_07월] [ 12] [  123,000] 삼성 싱크마스터 710N\t17인치/LCD/\n");
  EXPECT_EQ(m_err.str(), "");
}

// Without --hex the texts are escaped: a record is one line, and no control byte reaches the
// terminal; --hex still gives the raw bytes.
TEST_F(DumpCommands, TextsAreEscapedOneRecordALine) {
  page_layout::ProductRow row;
  row.name = "A\tB\r\nC\x1b[2J\\";
  row.spec = "x\ny";
  page_layout::VendorRow vendor;
  vendor.name = "S\nhop\x1b";
  // The page holds a product row and a vendor row, yet each command must count 1: it skips the
  // other's kind.
  WriteFile(page_layout::ListPageHead() + page_layout::ProductRowHtml(row) +
            page_layout::VendorRowHtml(vendor) + page_layout::ListPageTail());
  EXPECT_EQ(Run(RunDumpList, {m_path}), 0);
  EXPECT_EQ(m_out.str(),
            "count\t1\n"
            "record\t0\t/price_view.php?pcode=1001\t"
            "[06년_07월] [ 12] [  123,000] A\\tB\\r\\nC\\x1b[2J\\\\\tx\\ny/\n");
  std::ostringstream vendors, hex;
  EXPECT_EQ(RunDumpVendors({m_path}, vendors, m_err), 0);
  EXPECT_EQ(vendors.str(), "count\t1\nvendor\t0\tS\\nhop\\x1b\tshop01\t123000\n");
  EXPECT_EQ(RunDumpVendors({"--hex", m_path}, hex, m_err), 0);
  EXPECT_EQ(hex.str(), "count\t1\nvendor\t0\t530a686f701b\t73686f703031\t123000\n");
}

TEST_F(DumpCommands, VendorsWithHexPrintTheRawBytesOfEveryText) {
  page_layout::VendorRow row;
  row.code = "c1";
  row.name = Cp949("컴퓨존");  // C4 C4 C7 BB C1 B8
  WriteFile(page_layout::VendorRowHtml(row));
  EXPECT_EQ(Run(RunDumpVendors, {"--hex", m_path}), 0);
  // The code is in hex too, "c1" being the bytes 63 31, while the price stays decimal.
  EXPECT_EQ(m_out.str(), "count\t1\nvendor\t0\tc4c4c7bbc1b8\t6331\t123000\n");
}

TEST_F(DumpCommands, PageIsCutWhereAFetchWouldCutIt) {
  const std::string row = page_layout::ProductRowHtml(page_layout::ProductRow());
  // The second row's price ends with the "<" at byte 999,999, the first byte cut off.
  const size_t priceEnd = row.find("123,000<") + 7;
  std::string page = row;
  // The padding starts the second row at 999,999 - priceEnd, so its "<", priceEnd bytes further
  // on, lands at offset 999,999. Without it the price has no end and the record is not counted.
  page.append(999999 - priceEnd - row.size(), ' ');
  WriteFile(page + row);
  EXPECT_EQ(Run(RunDumpList, {m_path}), 3);
  EXPECT_EQ(m_out.str().substr(0, 8), "count\t1\n");
  EXPECT_EQ(m_err.str(),
            "pelk dump-list: " + m_path + ": the page went past 999,999 bytes and was cut there\n");
}

// A page that is not whole gives the records that came, then says why as a search does.
TEST_F(DumpCommands, ListThatIsNotWholeSaysWhyWithStatusThree) {
  const std::string row = page_layout::ProductRowHtml(page_layout::ProductRow());
  // This already holds one record; the second row makes two unless a NUL comes before it, at
  // zero-based offset head.size().
  const std::string head = page_layout::ListPageHead() + row;
  struct {
    std::string page;
    int count, status;
    std::string why;
  } cases[] = {
      {head + row + page_layout::ListPageTail() + "<!-- ad -->", 2, 0, ""},
      {head + std::string(1, '\0') + row + page_layout::ListPageTail(), 1, 3,
       ": the page holds a NUL byte at byte " + std::to_string(head.size()) +
           ", and nothing behind it was read\n"},
      {head + row, 2, 3, ": the page stops before its end\n"},
  };
  for (const auto& c : cases) {
    m_out.str("");
    m_err.str("");
    WriteFile(c.page);
    EXPECT_EQ(Run(RunDumpList, {m_path}), c.status) << c.why;
    // Eight characters are "count", a tab, one digit and the line end; a case of ten or more
    // records would need a longer prefix.
    EXPECT_EQ(m_out.str().substr(0, 8), "count\t" + std::to_string(c.count) + "\n") << c.why;
    EXPECT_EQ(m_err.str(), c.why.empty() ? "" : "pelk dump-list: " + m_path + c.why);
  }
}

TEST_F(DumpCommands, UnreadableFileIsAnErrorWithStatusTwo) {
  EXPECT_EQ(Run(RunDumpList, {m_path + ".missing"}), 2);
  EXPECT_EQ(m_out.str(), "");
  EXPECT_NE(m_err.str().find("cannot read " + m_path + ".missing"), std::string::npos);
}

TEST_F(DumpCommands, BadUsageShowsTheUsageLineWithStatusTwo) {
  // In order: nothing, no file after the option, two files, an unknown option, and the option
  // given twice.
  const std::vector<std::vector<std::string>> bad = {
      {}, {"--hex"}, {"a", "b"}, {"--raw", "a"}, {"--hex", "--hex", "a"}};
  for (const std::vector<std::string>& args : bad) {
    std::ostringstream out, err;
    EXPECT_EQ(RunDumpVendors(args, out, err), 2);
    EXPECT_EQ(err.str(), "usage: pelk dump-vendors [--hex] FILE\n");
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
