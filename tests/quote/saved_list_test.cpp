/*
 * Drives the store's saved price list in save.pelk through a full round: products are picked,
 * SaveList writes one line per category, ReadSavedList reads the lines into an array, and
 * CheckSavedPrice compares one fetched product with its category's line. A line's position is what
 * ties it to a category, so many cases check that odd names, prices or damage do not shift later
 * lines. CheckSavedPrice works on shared globals (the g_iSel* picks and g_strEntryText) and on the
 * combo boxes, which is why loops over cases that look at the picks call ResetSearchState first.
 * The remaining cases cover files that cannot be read or written, and compare the kind of error
 * returned.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/quote/quote_fixture.h"
#include "tests/support/failure_of.h"

namespace {

// Stands in the file for a category without a pick. It has no '#', the sign that parts price from
// name in the other lines.
const std::string kEmptyLine =
    Cp949("------------------------------비어 있습니다------------------------------");

}  // namespace

using SavedList = QuoteStoreTest;

TEST_F(SavedList, SavesOneLinePerCategoryAndReadsThemBack) {
  Pick(kCpu, EntryText("  123,000", Cp949("인텔 코어2 듀오 E6600")));
  Pick(kPower, EntryText(Cp949("가격 예정"), "PSU 400W"));
  ASSERT_TRUE(m_store.SaveList());

  std::string expected;
  // Categories without a pick still take a line. If they were left out, the power supply's line
  // would move up from index 5 to index 1 and be read as another category's.
  for (int c = 0; c < kCategoryCount; ++c) {
    if (c == 0)
      expected += "  123,000#" + Cp949("인텔 코어2 듀오 E6600");
    else if (c == 5)
      expected += Cp949("가격 예정") + "#PSU 400W";
    else
      expected += kEmptyLine;
    // The last line ends in CR LF too, so the comparison below covers the file to its final byte.
    expected += "\r\n";
  }
  EXPECT_EQ(ReadFileBytes("save.pelk"), expected);

  // The lines come back without their CR LF, and the text is compared as CP949 bytes, the form in
  // which it was written.
  std::string lines[kCategoryCount];
  ASSERT_TRUE(m_store.ReadSavedList(lines));
  EXPECT_EQ(lines[0], "  123,000#" + Cp949("인텔 코어2 듀오 E6600"));
  EXPECT_EQ(lines[5], Cp949("가격 예정") + "#PSU 400W");
  EXPECT_EQ(lines[13], kEmptyLine);
}

TEST_F(SavedList, ALineEndInANameKeepsTheLinesInPlace) {
  Pick(kCpu, EntryText("    1,000", "two\r\nlines"));
  ASSERT_TRUE(m_store.SaveList());
  std::string lines[kCategoryCount];
  ASSERT_TRUE(m_store.ReadSavedList(lines));
  EXPECT_EQ(lines[0], "    1,000#two  lines");
  EXPECT_EQ(lines[1], kEmptyLine);
  EXPECT_EQ(lines[13], kEmptyLine);
  // The same product, fetched again, still matches its line.
  m_store.CheckSavedPrice(0, 0, lines);
  // The combo shows the fetched name with its own line end. Only the comparison treats it like the
  // blanks in the saved line.
  EXPECT_EQ(m_controls.ComboGetLBText(g_iProductComboID[kCpu], 1),
            EntryText("    1,000", "two\r\nlines") + Cp949("  <변동 없음>"));
}

TEST_F(SavedList, MarksThePriceChange) {
  // The mark is the fetched price less the saved one: 119,000 - 123,000 gives 4000 down. A saved
  // price without digits counts as 0, so the whole 50,000 shows as a rise.
  struct {
    std::string saved, fetched, mark;
  } cases[] = {
      {"  123,000", "  119,000", Cp949("  ▼4000원 내림")},
      {"  123,000", "  125,500", Cp949("  ▲2500원 오름")},
      {"  123,000", "  123,000", Cp949("  <변동 없음>")},
      {"1,234,567", "1,234,000", Cp949("  ▼567원 내림")},
      {Cp949("가격 예정"), "   50,000", Cp949("  ▲50000원 오름")},
  };
  for (const auto& c : cases) {
    ResetSearchState();
    std::string lines[kCategoryCount];
    lines[2] = c.saved + "#VGA X";
    std::string entry = EntryText(c.fetched, "VGA X");
    PlaceProduct(2, 0, 1, EntryText("    9,999", "other"));
    PlaceProduct(2, 1, 2, entry);
    m_store.CheckSavedPrice(2, 0, lines);
    // A product whose name differs from the line's must leave the category without a pick.
    EXPECT_EQ(g_iSelIndex[kGraphicsCard], 0);
    m_store.CheckSavedPrice(2, 1, lines);
    EXPECT_EQ(g_iSelIndex[kGraphicsCard], 2) << c.fetched;
    EXPECT_EQ(g_iSelCate[kGraphicsCard], 2);
    EXPECT_EQ(g_iSelItem[kGraphicsCard], 1);
    EXPECT_EQ(m_controls.ComboGetLBText(g_iProductComboID[kGraphicsCard], 2), entry + c.mark)
        << c.fetched;
    // The mark goes into the combo text only. The stored entry stays as fetched, so the mark does
    // not become part of the product's name.
    EXPECT_EQ(g_strEntryText[kGraphicsCard][1], entry);
  }
}

TEST_F(SavedList, NamesMatchWholeAndTheLastMatchIsPicked) {
  std::string lines[kCategoryCount];
  lines[4] = "   50,000#Case Z";
  PlaceProduct(4, 0, 1, EntryText("   50,000", "Case Z"));
  PlaceProduct(4, 1, 2, EntryText("   50,000", "Case Z2"));
  PlaceProduct(4, 2, 3, EntryText("   51,000", "Case Z"));
  for (int j = 0; j < 3; ++j) m_store.CheckSavedPrice(4, j, lines);
  EXPECT_EQ(g_iSelIndex[kCase], 3);
  EXPECT_EQ(m_controls.ComboGetLBText(g_iProductComboID[kCase], 2),
            EntryText("   50,000", "Case Z2"));
  // The earlier match loses the pick but keeps the mark it was given.
  EXPECT_EQ(m_controls.ComboGetLBText(g_iProductComboID[kCase], 1),
            EntryText("   50,000", "Case Z") + Cp949("  <변동 없음>"));
}

TEST_F(SavedList, DamagedFilesLoadWithoutHarm) {
  std::string longLine(2000, 'x');
  // Each case gives the file's bytes and the first two lines expected from it. An over-long line
  // reads as empty but still counts as a line, so the one after it stays at index 1. Bytes that
  // are not valid CP949 come back unchanged, and an empty file is a successful read.
  struct {
    const char* what;
    std::string file;
    std::string line0, line1;
  } cases[] = {
      {"one line", "    1,000#A\r\n", "    1,000#A", ""},
      {"line feeds only", "    1,000#A\n    2,000#B\n", "    1,000#A", "    2,000#B"},
      {"no final line end", "    1,000#A\r\n    2,000#B", "    1,000#A", "    2,000#B"},
      {"over-long line", longLine + "\r\n    2,000#B\r\n", "", "    2,000#B"},
      {"not CP949", "\xFF\xFE\x80#\xFF\r\n", "\xFF\xFE\x80#\xFF", ""},
      {"empty", "", "", ""},
  };
  for (const auto& c : cases) {
    ResetSearchState();
    WriteFileBytes("save.pelk", c.file);
    // A new array for each case, so that no line left from the case before can pass for one that
    // was read.
    std::string lines[kCategoryCount];
    ASSERT_TRUE(m_store.ReadSavedList(lines)) << c.what;
    EXPECT_EQ(lines[0], c.line0) << c.what;
    EXPECT_EQ(lines[1], c.line1) << c.what;
    EXPECT_EQ(lines[13], "") << c.what;
    // Missing, empty and damaged lines match no product, not even one without a name.
    for (int cat : {0, 2, 13}) {
      PlaceProduct(cat, 0, 1, EntryText("    1,000", ""));
      m_store.CheckSavedPrice(cat, 0, lines);
    }
    EXPECT_TRUE(m_store.IsNothingPicked()) << c.what;
  }
}

TEST_F(SavedList, TheEmptyCategoryLineMatchesNothing) {
  std::string lines[kCategoryCount];
  lines[1] = kEmptyLine;
  // The price field and '#' take 10 bytes, so this name is exactly what a blind cut at that column
  // would find in the empty line. It must still not match.
  PlaceProduct(1, 0, 1, EntryText("    1,000", kEmptyLine.substr(10)));
  m_store.CheckSavedPrice(1, 0, lines);
  EXPECT_EQ(g_iSelIndex[kMainboard], 0);
}

TEST_F(SavedList, NoFileToRead) {
  std::string lines[kCategoryCount];
  // A missing file is told apart from one that is there but cannot be read as a list, such as the
  // directory made next.
  EXPECT_EQ(FailureOf(m_store.ReadSavedList(lines)), EErrorKind::NotFound);
  std::filesystem::create_directory("save.pelk");
  EXPECT_EQ(FailureOf(m_store.ReadSavedList(lines)), EErrorKind::Io);
}

// The store says why; the dialog decides what the user sees.
TEST_F(SavedList, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  Pick(kCpu, EntryText("  123,000", "CPU"));
  // A directory of that name cannot be replaced by a file, which makes the save fail for root as
  // well.
  std::filesystem::create_directory("save.pelk");
  CResult<void> saved = m_store.SaveList();
  ASSERT_EQ(FailureOf(saved), EErrorKind::Io);
  EXPECT_NE(saved.Error().reason.find("save.pelk"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory("save.pelk"));
  EXPECT_TRUE(m_messages.empty());
}

// A folder that takes no new file keeps a list that may not be written, and has one that may
// be written saved in place.
TEST_F(SavedList, AReadOnlyDirectoryKeepsAListThatMayNotBeWritten) {
  Pick(kCpu, EntryText("  123,000", "CPU"));
  WriteFileBytes("save.pelk", "old");
  // Permission bits do not hold root back, so under root the file gets another owner, and the
  // saves below run through AsBoundUser. Ownership matters for the second half, where mode 0644
  // lets the owner alone write.
  if (geteuid() == 0) {
    ASSERT_EQ(chown("save.pelk", kNobody, kNobody), 0);
  }
  chmod("save.pelk", 0444);
  // Without write permission on the directory no file can be created or renamed in it, so writing
  // into the existing file is the only way left, and mode 0444 bars that too.
  chmod(".", 0555);
  EXPECT_TRUE(
      AsBoundUser([this] { return FailureOf(m_store.SaveList()) == EErrorKind::Permission; }));
  chmod(".", 0755);
  EXPECT_EQ(ReadFileBytes("save.pelk"), "old");

  chmod("save.pelk", 0644);
  chmod(".", 0555);
  EXPECT_TRUE(AsBoundUser([this] { return m_store.SaveList().Ok(); }));
  chmod(".", 0755);
  // The first 13 bytes are the 9 of the price field, the '#' and the 3 of the name.
  EXPECT_EQ(ReadFileBytes("save.pelk").substr(0, 13), "  123,000#CPU");
}

// A line end in the price field would split the line like one in the name.
TEST_F(SavedList, ALineEndInThePriceFieldKeepsTheLinesInPlace) {
  Pick(kCpu, EntryText("  12\n,000", "CPU"));
  Pick(kMainboard, EntryText("\r\n 1,000 ", "Board"));
  ASSERT_TRUE(m_store.SaveList());
  std::string lines[kCategoryCount];
  ASSERT_TRUE(m_store.ReadSavedList(lines));
  // Each CR or LF turns into one blank, so the price field keeps its 9 bytes and '#' stays at
  // index 9.
  EXPECT_EQ(lines[0], "  12 ,000#CPU");
  EXPECT_EQ(lines[1], "   1,000 #Board");
  EXPECT_EQ(lines[2], kEmptyLine);
  EXPECT_EQ(lines[13], kEmptyLine);
}

// A product whose price field holds a line end reads the same fetched and saved: unchanged, it
// is marked as unchanged.
TEST_F(SavedList, APriceFieldWithLineEndsReadsTheSameFetchedAndSaved) {
  // Blanks and commas are dropped when a price is read, so "9\n8,9\r0  " is saved with blanks and
  // reads as 9890. The fetched text must give 9890 as well: stopping at its line end would give 9
  // and a false price drop. The second case reads 9895, hence the 5 won rise.
  struct {
    std::string saved, fetched, mark;
  } cases[] = {
      {"9\n8,9\r0  ", "9\n8,9\r0  ", Cp949("  <변동 없음>")},
      {"9\n8,9\r0  ", "9\n8,9\r5  ", Cp949("  ▲5원 오름")},
      {"  \r\n1,000", "    1,000", Cp949("  <변동 없음>")},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.saved);
    Pick(kCpu, EntryText(each.saved, "CPU"));
    ASSERT_TRUE(m_store.SaveList());
    std::string lines[kCategoryCount];
    ASSERT_TRUE(m_store.ReadSavedList(lines));
    // Only the stored entry is replaced, not the combo line. The expected text therefore also
    // shows that CheckSavedPrice builds the combo line from the stored entry.
    g_strEntryText[kCpu][0] = EntryText(each.fetched, "CPU");
    m_store.CheckSavedPrice(0, 0, lines);
    EXPECT_EQ(m_controls.ComboGetLBText(g_iProductComboID[kCpu], 1),
              EntryText(each.fetched, "CPU") + each.mark);
  }
}

// Only a regular file is a saved list: a pipe or a device by its name is "no saved list" at
// once, whether or not anything writes to it, and a file is read no further than 64 KiB.
TEST_F(SavedList, OnlyARegularFileIsReadAndOnlyItsFirst64KiB) {
  std::string lines[kCategoryCount];
  ASSERT_EQ(mkfifo("save.pelk", 0600), 0);
  // Opening for both reading and writing lets the open succeed on Linux although no reader is
  // there yet. The list is small enough to fit in the pipe's buffer.
  const int writer = open("save.pelk", O_RDWR | O_NONBLOCK);  // a writer that has written a list
  ASSERT_GE(writer, 0);
  std::string list;
  for (int c = 0; c < kCategoryCount; ++c) list += "    1,000#A\r\n";
  ASSERT_EQ(write(writer, list.data(), list.size()), static_cast<ssize_t>(list.size()));
  ASSERT_EQ(FailureOf(m_store.ReadSavedList(lines)), EErrorKind::Io);
  close(writer);
  // With no writer left, a plain blocking open for reading would wait here for good.
  EXPECT_EQ(FailureOf(m_store.ReadSavedList(lines)), EErrorKind::Io);  // and one that has none
  std::filesystem::remove("save.pelk");

  // The link leads to a device that has no end, so a read up to the end of the file would not
  // return.
  std::filesystem::create_symlink("/dev/zero", "save.pelk");
  EXPECT_EQ(FailureOf(m_store.ReadSavedList(lines)), EErrorKind::Io);
  std::filesystem::remove("save.pelk");

  // The first line takes 13 bytes, so the limit falls inside the run of x and that line has no end
  // within the part that is read.
  WriteFileBytes("save.pelk",
                 "    1,000#A\r\n" + std::string(64 * 1024, 'x') + "\r\n    2,000#B\r\n");
  ASSERT_TRUE(m_store.ReadSavedList(lines));
  EXPECT_EQ(lines[0], "    1,000#A");
  EXPECT_EQ(lines[1], "");  // too long, and cut at 64 KiB
  EXPECT_EQ(lines[2], "");  // past 64 KiB: not read
}

TEST_F(SavedList, AReadThatIsToldToStopStops) {
  WriteFileBytes("save.pelk", "    1,000#A\r\n");
  // The marker shows that a stopped read leaves the caller's lines alone. The callback answers
  // whether to stop, so true ends the read and false lets it finish.
  std::string lines[kCategoryCount] = {"untouched"};
  EXPECT_EQ(FailureOf(m_store.ReadSavedList(lines, [] { return true; })), EErrorKind::Aborted);
  EXPECT_EQ(lines[0], "untouched");
  EXPECT_TRUE(m_store.ReadSavedList(lines, [] { return false; }));
  EXPECT_EQ(lines[0], "    1,000#A");
}
