#include "VelmoraQmlPlugins.h"

#include "Velmora/App/SyncAccount.h"
#include "Velmora/App/VelmoraApp.h"
#include "Velmora/App/WindowHost.h"
#include "Velmora/Model/ChoreStore.h"
#include "Velmora/Platform/DesktopNotificationService.h"
#include "Velmora/Sync/SyncEngine.h"
#include "Velmora/Platform/ApplicationBus.h"
#include "Velmora/Platform/PasswordStore.h"
#include "i18n/Translations.h"
#include "tests/Sync/DavServer.h"
#include "tests/support/AppWindow.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestSupport.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Velmora;
using VelmoraTest::await;
using VelmoraTest::DavServer;
using VelmoraTest::waitFor;

namespace {

const QString secretsName = QStringLiteral("org.freedesktop.secrets");

using Secret = PasswordStore::Result;

// One private session bus with a real Secret Service (gnome-keyring, unlocked) for the whole
// program: libsecret keeps the first session bus it meets for the life of the process.
class SecretServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bus = new VelmoraTest::PrivateBus;
        keyringHome = new QTemporaryDir;
        keyring = new QProcess;
        if (!bus->isRunning())
            return;
        bus->becomeSessionBus();
        keyring->setProcessEnvironment(environment(keyringHome->path(), bus->address()));
        keyring->setStandardErrorFile(QProcess::nullDevice());
        keyring->start(QStringLiteral("gnome-keyring-daemon"),
                       {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        // The password unlocks (here: makes) the login keyring.
        keyring->waitForStarted(5000);
        keyring->write("keyring pass");
        keyring->closeWriteChannel();
        QDBusConnection watcher = bus->connect(QStringLiteral("keyring-watch"));
        waitFor([&] { return watcher.interface()->isServiceRegistered(secretsName).value(); }, 10000);
    }
    static void TearDownTestSuite()
    {
        keyring->terminate();
        keyring->waitForFinished(3000);
        delete std::exchange(keyring, nullptr);
        delete std::exchange(bus, nullptr);
        delete std::exchange(keyringHome, nullptr);
    }
    void SetUp() override
    {
        ASSERT_TRUE(bus->isRunning());
        ASSERT_EQ(keyring->state(), QProcess::Running) << "gnome-keyring-daemon did not start";
    }

    // A home of its own for each process, so nothing reaches the machine's own settings.
    static QProcessEnvironment environment(const QString &home, const QString &busAddress)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        return env;
    }

    // The app running in the background on the bus, with a home of its own.
    static std::unique_ptr<QProcess> startRunning(const QString &home)
    {
        auto running = std::make_unique<QProcess>();
        running->setProcessEnvironment(environment(home, bus->address()));
        running->start(QStringLiteral(TASKARELLO_BINARY), {QStringLiteral("--background")});
        QDBusConnection client = bus->connect(QStringLiteral("client"));
        EXPECT_TRUE(waitFor([&] {
            return client.interface()->isServiceRegistered(QString::fromLatin1(ApplicationBus::appId)).value();
        }, 10000));
        return running;
    }
    // Ends the running app as its tray's Quit does.
    static void quit(QProcess *running)
    {
        if (!running)
            return;
        QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(ApplicationBus::appId),
                                                              ApplicationBus::objectPath(),
                                                              QStringLiteral("org.freedesktop.Application"),
                                                              QStringLiteral("ActivateAction"));
        message << QStringLiteral("quit") << QVariant::fromValue(QVariantList()) << QVariantMap();
        bus->connect(QStringLiteral("client")).call(message);
        EXPECT_TRUE(running->waitForFinished(10000));
    }
    struct Run {
        bool ok;
        QString out, err;
    };
    // taskarello with these arguments and one line on its standard input.
    static Run taskarello(const QProcessEnvironment &env, const QStringList &arguments, const QString &input = {})
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TASKARELLO_BINARY), arguments);
        process.write(input.toUtf8() + '\n');
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode() == 0, QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError()).trimmed()};
    }

    static inline VelmoraTest::PrivateBus *bus = nullptr;
    static inline QTemporaryDir *keyringHome = nullptr;
    static inline QProcess *keyring = nullptr;
};

