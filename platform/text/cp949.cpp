#include "platform/text/cp949.h"

#include <iconv.h>

#include <cerrno>

namespace {

using SkipLength = size_t (*)(const char* bad, size_t left);

// One converter per direction and thread: an iconv descriptor carries state and must not be
// shared between threads.
class CConverter {
 public:
  CConverter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~CConverter() {
    if (IsOpen()) iconv_close(m_cd);
  }
  CConverter(const CConverter&) = delete;
  CConverter& operator=(const CConverter&) = delete;

  // Converts `in`. A sequence that cannot be converted becomes `replacement`; `skip` says how
  // many input bytes it covers, and conversion goes on after them.
  std::string Convert(std::string_view in, std::string_view replacement, SkipLength skip) {
    std::string out;
    if (!IsOpen()) return out;
    out.reserve(in.size() * 3 / 2);
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char chunk[4096];
    while (srcLeft > 0) {
      char* dst = chunk;
      size_t dstLeft = sizeof chunk;
      size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
      out.append(chunk, dst - chunk);
      if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
      // EILSEQ, or EINVAL for a sequence cut short by the end of the input.
      out.append(replacement);
      size_t n = skip(src, srcLeft);
      src += n;
      srcLeft -= n;
      iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t m_cd;
};

size_t OneByte(const char*, size_t) { return 1; }

size_t OneUtf8Character(const char* bad, size_t left) {
  unsigned char lead = static_cast<unsigned char>(*bad);
  size_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return len < left ? len : left;
}

}  // namespace

std::string Cp949FromUtf8(std::string_view utf8) {
  thread_local CConverter converter("CP949", "UTF-8");
  return converter.Convert(utf8, "?", OneUtf8Character);
}

std::string Utf8FromCp949(std::string_view cp949) {
  thread_local CConverter converter("UTF-8", "CP949");
  return converter.Convert(cp949, "\xEF\xBF\xBD", OneByte);
}
