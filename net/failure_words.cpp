#include "net/failure_words.h"

#include <curl/curl.h>

#include "platform/text/cp949.h"

namespace {

struct CFailureWords {
  CURLcode code;
  const char* text;  // UTF-8
};

constexpr CFailureWords kFailureWords[] = {
    {CURLE_COULDNT_RESOLVE_HOST, "주소의 이름을 찾을 수 없습니다. 주소가 맞는지 확인하십시오."},
    {CURLE_COULDNT_RESOLVE_PROXY,
     "프록시 서버의 이름을 찾을 수 없습니다. 프록시 설정을 확인하십시오."},
    {CURLE_COULDNT_CONNECT,
     "그 주소에서 응답하는 서버가 없습니다. 사이트가 켜져 있는지, 주소와 포트가 맞는지 "
     "확인하십시오."},
    {CURLE_OPERATION_TIMEDOUT, "정해진 시간 안에 서버가 응답하지 않았습니다."},
    {CURLE_GOT_NOTHING, "서버가 아무 응답 없이 연결을 끊었습니다."},
    {CURLE_RECV_ERROR, "서버와의 연결이 도중에 끊어졌습니다."},
    {CURLE_SEND_ERROR, "서버에 요청을 보내는 도중에 연결이 끊어졌습니다."},
    {CURLE_PARTIAL_FILE, "페이지가 끝까지 오기 전에 연결이 끊어졌습니다."},
    {CURLE_WEIRD_SERVER_REPLY, "서버의 응답을 알아볼 수 없습니다."},
    {CURLE_UNSUPPORTED_PROTOCOL, "이 프로그램이 쓸 수 없는 주소 형식입니다."},
    {CURLE_URL_MALFORMAT, "주소의 형식이 잘못되었습니다."},
    {CURLE_TOO_MANY_REDIRECTS, "페이지가 너무 여러 번 다른 곳으로 옮겨졌습니다."},
    {CURLE_OUT_OF_MEMORY, "메모리가 모자랍니다."},
    {CURLE_FAILED_INIT, "연결을 준비하지 못했습니다."},
    {CURLE_ABORTED_BY_CALLBACK, "연결을 중단했습니다."},
};

std::string KindText(EErrorKind kind) {
  switch (kind) {
    case EErrorKind::Connection: return "그 주소에 연결할 수 없습니다.";
    case EErrorKind::Timeout: return "정해진 시간 안에 서버가 응답하지 않았습니다.";
    case EErrorKind::HttpStatus: return "서버가 페이지 대신 오류를 알려 왔습니다.";
    case EErrorKind::CutShort: return "페이지가 끝까지 오기 전에 연결이 끊어졌습니다.";
    case EErrorKind::Aborted: return "연결을 중단했습니다.";
    default: return "서버와 연결하는 중에 문제가 생겼습니다.";
  }
}

}  // namespace

std::string ConnectionFailureText(const CError& why) {
  if (why.kind != EErrorKind::HttpStatus && why.code != 0)
    for (const CFailureWords& words : kFailureWords)
      if (words.code == why.code) return Cp949(words.text);
  return Cp949(KindText(why.kind));
}