// Entries differ by user and by server, and by the service they are filed under; odd passwords
// come back byte for byte; a removed one is gone while its neighbours stay; removing it again is
// no failure.
TEST_F(SecretServiceTest, PasswordsRoundTripThroughTheSecretService)
{
    PasswordStore store(QStringLiteral("TaskarelloTests")), other(QStringLiteral("TaskarelloTestsOther"));
    const auto read = [](PasswordStore &in, const QString &key) {
        return await<Secret>([&](auto done) { in.read(key, done); });
    };
    const auto write = [&](const QString &key, const QString &password) {
        return await<Secret>([&](auto done) { store.write(key, password, done); }).ok();
    };
    const auto remove = [&](const QString &key) {
        return await<Secret>([&](auto done) { store.remove(key, done); }).ok();
    };
    const std::pair<QString, QString> entries[] = {
        {QStringLiteral("chores@https://a.example/dav"), QStringLiteral("s3cret pass")},
        {QStringLiteral("chores@https://b.example/dav"), QStringLiteral("pässwörd ✓ 🔑")},
        {QStringLiteral("other@https://a.example/dav"), QStringLiteral("  spaces around  ")},
        {QStringLiteral("long@https://a.example/dav"), QString(4096, QLatin1Char('x')) + QStringLiteral("end")},
    };
    for (const auto &[key, password] : entries)
        ASSERT_TRUE(write(key, password)) << qPrintable(key);
    for (const auto &[key, password] : entries)
        EXPECT_EQ(read(store, key).password, password) << qPrintable(key);

    ASSERT_TRUE(write(entries[0].first, QStringLiteral("new")));
    EXPECT_EQ(read(store, entries[0].first).password, QStringLiteral("new"));
    ASSERT_TRUE(remove(entries[1].first));
    const Secret gone = read(store, entries[1].first);
    EXPECT_EQ(gone.kind, Secret::Kind::NotFound);
    EXPECT_FALSE(gone.message.isEmpty());
    EXPECT_EQ(read(store, entries[2].first).password, entries[2].second);
    EXPECT_TRUE(remove(entries[1].first)) << "already gone";
    EXPECT_EQ(read(other, entries[2].first).kind, Secret::Kind::NotFound);
}

