// Each libcurl failure the program meets reads as a sentence for the user; one the table does
// not name reads by its kind.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include "net/failure_words.h"
#include "platform/text/cp949.h"

namespace {

TEST(FailureWords, LibcurlsCodeChoosesTheSentenceAndTheKindStandsInForTheRest) {
  struct {
    CError why;
    const char* text;
  } const cases[] = {
      {{EErrorKind::Connection, "x: Could not resolve host: nowhere", CURLE_COULDNT_RESOLVE_HOST},
       "주소의 이름을 찾을 수 없습니다. 주소가 맞는지 확인하십시오."},
      {{EErrorKind::Timeout, "x: Operation timed out", CURLE_OPERATION_TIMEDOUT},
       "정해진 시간 안에 서버가 응답하지 않았습니다."},
      {{EErrorKind::Broken, "x: Empty reply from server", CURLE_GOT_NOTHING},
       "서버가 아무 응답 없이 연결을 끊었습니다."},
      {{EErrorKind::Broken, "x: SSL certificate problem", CURLE_PEER_FAILED_VERIFICATION},
       "서버와 연결하는 중에 문제가 생겼습니다."},
      {{EErrorKind::HttpStatus, "x: HTTP status 7", 7}, "서버가 페이지 대신 오류를 알려 왔습니다."},
      {{EErrorKind::Connection, "the web client is not open"}, "그 주소에 연결할 수 없습니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why.reason);
    EXPECT_EQ(ConnectionFailureText(c.why), Cp949(c.text));
  }
}

}  // namespace
