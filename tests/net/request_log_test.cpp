/*
 * Checks the line the request log prints for one finished fetch. Three helpers build the fetch
 * facts by hand, so nothing touches the network: Page makes the base record, and Refused and
 * Failed start from it and put in their own failure. The tests pass those facts to RequestLogText
 * with a request kind and a record count, and compare the whole returned text, final newline
 * included.
 */
#include "net/request_log.h"

#include <gtest/gtest.h>

#include "net/web_client.h"

namespace {

const std::string kUrl = "http://127.0.0.1:8949/price_left.html?pc=pc&cate1=861&cate2=873";

// The time is fixed at 12 ms so that the expected lines can be written out in full.
CFetchFacts Page(long status, int bytes) {
  CFetchFacts facts;
  facts.url = kUrl;
  facts.status = status;
  facts.bytes = bytes;
  facts.milliseconds = 12;
  // 404 is the only status of 400 or above that the cases pass in, so the reason and the code are
  // fixed to it.
  if (status >= 400)
    facts.failure = CError{EErrorKind::HttpStatus, kUrl + ": HTTP status 404", 404};
  return facts;
}

CFetchFacts Refused(long status, const std::string& why) {
  CFetchFacts facts = Page(status, 0);
  // Page sets no failure for a 302, so it is set here. The reason starts with the URL, which the
  // log line has already printed; the expected lines show it once.
  facts.failure = CError{EErrorKind::HttpStatus, kUrl + ": " + why, static_cast<int>(status)};
  return facts;
}

CFetchFacts Failed(EErrorKind kind, const std::string& reason) {
  // Status 0 stands for no answer at all: the expected line then reads "failed (reason)" and
  // leaves out bytes and records.
  CFetchFacts facts = Page(0, 0);
  facts.failure = CError{kind, reason};
  return facts;
}

TEST(RequestLog, OneLinePerRequestAndAWarningForAListPageThatGaveNothing) {
  // The 48213 here must match the byte count of the case with 0 records that expects this text.
  const std::string warning =
      "pelk: warning: the list page " + kUrl +
      " arrived (48213 bytes) but gave no product record: the site's page layout may have "
      "changed. Save it (curl -o page.html '" +
      kUrl + "') and see what the program reads in it with: pelk dump-list page.html\n";
  CFetchFacts cut = Page(200, 999999);
  cut.cut = true;
  struct {
    ERequest request;
    CFetchFacts fetch;
    int recordCount;
    std::string text;
  } const cases[] = {
      {ERequest::ListPage, Page(200, 48213), 57,
       "pelk: GET " + kUrl + ": 200, 48213 bytes, 12 ms, 57 records\n"},
      {ERequest::ListPage, cut, 1500,
       "pelk: GET " + kUrl + ": 200, 999999 bytes (cut at the page limit), 12 ms, 1500 records\n"},
      {ERequest::ListPage, Page(200, 48213), 0,
       "pelk: GET " + kUrl + ": 200, 48213 bytes, 12 ms, 0 records\n" + warning},
      // Nothing came, or an error page: the line says so, no layout warning.
      {ERequest::ListPage, Page(200, 0), 0,
       "pelk: GET " + kUrl + ": 200, 0 bytes, 12 ms, 0 records\n"},
      {ERequest::ListPage, Page(404, 3000), 0,
       "pelk: GET " + kUrl + ": 404, 3000 bytes, 12 ms, 0 records\n"},
      {ERequest::ListPage,
       Refused(302, "redirect to http://127.0.0.1:22/ not followed: another port"), 0,
       "pelk: GET " + kUrl +
           ": 302, 0 bytes, 12 ms, 0 records (redirect to http://127.0.0.1:22/ not "
           "followed: another port)\n"},
      {ERequest::ListPage, Failed(EErrorKind::Timeout, kUrl + ": Timeout was reached"), 0,
       "pelk: GET " + kUrl + ": failed (Timeout was reached), 12 ms\n"},
      {ERequest::ListPage, Failed(EErrorKind::Aborted, "the fetch was stopped"), 0,
       "pelk: GET " + kUrl + ": failed (the fetch was stopped), 12 ms\n"},
      // A product page without vendors is an ordinary page.
      {ERequest::ProductPage, Page(200, 9000), 0,
       "pelk: GET " + kUrl + ": 200, 9000 bytes, 12 ms, 0 records\n"},
      {ERequest::Connect, Failed(EErrorKind::Connection, kUrl + ": Couldn't connect to server"), 0,
       "pelk: connect " + kUrl + ": failed (Couldn't connect to server), 12 ms\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestLogText(c.request, c.fetch, c.recordCount), c.text);
}

// What the site sent (a Location header, a link) prints escaped: the line stays one line and no
// control byte reaches the terminal.
TEST(RequestLog, TextFromTheSiteIsEscaped) {
  CFetchFacts moved = Refused(302, "redirect to http://127.0.0.1:22/\x1b[2J\r\nX not followed");
  moved.url = kUrl + "\x1b]0;t\x07";
  // The reason is built again because Refused put the unchanged kUrl in front; its prefix has to
  // equal the new url to be dropped from the line.
  moved.failure->reason = moved.url + ": redirect to http://127.0.0.1:22/\x1b[2J\r\nX not followed";
  EXPECT_EQ(RequestLogText(ERequest::ProductPage, moved, 0),
            "pelk: GET " + kUrl +
                "\\x1b]0;t\\x07: 302, 0 bytes, 12 ms, 0 records (redirect to "
                "http://127.0.0.1:22/\\x1b[2J\\r\\nX not followed)\n");
}

}  // namespace