// taskarello --sync-account against a real Radicale, run after run on one keyring: each row's
// outcome, what it printed, and the account it left in the settings; then --sync with it.
TEST_F(SecretServiceTest, SyncAccountFromTheCommandLine)
{
    DavServer server(DavServer::Kind::Radicale);
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    const QString url = server.url().toString();
    const QString user = QString::fromLatin1(DavServer::user);
    const QString password = QString::fromLatin1(DavServer::password);
    const QString conf = QStringLiteral("/config/Taskarello/Taskarello.conf");
    QTemporaryDir home, runningHome;
    const QString alone = home.filePath(QStringLiteral("alone")), nobody = home.filePath(QStringLiteral("nobody"));

    enum class Where { Alone, HandedOver, NoSecretService };
    enum class Calendar { None, New, SameAsRow }; // the calendar printed, against earlier rows
    const struct {
        const char *what;
        QStringList arguments;
        QString stdinLine;
        Where where;
        bool ok;
        QString error; // the one line on stderr
        Calendar calendar;
        int sameAs;         // with SameAsRow
        QString savedName;  // the calendar's name in the settings afterwards
    } rows[] = {
        {"wrong password", {url, user}, QStringLiteral("wrong"), Where::Alone, false,
         QStringLiteral("The server refused the user name or password."), Calendar::None, -1, {}},
        {"an address that is no server's", {QStringLiteral("ftp://127.0.0.1/"), user}, password, Where::Alone, false,
         QStringLiteral("Enter the server address, such as https://cloud.example.org/remote.php/dav."), Calendar::None, -1, {}},
        {"no calendar yet: one is made", {url, user}, password, Where::Alone, true, {}, Calendar::New, -1,
         QStringLiteral("Chores")},
        {"again: the first calendar for tasks", {url, user}, password, Where::Alone, true, {}, Calendar::SameAsRow, 2,
         QStringLiteral("Chores")},
        {"a calendar by a name the server lacks", {url, user, QStringLiteral("--sync-collection"), QStringLiteral("Groceries")},
         password, Where::Alone, true, {}, Calendar::New, -1, QStringLiteral("Groceries")},
        {"that name again, through the running app",
         {url, user, QStringLiteral("--sync-collection"), QStringLiteral("Groceries")}, password, Where::HandedOver, true,
         {}, Calendar::SameAsRow, 4, QStringLiteral("Groceries")},
        {"no Secret Service", {url, user}, password, Where::NoSecretService, false,
         QStringLiteral("No Secret Service is reachable, so the password was not saved."), Calendar::None, -1, {}},
    };
    QStringList printed;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const bool bare = row.where == Where::NoSecretService;
        // The running app keeps its settings in a home of its own: what it saved shows whose work it was.
        const auto running = row.where == Where::HandedOver ? startRunning(runningHome.path()) : nullptr;
        const Run run = taskarello(environment(bare ? alone : home.path(),
                                               bare ? QStringLiteral("unix:path=/nonexistent/bus") : bus->address()),
                                   QStringList{QStringLiteral("--sync-account")} + row.arguments, row.stdinLine);
        quit(running.get());
        EXPECT_EQ(run.ok, row.ok) << qPrintable(run.err);
        const QString line = row.ok ? run.out : run.err;
        EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << "one line: " << qPrintable(line);
        EXPECT_TRUE((row.ok ? run.err : run.out).isEmpty()) << qPrintable(row.ok ? run.err : run.out);
        printed.append(row.ok ? line : QString());
        if (!row.ok) {
            EXPECT_EQ(line, row.error);
            continue;
        }
        const QString settingsFile = (row.where == Where::HandedOver ? runningHome.path() : home.path()) + conf;
        QSettings settings(settingsFile, QSettings::IniFormat);
        EXPECT_TRUE(line.startsWith(url)) << qPrintable(line);
        EXPECT_EQ(settings.value(QStringLiteral("sync/calendar")).toString(), line);
        EXPECT_EQ(settings.value(QStringLiteral("sync/calendarName")).toString(), row.savedName);
        EXPECT_EQ(settings.value(QStringLiteral("sync/user")).toString(), user);
        EXPECT_FALSE(VelmoraTest::readAll(settingsFile).contains(password.toUtf8())) << "no password in the settings";
        if (row.calendar == Calendar::New)
            EXPECT_EQ(printed.count(line), 1) << "a calendar of its own";
        else
            EXPECT_EQ(line, printed.value(row.sameAs));
        PasswordStore keyring(QStringLiteral("Taskarello"));
        const QString key = user + QLatin1Char('@') + settings.value(QStringLiteral("sync/server")).toString();
        const Secret kept = await<Secret>([&](auto done) { keyring.read(key, done); });
        EXPECT_EQ(kept.password, password) << qPrintable(kept.message);
    }
    EXPECT_FALSE(QSettings(alone + conf, QSettings::IniFormat).contains(QStringLiteral("sync/calendar")))
        << "an account left by a failed run";

    {
        ChoreStore store;
        ASSERT_EQ(store.open(home.filePath(QStringLiteral("data/Taskarello/Taskarello/chores.sqlite"))),
                  ChoreStore::OpenResult::Opened);
        ChoreFields fields = ChoreFields::defaults();
        fields.title = QStringLiteral("Sent from the command line");
        ASSERT_NE(store.insert(fields), nullptr);
    }
    const struct {
        const char *what;
        QString home;
        bool running;
        bool ok;
        QString line;
    } syncs[] = {
        {"no account", nobody, false, false,
         QStringLiteral("No sync account is set up: connect one first with --sync-account.")},
        {"the chore goes up", home.path(), false, true, QStringLiteral("Synced: 1 sent, 0 received.")},
        {"nothing left to send", home.path(), false, true, QStringLiteral("Synced: 0 sent, 0 received.")},
        {"through the running app", runningHome.path(), true, true, QStringLiteral("Synced: 0 sent, 0 received.")},
    };
    for (const auto &row : syncs) {
        SCOPED_TRACE(row.what);
        const auto running = row.running ? startRunning(row.home) : nullptr;
        // Handed over, the run is the running app's, whatever this process's home.
        const QString from = row.running ? nobody : row.home;
        const Run run = taskarello(environment(from, bus->address()), {QStringLiteral("--sync")});
        quit(running.get());
        EXPECT_EQ(run.ok, row.ok);
        EXPECT_EQ(row.ok ? run.out : run.err, row.line);
    }
}

