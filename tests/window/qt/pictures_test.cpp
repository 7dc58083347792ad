// The drawn pictures and their cache: a picture read back from the cache is the one drawn, and a
// cache file that is damaged, of another size or of earlier artwork is drawn again and replaced.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "window/qt/pictures.h"
#include "res/button_pictures.h"
#include "res/dialog_template.h"

namespace {

// Points XDG_CACHE_HOME at a temporary directory for each test, so that a test starts with an
// empty cache and leaves the user's own alone. The old value is put back afterwards, because the
// environment is shared by the whole process.
class PictureCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    savedHome = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
  }
  void TearDown() override { qputenv("XDG_CACHE_HOME", savedHome); }

  QStringList CacheFiles() const {
    return QDir(PictureCacheDirectory()).entryList({"background-*.argb"}, QDir::Files);
  }
  // Gives an empty path when there is no background file or more than one, so a caller that checks
  // for a non-empty path also checks that exactly one was written.
  QString CacheFile() const {
    const QStringList files = CacheFiles();
    return files.size() == 1 ? PictureCacheDirectory() + '/' + files[0] : QString();
  }
  // Goes through the cache: the first call in a test draws the picture and stores it, and a later
  // one can read the file. Comparing as QImage compares the pixels.
  static QImage Background() { return RenderPicture(IDB_BACKGROUND).toImage(); }

  QTemporaryDir home;
  QByteArray savedHome;
};

// Each artwork file is painted at the size the window shows it at; the background's and the
// plan's overlay are the dialog's (res/dialog_template.h). A file painted for another size fails.
TEST(Pictures, EachArtworkIsPaintedAtTheSizeItIsShownAt) {
  const int ids[] = {IDB_LOAD,       IDB_OUTPUT,      IDB_INFO,      IDB_FIND,     IDB_QUOTATION,
                     IDB_SEARCH_ALL, IDB_SEARCH,      IDB_SAVE_LIST, IDB_EXIT,     IDB_AUTO_PICK,
                     IDB_BACKGROUND, IDB_SPLIT_PANEL, IDI_ABOUT,     IDI_MAINFRAME};
  // Matches only when width and height stand next to each other in this order inside the svg tag,
  // so artwork files have to keep that form.
  const QRegularExpression size(R"re(<svg [^>]*width="(\d+)" height="(\d+)")re");
  for (int id : ids) {
    const CPicture* picture = FindPicture(id);
    ASSERT_NE(picture, nullptr) << id;
    SCOPED_TRACE(picture->path);
    QFile file(picture->path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The svg tag has to lie within the first 1000 bytes; a longer preamble before it would fail
    // the match below.
    const QRegularExpressionMatch match = size.match(QString::fromUtf8(file.read(1000)));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(1).toInt(), picture->cx);
    EXPECT_EQ(match.captured(2).toInt(), picture->cy);
  }
  EXPECT_EQ(FindPicture(IDB_BACKGROUND)->cx, kClientWidthPx);
  EXPECT_EQ(FindPicture(IDB_SPLIT_PANEL)->cx, kClientWidthPx);
  EXPECT_EQ(FindPicture(IDB_BACKGROUND)->cy, kClientHeightPx);
}

TEST_F(PictureCacheTest, TheCacheDirectoryFollowsXdgCacheHome) {
  EXPECT_EQ(PictureCacheDirectory(), home.path() + "/pelk");
}

TEST_F(PictureCacheTest, APictureReadFromTheCacheIsTheOneDrawn) {
  const QImage drawn = Background();
  ASSERT_FALSE(drawn.isNull());
  EXPECT_EQ(drawn.size(), QSize(kBackgroundWidthPx, kClientHeightPx));
  ASSERT_FALSE(CacheFile().isEmpty());
  // The file now exists, so this call takes the cached path, and the count after it shows that no
  // second file was added.
  EXPECT_EQ(Background(), drawn);
  EXPECT_EQ(CacheFiles().size(), 1);
  // Opaque artwork comes back opaque; a button's see-through edges stay see-through.
  EXPECT_FALSE(Background().hasAlphaChannel());
  // Rendered twice, so that transparency is checked on the first request and on a repeated one.
  EXPECT_TRUE(RenderPicture(g_nButtonBitmapID[0]).hasAlphaChannel());
  EXPECT_TRUE(RenderPicture(g_nButtonBitmapID[0]).hasAlphaChannel());
}

