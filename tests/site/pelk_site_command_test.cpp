// pelk-site on the command line: every fault has a name for --fault, and the site started with
// it shows that fault; an unknown name is a usage error that lists the names.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogue/sort_orders.h"
#include "site/price_site.h"
#include "tests/support/raw_http.h"

// Handed to posix_spawn so that the child runs with the test's own environment.
extern char** environ;

namespace {

// pelk-site run as a child process; its output is read through pipes.
class CSiteProcess {
 public:
  // Starts the program with standard output and standard error each on its own pipe. If a pipe or
  // the start fails, m_pid stays or becomes -1, and a test notices through Port() giving 0 or
  // ExitStatus() giving -1.
  explicit CSiteProcess(const std::vector<std::string>& args) {
    int out[2], err[2];
    // With O_CLOEXEC the child loses the original pipe ends at exec, while the copies made by dup2
    // stay open as its output. Its exit then closes the last write ends it holds.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> words{PELK_SITE_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so it is filled only after words is complete. Adding
    // a word later could move the strings and leave dangling pointers.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, PELK_SITE_BINARY, &actions, nullptr, argv.data(), environ) != 0)
      m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends: while one is open, a read on the pipe does not see
    // the end of the output when the child exits.
    close(out[1]);
    close(err[1]);
    m_out = out[0];
    m_err = err[0];
  }
  ~CSiteProcess() {
    // A child that was already waited for has m_pid at -1 and is skipped. Otherwise it is killed
    // and collected here, so a test that stops at a failed ASSERT leaves no site running.
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    close(m_out);
    close(m_err);
  }

  // Standard output so far, read until a whole line holds `text` (or the output ends).
  std::string OutputUntil(const std::string& text) {
    // The output gathers in m_output across calls, so text that arrived during an earlier call is
    // found without reading again. Waiting for the final line end keeps a port number or fault
    // name from being taken half written.
    while (m_output.find(text) == std::string::npos || m_output.back() != '\n')
      if (!ReadSome(m_out, m_output)) break;
    return m_output;
  }

  // The port in "pelk-site: serving http://127.0.0.1:PORT/"; 0 when the site did not start.
  int Port() {
    std::string output = OutputUntil("serving");
    // The search starts at "//" to pass over the colons after "pelk-site" and "http". With no "//"
    // in the output it starts at npos, finds nothing and yields 0. atoi stops at the closing
    // slash.
    size_t colon = output.find(':', output.find("//"));
    return colon == std::string::npos ? 0 : std::atoi(output.c_str() + colon + 1);
  }

  // Sends SIGTERM and waits for the process: its exit status.
  int Terminate() {
    // Needs a child that has not been waited for yet, because ExitStatus sets m_pid to -1.
    kill(m_pid, SIGTERM);
    return ExitStatus();
  }

  // Waits for the process to end: its exit status, -1 when a signal ended it.
  int ExitStatus() {
    int status = 0;
    if (waitpid(m_pid, &status, 0) != m_pid) return -1;
    // Once waited for, the process id may be given to another process, so it is forgotten and the
    // destructor will not signal it.
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // What the process wrote to standard error, once it has ended.
  std::string Errors() {
    std::string errors;
    while (ReadSome(m_err, errors)) {
    }
    return errors;
  }

 private:
  static bool ReadSome(int fd, std::string& into) {
    pollfd watch{fd, POLLIN, 0};
    // Bounds each wait, so a child that stays silent fails the test instead of hanging it. A
    // timeout, the end of the output and a read error all return false.
    if (poll(&watch, 1, static_cast<int>(raw_http::kGuard.count())) <= 0) return false;
    char chunk[4096];
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) return false;
    into.append(chunk, static_cast<size_t>(got));
    return true;
  }