// The account screen in the real window against a real Radicale and keyring: a refused password,
// a new calendar, the account handed to the engine and kept across a restart, a sync's outcome
// in the status line, disconnecting, which leaves nothing behind, and a password the keyring lost.
TEST_F(SecretServiceTest, TheAccountScreenConnectsSyncsAndDisconnects)
{
    DavServer server(DavServer::Kind::Radicale);
    ASSERT_TRUE(server.start()) << qPrintable(server.error());
    VelmoraTest::AppWindow w;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, w.dir.filePath(QStringLiteral("config")));
    const auto start = [&] {
        ASSERT_TRUE(w.start());
        w.app->router()->push(Router::syncAccount);
        w.settle();
    };
    const auto fill = [&](const QString &address, const QString &password) {
        ASSERT_NE(w.waitShown(QStringLiteral("passwordField")), nullptr);
        w.shown(QStringLiteral("serverField"))->setProperty("text", address);
        w.shown(QStringLiteral("userField"))->setProperty("text", QString::fromLatin1(DavServer::user));
        w.shown(QStringLiteral("passwordField"))->setProperty("text", password);
        w.click(QStringLiteral("connectButton"));
    };
    const auto showsText = [&](const char *name, const QString &expected, int timeoutMs = 10000) {
        const QString item = QString::fromLatin1(name);
        return waitFor([&] { return w.text(item) == expected; }, timeoutMs) ? testing::AssertionSuccess()
                   : testing::AssertionFailure() << name << " reads " << qPrintable(w.text(item));
    };
    PasswordStore keyring(QStringLiteral("Taskarello"));
    const QString key = QString::fromLatin1(DavServer::user) + QLatin1Char('@') + server.url().toString();

    start();
    fill(server.url().toString(), QStringLiteral("wrong"));
    EXPECT_TRUE(showsText("syncMessage", QStringLiteral("The server refused the user name or password.")));
    EXPECT_EQ(w.app->syncAccount()->stage(), SyncAccount::NotSetUp);

    fill(server.url().toString(), QString::fromLatin1(DavServer::password));
    w.click(QStringLiteral("newCalendar")); // the account holds no calendar yet
    ASSERT_NE(w.waitShown(QStringLiteral("syncStatus")), nullptr) << qPrintable(w.text(QStringLiteral("syncMessage")));
    ASSERT_TRUE(w.app->syncEngine()->target().has_value());
    // Connected, the first run starts by itself.
    EXPECT_TRUE(showsText("syncStatus", QStringLiteral("Synced just now"), 20000));
    const QUrl calendar = w.app->syncEngine()->target()->calendar;
    EXPECT_TRUE(calendar.toString().startsWith(server.url().toString())) << qPrintable(calendar.toString());
    EXPECT_EQ(w.app->syncEngine()->target()->password, QString::fromLatin1(DavServer::password));
    EXPECT_EQ(w.app->syncAccount()->calendarName(), QStringLiteral("Chores"));

    // Whatever the run's outcome, the line tells it.
    std::optional<Sync::SyncReport> finished;
    QObject::connect(w.app->syncEngine(), &Sync::SyncEngine::finished, [&](const Sync::SyncReport &r) { finished = r; });
    w.click(QStringLiteral("syncNowButton"));
    ASSERT_TRUE(waitFor([&] { return finished.has_value(); }, 20000));
    EXPECT_EQ(w.text(QStringLiteral("syncStatus")),
              finished->ok() ? QStringLiteral("Synced just now") : finished->error.message);

    // Started again: the account from the settings, the password from the keyring, and the last
    // run's outcome from before.
    EXPECT_TRUE(QSettings().contains(QStringLiteral("sync/lastRun")));
    start();
    ASSERT_TRUE(waitFor([&] { return w.app->syncEngine()->target().has_value(); }, 10000));
    EXPECT_EQ(w.app->syncEngine()->target(),
              (Sync::SyncTarget{calendar, QString::fromLatin1(DavServer::user), QString::fromLatin1(DavServer::password)}));
    EXPECT_FALSE(VelmoraTest::readAll(QSettings().fileName()).contains(DavServer::password)) << "no password in the settings";
    EXPECT_TRUE(showsText("syncStatus", QStringLiteral("Synced just now"), 20000));

    // Disconnecting leaves nothing behind: no account in the settings, no password in the keyring.
    QVariantMap account;
    for (const char *setting : {"sync/server", "sync/user", "sync/calendar"})
        account.insert(QString::fromLatin1(setting), QSettings().value(QString::fromLatin1(setting)));
    w.click(QStringLiteral("disconnectButton"));
    w.click(QStringLiteral("confirmButton"));
    EXPECT_NE(w.waitShown(QStringLiteral("serverField")), nullptr);
    EXPECT_FALSE(w.app->syncEngine()->target().has_value());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("sync/calendar")));
    EXPECT_EQ(await<Secret>([&](auto done) { keyring.read(key, done); }).kind, Secret::Kind::NotFound);

    // The account back in the settings but its password gone from the keyring: said in the status
    // line, and nothing handed to the engine.
    for (auto it = account.cbegin(); it != account.cend(); ++it)
        QSettings().setValue(it.key(), it.value());
    start();
    EXPECT_TRUE(showsText("syncStatus", QStringLiteral(
        "The password is not in the Secret Service; disconnect and connect the account again.")));
    EXPECT_TRUE(w.app->syncAccount()->isFailing());
    EXPECT_FALSE(w.app->syncEngine()->target().has_value());
}

