// The watch's notification on a private session bus: the test starts a dbus-daemon of its own
// and a recorder that owns org.freedesktop.Notifications and keeps every call it gets.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/watch_command.h"
#include "notify/desktop_notification.h"
#include "site/price_site.h"

extern char** environ;

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "notify_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);
  (void)application;
}

// The notification service as the test plays it: answers every call with the id 1.
class CNotificationRecorder : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    {
      std::lock_guard lock(m_mutex);
      m_calls.push_back(message);
    }
    return connection.send(message.createReply(QVariant::fromValue(1u)));
  }
  std::vector<QDBusMessage> Calls() {
    std::lock_guard lock(m_mutex);
    return m_calls;
  }

 private:
  std::mutex m_mutex;
  std::vector<QDBusMessage> m_calls;
};

// A dbus-daemon on a socket of the test's folder; its address, once it listens (it prints the
// address when it does). Nothing when there is no dbus-daemon to start.
struct CBusDaemon {
  pid_t pid = 0;
  std::string address;

  bool Start(const std::filesystem::path& dir) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string listen = "--address=unix:path=" + (dir / "bus").string();
    std::vector<std::string> words = {"dbus-daemon", "--session", "--nofork", "--print-address",
                                      listen};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid, "dbus-daemon", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      pid = 0;
      close(out[0]);
      return false;
    }
    char ch;
    while (read(out[0], &ch, 1) == 1 && ch != '\n') address += ch;
    close(out[0]);
    return !address.empty();
  }
  ~CBusDaemon() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
};

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    std::string pattern = (std::filesystem::temp_directory_path() / "pelk-notify-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_oldDir = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    unsetenv("XDG_RUNTIME_DIR");  // never the user's own bus
    // The daemon looks for services to start in the data folders: none of the machine's.
    setenv("XDG_DATA_HOME", m_dir.c_str(), 1);
    setenv("XDG_DATA_DIRS", m_dir.c_str(), 1);
    ASSERT_TRUE(m_site.Start());
    std::istringstream script("search 3\npick 3 1\nsave-list\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunHeadlessScript(script, m_site.Host(), out, err), 0) << err.str();
  }
  void TearDown() override {
    if (m_recorder) {
      QDBusConnection::disconnectFromBus("recorder");
      m_serverThread.quit();
      m_serverThread.wait();
      delete m_recorder;
    }
    std::filesystem::current_path(m_oldDir);
    std::filesystem::remove_all(m_dir);
  }

  // The private bus with the recorder on it; false when there is no dbus-daemon.
  bool StartBus() {
    if (!m_daemon.Start(m_dir)) return false;
    setenv("DBUS_SESSION_BUS_ADDRESS", m_daemon.address.c_str(), 1);
    m_serverThread.start();
    m_recorder = new CNotificationRecorder;
    m_recorder->moveToThread(&m_serverThread);
    QDBusConnection server =
        QDBusConnection::connectToBus(QString::fromStdString(m_daemon.address), "recorder");
    EXPECT_TRUE(server.isConnected());
    EXPECT_TRUE(server.registerVirtualObject(kPath, m_recorder));
    EXPECT_TRUE(server.registerService(kService));
    return true;
  }

  struct CRun {
    int status;
    std::string err;
  };
  CRun Watch(long long below) {
    CWatchOptions options;
    options.below = below;
    options.notify = true;
    std::ostringstream out, err;
    const int status = RunWatch(options, m_site.Host(), nullptr, out, err, ShowDesktopNotification);
    return {status, err.str()};
  }

  long long Total() {
    std::ostringstream out, err;
    EXPECT_EQ(RunWatch({}, m_site.Host(), nullptr, out, err, {}), kWatchTargetMet);
    const std::string text = out.str();
    const size_t total = text.rfind("total\t");
    return std::stoll(text.substr(text.find('\t', total + 6) + 1));
  }

  CPriceSite m_site;
  std::filesystem::path m_dir, m_oldDir;
  CBusDaemon m_daemon;
  QThread m_serverThread;
  CNotificationRecorder* m_recorder = nullptr;
};

TEST_F(NotificationTest, ATargetMetIsToldOnTheSessionBusAndOneNotMetIsNot) {
  if (!StartBus()) GTEST_SKIP() << "no dbus-daemon to start a session bus with";
  const long long now = Total();
  // Not met first: had it called, the call would stand before the one of the met target.
  CRun run = Watch(now - 1);
  EXPECT_EQ(run.status, kWatchTargetNotMet);
  EXPECT_TRUE(m_recorder->Calls().empty());

  run = Watch(now + 600);
  EXPECT_EQ(run.status, kWatchTargetMet);
  EXPECT_EQ(run.err, "");
  const std::vector<QDBusMessage> calls = m_recorder->Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].interface(), kService);
  EXPECT_EQ(calls[0].member(), "Notify");
  EXPECT_EQ(calls[0].path(), kPath);
  const QList<QVariant> args = calls[0].arguments();
  ASSERT_EQ(args.size(), 8);
  EXPECT_EQ(args[0].toString().toStdString(), "Pelk");
  EXPECT_EQ(args[3].toString().toStdString(), "가격 알림: save.pelk");
  EXPECT_EQ(args[4].toString().toStdString(), WatchBody(now, now + 600));
}

// Without a bus, or with one where nobody shows notifications, the watch says so and keeps
// its status.
TEST_F(NotificationTest, WithoutASessionBusTheWatchSaysSoAndKeepsItsStatus) {
  const std::string noBus = "unix:path=" + (m_dir / "no-bus").string();
  for (const char* address : {"", noBus.c_str()}) {
    if (*address)
      setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const CRun run = Watch(Total());
    EXPECT_EQ(run.status, kWatchTargetMet);
    EXPECT_NE(run.err.find("pelk: no desktop notification: no session bus"), std::string::npos)
        << run.err;
  }
  if (!m_daemon.Start(m_dir)) return;  // a bus without the service takes a dbus-daemon
  setenv("DBUS_SESSION_BUS_ADDRESS", m_daemon.address.c_str(), 1);
  const CRun run = Watch(Total());
  EXPECT_EQ(run.status, kWatchTargetMet);
  EXPECT_NE(run.err.find("pelk: no desktop notification: the notification service"),
            std::string::npos)
      << run.err;
}

}  // namespace