TEST_F(PictureCacheTest, ABadOrOutdatedCacheFileIsDrawnAgainAndReplaced) {
  const QImage drawn = Background();
  const QString path = CacheFile();
  ASSERT_FALSE(path.isEmpty());
  QFile original(path);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // These bytes are the reference for the whole test: each case spoils a copy of them, and the
  // file has to return to exactly this content.
  const QByteArray good = original.readAll();
  original.close();

  struct CCase {
    const char* what;
    // Damages the bytes in place. The cases touch the length, the start of the header at byte 0,
    // the width at byte 8 and the kind of pixels at byte 16.
    std::function<void(QByteArray&)> spoil;
  };
  const CCase cases[] = {
      {"cut short", [](QByteArray& bytes) { bytes.truncate(bytes.size() / 2); }},
      {"empty", [](QByteArray& bytes) { bytes.clear(); }},
      {"another header", [](QByteArray& bytes) { bytes[0] = 'X'; }},
      {"another width in the header", [](QByteArray& bytes) { bytes[8] = 1; }},
      {"an unknown kind of pixels", [](QByteArray& bytes) { bytes[16] = 7; }},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray spoilt = good;
    c.spoil(spoilt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(spoilt);
    // Closing writes out what is still buffered; otherwise the render below could meet a file that
    // is not yet spoilt as intended.
    file.close();
    EXPECT_EQ(Background(), drawn);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // Equal pixels alone would also pass if the bad file were ignored and left in place; this
    // shows that it was replaced under the same name.
    EXPECT_EQ(again.readAll(), good);
  }
}

TEST_F(PictureCacheTest, TheFileOfEarlierArtworkGoesWhenThePictureIsDrawn) {
  // The cache directory does not exist yet in the fresh home, and opening a file for writing does
  // not create it.
  ASSERT_TRUE(QDir().mkpath(PictureCacheDirectory()));
  // Both names carry a hash that is not the current artwork's, so neither is read as the
  // background. They differ in size: the second is twice as wide and high, as for a pixel ratio of
  // 2.
  const QString earlier = PictureCacheDirectory() + "/background-0123456789abcdef-1223x631.argb";
  const QString otherSize = PictureCacheDirectory() + "/background-0123456789abcdef-2446x1262.argb";
  for (const QString& path : {earlier, otherSize}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  // Called only for its effect on the directory: drawing the picture clears out the old file of
  // the same size.
  Background();
  EXPECT_FALSE(QFile::exists(earlier));
  EXPECT_TRUE(QFile::exists(otherSize));  // another pixel ratio's picture stays
}

}  // namespace

// Each picture ID names one picture: a button's face never stands in for a panel's artwork.
TEST(PictureTable, EveryPictureHasAnIdOfItsOwn) {
  const int ids[] = {IDB_LOAD,       IDB_OUTPUT,      IDB_INFO,      IDB_FIND,     IDB_QUOTATION,
                     IDB_SEARCH_ALL, IDB_SEARCH,      IDB_SAVE_LIST, IDB_EXIT,     IDB_AUTO_PICK,
                     IDB_BACKGROUND, IDB_SPLIT_PANEL, IDI_ABOUT,     IDI_MAINFRAME};
  for (size_t i = 0; i < std::size(ids); ++i) {
    ASSERT_NE(FindPicture(ids[i]), nullptr) << ids[i];
    // Starting at i + 1 compares each pair once and no ID with itself. A new picture is covered
    // only once its ID is added to the list above.
    for (size_t j = i + 1; j < std::size(ids); ++j) EXPECT_NE(ids[i], ids[j]);
  }
  // The paths are compared as text, which shows that these two IDs lead to their own artwork and
  // not merely to different numbers.
  EXPECT_STREQ(FindPicture(IDB_AUTO_PICK)->path, ":/art/button_auto_pick.svg");
  EXPECT_STREQ(FindPicture(IDB_SPLIT_PANEL)->path, ":/art/split_panel.svg");
}