  pid_t m_pid = -1;
  int m_out = -1;
  int m_err = -1;
  std::string m_output;
};

// The search moves on by one character, so overlapping finds count too: "aa" occurs twice in
// "aaa".
size_t Occurrences(std::string_view text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Splits the site's own list at ", ". For "redirect, no-answer" the comma is at 8, so the next
// name starts at 10. The last name has no comma after it: substr takes the rest and the loop ends.
std::vector<std::string> FaultNames() {
  std::vector<std::string> names;
  std::string all = SiteFaultNames();
  for (size_t at = 0; at < all.size();) {
    size_t comma = all.find(", ", at);
    names.push_back(all.substr(at, comma - at));
    at = comma == std::string::npos ? all.size() : comma + 2;
  }
  return names;
}

TEST(PelkSiteCommand, EachFaultIsServedUnderItsName) {
  const CPriceSite reference;  // the catalogue and prices pelk-site serves by default
  const std::string list = ListPagePath(4, 0);
  const std::string page = reference.Answer(list).body;
  // Maps each fault's name to a check of the raw answer, measured against the undamaged page from
  // the reference site. The lambdas hold page and list by reference.
  const std::map<std::string, std::function<void(const std::string&)>> checks = {
      {"cut-short",
       [&](const std::string& answer) {
         EXPECT_EQ(raw_http::BodyOf(answer), page.substr(0, page.size() / 2));
       }},
      {"oversized",
       [&](const std::string& answer) { EXPECT_GT(raw_http::BodyOf(answer).size(), 999999u); }},
      {"many-products",
       [&](const std::string& answer) {
         EXPECT_EQ(Occurrences(raw_http::BodyOf(answer), "class=\"pn_1\""),
                   static_cast<size_t>(kSiteManyProducts));
       }},
      {"close-mid-body",
       [&](const std::string& answer) {
         // The header promises the whole page while only half of it arrives. That is the
         // difference from cut-short, where just the body is checked.
         EXPECT_NE(answer.find("\r\nContent-Length: " + std::to_string(page.size()) + "\r\n"),
                   std::string::npos);
         EXPECT_EQ(raw_http::BodyOf(answer), page.substr(0, page.size() / 2));
       }},
      {"redirect",
       [&](const std::string& answer) {
         EXPECT_EQ(raw_http::StatusOf(answer), 302);
         EXPECT_NE(answer.find("\r\nLocation: /moved" + list + "\r\n"), std::string::npos);
       }},
      {"no-answer",
       [&](const std::string& answer) { EXPECT_EQ(answer, "") << "answered at once"; }},
      {"after-end",
       [&](const std::string& answer) {
         const std::string body(raw_http::BodyOf(answer));
         EXPECT_EQ(body.substr(0, page.size()), page);
         EXPECT_TRUE(body.substr(page.size()).starts_with("<!--")) << body.substr(page.size());
       }},
      {"nul-byte",
       [&](const std::string& answer) {
         const std::string body(raw_http::BodyOf(answer));
         const size_t nul = body.find('\0');
         ASSERT_NE(nul, std::string::npos);
         // The extra byte must lie in the second half and directly behind a line end, and taking
         // it out must give back the page unchanged.
         EXPECT_GT(nul, page.size() / 2);
         EXPECT_EQ(body[nul - 1], '\n');
         EXPECT_EQ(body.substr(0, nul) + body.substr(nul + 1), page);
       }},
  };
  for (const std::string& name : FaultNames()) {
    SCOPED_TRACE(name);
    // The names come from the site, so a fault added there fails here until it gets a check in the
    // map.
    ASSERT_TRUE(checks.count(name)) << "a fault without a check here";
    // Port 0 lets the system choose a free port, which Port() then reads from the child's output.
    CSiteProcess site({"--port", "0", "--fault", name});
    int port = site.Port();
    ASSERT_GT(port, 0);
    EXPECT_NE(site.OutputUntil("fault").find("pelk-site: fault " + name + "\n"), std::string::npos);
    raw_http::Connection connection(port);
    ASSERT_TRUE(connection.Send(raw_http::GetRequest(list)));
    if (name == "no-answer") {
      // Reading to the end would wait for an answer that is not coming, so silence for 300 ms
      // counts as no answer. When the site is stopped, the open connection may close empty or get
      // a 503.
      checks.at(name)(connection.ReadHead(std::chrono::milliseconds(300)));
      EXPECT_EQ(site.Terminate(), 0);
      std::string atStop = connection.ReadToEnd();
      EXPECT_TRUE(atStop.empty() || raw_http::StatusOf(atStop) == 503) << atStop.substr(0, 40);
    } else {
      checks.at(name)(connection.ReadToEnd());
      EXPECT_EQ(site.Terminate(), 0);
    }
  }
}

TEST(PelkSiteCommand, AnUnknownFaultIsAUsageErrorNamingTheFaults) {
  CSiteProcess site({"--port", "0", "--fault", "slow"});
  // Waits for the exit first: the pipe then has no writer left, and Errors() reads up to its end
  // instead of running into the poll limit.
  EXPECT_EQ(site.ExitStatus(), 2);
  std::string errors = site.Errors();
  EXPECT_NE(errors.find("unknown fault slow"), std::string::npos) << errors;
  for (const std::string& name : FaultNames())
    EXPECT_NE(errors.find(name), std::string::npos) << name;
}

}  // namespace
