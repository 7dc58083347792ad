// The one way an operation reports failure: it returns a CResult, which holds either its value
// or a CError that says what kind of failure it was and why. The caller decides what the user
// sees of it.
#pragma once

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

enum class EErrorKind {
  // Fetching a page
  Connection,  // the host cannot be reached: no such name, nothing listens
  Broken,      // no usable answer although the host can be reached: the connection was reset or
               // closed before one, the answer was empty or not understood, or the request
               // could not be made
  Timeout,     // no answer, or no end of it, within the time allowed
  HttpStatus,  // the server answered with an error status (CError::code)
  CutShort,    // the answer ended before the end it announced
  NotWhole,    // a page came, but not whole: cut at the page limit, stopping before its end,
               // or holding a NUL (net/list_page_end.h)
  Aborted,     // stopped on request
  // Files and the system
  NotFound,    // no such file or folder
  Permission,  // not allowed to read or write there
  Io,          // any other failure of a file, socket or system call
  // Callers
  Usage,       // a command-line argument or script line that is not understood
  BadControl,  // a control ID the dialog does not have, or a control of another kind
};

struct CError {
  EErrorKind kind;
  std::string reason;  // for people: what failed and why
  int code = 0;        // the HTTP status of an HttpStatus error, the errno of a system error
};

// A failed system call: its kind from `errnoValue`, the reason "what: system message".
inline CError SystemError(const std::string& what, int errnoValue) {
  EErrorKind kind = EErrorKind::Io;
  if (errnoValue == ENOENT || errnoValue == ENOTDIR) kind = EErrorKind::NotFound;
  if (errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS)
    kind = EErrorKind::Permission;
  return {kind, what + ": " + std::generic_category().message(errnoValue), errnoValue};
}

template <class T>
class [[nodiscard]] CResult {
 public:
  CResult(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
  CResult(CError error) : m_state(std::in_place_index<1>, std::move(error)) {}

  bool Ok() const { return m_state.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // Only when Ok() (else std::bad_variant_access).
  T& Value() { return std::get<0>(m_state); }
  const T& Value() const { return std::get<0>(m_state); }
  // Only when !Ok() (else std::bad_variant_access).
  const CError& Error() const { return std::get<1>(m_state); }

 private:
  std::variant<T, CError> m_state;
};

// The result of an operation that has no value: success, or the error.
template <>
class [[nodiscard]] CResult<void> {
 public:
  CResult() = default;
  CResult(CError error) : m_error(std::move(error)) {}

  bool Ok() const { return !m_error; }
  explicit operator bool() const { return Ok(); }
  const CError& Error() const { return m_error.value(); }  // only when !Ok()

 private:
  std::optional<CError> m_error;
};