// What the user types as the server's address, made the URL that is asked and saved.
TEST(SyncAddress, TypedAddressesBecomeServerUrls)
{
    const struct {
        const char *typed;
        const char *url; // empty: refused
    } rows[] = {
        {"cloud.example.org/remote.php/dav", "https://cloud.example.org/remote.php/dav"},
        {"  http://127.0.0.1:5232/ ", "http://127.0.0.1:5232/"},
        {"localhost:5232", "https://localhost:5232"},
        {"HTTPS://Cloud.Example.org/Dav", "https://cloud.example.org/Dav"},
        {"https://alice:secret@cloud.example.org/dav", "https://cloud.example.org/dav"},
        {"ftp://cloud.example.org/", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(SyncAccount::serverUrl(QString::fromUtf8(row.typed)).toString(), QString::fromUtf8(row.url)) << row.typed;
}

// The status line and the line under it: which state wins, and the edges of each unit.
TEST(SyncStatus, StatusLinesTellTheLastRun)
{
    QTranslator *english = installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    ASSERT_NE(english, nullptr);
    const QDateTime now(QDate(2026, 3, 29), QTime(12, 0), Qt::UTC);
    using LastRun = SyncAccount::LastRun;
    const auto ago = [&](qint64 seconds, const QString &error = {}) { return LastRun{now.addSecs(-seconds), error}; };
    const struct {
        bool connected;
        bool running;
        QString problem;
        std::optional<LastRun> last;
        QString status;
    } rows[] = {
        {false, true, QStringLiteral("x"), ago(10), QStringLiteral("Not set up")},
        {true, true, QStringLiteral("No Secret Service"), ago(10, QStringLiteral("Refused.")), QStringLiteral("Syncing…")},
        {true, false, QStringLiteral("No Secret Service"), ago(10, QStringLiteral("Refused.")), QStringLiteral("No Secret Service")},
        {true, false, {}, std::nullopt, QStringLiteral("Not synced yet")},
        {true, false, {}, ago(5000, QStringLiteral("Refused.")), QStringLiteral("Refused.")},
        {true, false, {}, ago(59), QStringLiteral("Synced just now")},
        {true, false, {}, ago(-3600), QStringLiteral("Synced just now")},
        {true, false, {}, ago(60), QStringLiteral("Synced 1 minute ago")},
        {true, false, {}, ago(179), QStringLiteral("Synced 2 minutes ago")},
        {true, false, {}, ago(3599), QStringLiteral("Synced 59 minutes ago")},
        {true, false, {}, ago(3600), QStringLiteral("Synced 1 hour ago")},
        {true, false, {}, ago(86399), QStringLiteral("Synced 23 hours ago")},
        {true, false, {}, ago(86400), QStringLiteral("Synced 1 day ago")},
        {true, false, {}, ago(400LL * 86400), QStringLiteral("Synced 400 days ago")},
    };
    for (const auto &row : rows)
        EXPECT_EQ(SyncAccount::statusText(row.connected, row.running, row.problem, row.last, now), row.status);

    const struct {
        int withoutDue, otherItems, unreadable;
        QString details;
    } counts[] = {
        {0, 0, 0, {}},
        {1, 0, 0, QStringLiteral("1 task without a due day not shown")},
        {2, 1, 0, QStringLiteral("2 tasks without a due day not shown · 1 other item not shown")},
        {0, 3, 1, QStringLiteral("3 other items not shown · 1 unreadable item skipped")},
    };
    for (const auto &row : counts)
        EXPECT_EQ(SyncAccount::detailsText(LastRun{now, {}, row.withoutDue, row.otherItems, row.unreadable}), row.details);
    EXPECT_EQ(SyncAccount::detailsText(std::nullopt), QString());
    QCoreApplication::removeTranslator(english);
    delete english;
}

} // namespace
