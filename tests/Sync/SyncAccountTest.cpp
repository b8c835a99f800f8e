#include "VelmoraQmlPlugins.h"

#include "Velmora/App/VelmoraApp.h"
#include "Velmora/Window/WindowHost.h"
#include "Velmora/Model/ChoreChanges.h"
#include "Velmora/Model/ChoreStore.h"
#include "Velmora/Sync/SyncAccount.h"
#include "Velmora/Sync/SyncEngine.h"
#include "Velmora/Platform/ApplicationBus.h"
#include "Velmora/Platform/PasswordStore.h"
#include "i18n/Translations.h"
#include "tests/Sync/DavServer.h"
#include "tests/Sync/HostileServer.h"
#include "tests/support/AppWindow.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestSupport.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLibrary>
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
using namespace Qt::StringLiterals;
using VelmoraTest::await;
using VelmoraTest::DavServer;
using VelmoraTest::waitFor;

namespace {

using Secret = PasswordStore::Result;

// One private session bus with a real Secret Service (gnome-keyring, unlocked) for the whole
// program: libsecret keeps the first session bus it meets for the life of the process.
class SecretServiceTest : public ::testing::Test {
protected:
    struct SecretService {
        SecretService()
        {
            if (!bus.isRunning())
                return;
            bus.becomeSessionBus();
            keyring.setProcessEnvironment(environment(home.path(), bus.address()));
            keyring.setStandardErrorFile(QProcess::nullDevice());
            start(u"gnome-keyring-daemon"_s, {u"--foreground"_s, u"--unlock"_s, u"--components=secrets"_s});
        }
        ~SecretService() { stop(); }
        // The Secret Service on the bus: gnome-keyring, or a stand-in script.
        void start(const QString &program, const QStringList &arguments)
        {
            keyring.start(program, arguments);
            // The password unlocks (here: makes) the login keyring.
            keyring.waitForStarted(5000);
            keyring.write("keyring pass");
            keyring.closeWriteChannel();
            waitFor([&] { return registered(); }, 10000);
        }
        void stop()
        {
            keyring.terminate();
            keyring.waitForFinished(3000);
            waitFor([&] { return !registered(); }, 10000);
        }
        bool registered()
        {
            return bus.connect(u"keyring-watch"_s).interface()->isServiceRegistered(u"org.freedesktop.secrets"_s).value();
        }
        VelmoraTest::PrivateBus bus;
        QTemporaryDir home;
        QProcess keyring;
    };
    static void SetUpTestSuite() { secrets = std::make_unique<SecretService>(); }
    static void TearDownTestSuite() { secrets.reset(); }
    void SetUp() override
    {
        ASSERT_EQ(secrets->keyring.state(), QProcess::Running) << "no private bus or no keyring";
    }
    static VelmoraTest::PrivateBus &bus() { return secrets->bus; }

    // A home of its own for each process, so nothing reaches the machine's own settings.
    static QProcessEnvironment environment(const QString &home, const QString &busAddress = bus().address())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, home);
        env.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
        env.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
        env.insert(u"XDG_RUNTIME_DIR"_s, home);
        env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress);
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"LANGUAGE"_s, u"en"_s);
        env.remove(u"XDG_CURRENT_DESKTOP"_s);
        return env;
    }
    // The app running in the background on the bus, with a home of its own, while the object lives.
    struct Running {
        explicit Running(const QString &home)
        {
            process.setProcessEnvironment(environment(home));
            process.start(QStringLiteral(TASKARELLO_BINARY), {u"--background"_s});
            QDBusConnection client = bus().connect(u"client"_s);
            const QString appId = QString::fromLatin1(ApplicationBus::appId);
            EXPECT_TRUE(waitFor([&] { return client.interface()->isServiceRegistered(appId).value(); }, 10000));
        }
        ~Running()
        {
            process.terminate();
            process.waitForFinished(10000);
        }
        QProcess process;
    };
    struct Run {
        bool ok;
        QString out, err;
    };
    // taskarello with these arguments and one line on its standard input; handed over to the
    // running app in a home of its own when there is one.
    static Run taskarello(const QProcessEnvironment &env, const QStringList &arguments, const QString &input = {},
                          const QString &runningHome = {})
    {
        std::optional<Running> running;
        if (!runningHome.isEmpty())
            running.emplace(runningHome);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TASKARELLO_BINARY), arguments);
        process.write(input.toUtf8() + '\n');
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode() == 0, QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError()).trimmed()};
    }

    static inline std::unique_ptr<SecretService> secrets;
};

// Entries differ by user and by server, and by the service they are filed under; odd passwords
// come back byte for byte; a removed one is gone while its neighbours stay; removing it again is
// no failure.
TEST_F(SecretServiceTest, PasswordsRoundTripThroughTheSecretService)
{
    PasswordStore store(u"TaskarelloTests"_s), other(u"TaskarelloTestsOther"_s);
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
        {u"chores@https://a.example/dav"_s, u"s3cret pass"_s},
        {u"chores@https://b.example/dav"_s, u"pässwörd ✓ 🔑"_s},
        {u"other@https://a.example/dav"_s, u"  spaces around  "_s},
        {u"long@https://a.example/dav"_s, QString(4096, u'x') + u"end"_s},
    };
    for (const auto &[key, password] : entries)
        ASSERT_TRUE(write(key, password)) << key;
    for (const auto &[key, password] : entries)
        EXPECT_EQ(read(store, key).password, password) << key;

    ASSERT_TRUE(write(entries[0].first, u"new"_s));
    EXPECT_EQ(read(store, entries[0].first).password, u"new"_s);
    ASSERT_TRUE(remove(entries[1].first));
    EXPECT_EQ(read(store, entries[1].first).kind, Secret::Kind::NotFound);
    EXPECT_EQ(read(store, entries[2].first).password, entries[2].second);
    EXPECT_TRUE(remove(entries[1].first)) << "already gone";
    EXPECT_EQ(read(other, entries[2].first).kind, Secret::Kind::NotFound);
}

// taskarello --sync-account against a real Radicale, run after run on one keyring: each row's
// outcome, what it printed, and the account it left in the settings; then --sync with it.
TEST_F(SecretServiceTest, SyncAccountFromTheCommandLine)
{
    DavServer server(DavServer::Kind::Radicale);
    ASSERT_TRUE(server.start()) << server.error();
    const QString url = server.url().toString(), user = QString::fromLatin1(DavServer::user);
    const QString password = QString::fromLatin1(DavServer::password), conf = u"/config/Taskarello/Taskarello.conf"_s;
    QTemporaryDir home, runningHome;
    // Where no run should leave an account: the first --sync below finds none there.
    const QString nobody = home.filePath(u"nobody"_s);
    const QStringList groceries = {url, user, u"--sync-collection"_s, u"Groceries"_s};
    VelmoraTest::HostileServer elsewhere(u"redirect-well-known"_s);
    ASSERT_TRUE(elsewhere.start());
    enum class Where { Alone, HandedOver, NoSecretService };
    const struct {
        const char *what;
        QStringList arguments;
        QString stdinLine;
        Where where;
        QString error;     // the one line on stderr; none: it succeeds and prints the calendar
        int sameAs;        // the row whose calendar it printed; -1: one no earlier row printed
        QString savedName; // the calendar's name in the settings afterwards
    } rows[] = {
        {"wrong password", {url, user}, u"wrong"_s, Where::Alone, u"The server refused the user name or password."_s,
         -1, {}},
        {"an address that is no server's", {u"ftp://127.0.0.1/"_s, user}, password, Where::Alone,
         u"Enter the server address, such as https://cloud.example.org/remote.php/dav."_s, -1, {}},
        {"no calendar yet: one is made", {url, user}, password, Where::Alone, {}, -1, u"Chores"_s},
        {"again: the first calendar for tasks", {url, user}, password, Where::Alone, {}, 2, u"Chores"_s},
        {"a calendar by a name the server lacks", groceries, password, Where::Alone, {}, -1, u"Groceries"_s},
        // Only the address goes over the bus: the password is given in the running app's window.
        {"that name again, with the app running", groceries, password, Where::HandedOver,
         u"Taskarello is already running: its account screen was opened with the address filled in. Give the password "
         "there."_s, -1, {}},
        // What a user pastes on a second device: the address it printed, or its path.
        {"that calendar by the address printed", {url, user, u"--sync-collection"_s, u"printed 4"_s}, password,
         Where::Alone, {}, 4, u"Groceries"_s},
        {"that calendar by its path", {url, user, u"--sync-collection"_s, u"path 4"_s}, password, Where::Alone, {}, 4,
         u"Groceries"_s},
        {"a path the server lacks", {url, user, u"--sync-collection"_s, u"/chores/nowhere/"_s}, password, Where::Alone,
         u"The server %1 has no calendar for tasks at /chores/nowhere/."_s.arg(
             Sync::CalDavClient::shownAddress(QUrl(url))), -1, {}},
        {"a server that sends on to another", {elsewhere.url().toString(), user}, password, Where::Alone,
         u"The server pointed to another address, %1; the password was not sent there."_s.arg(
             Sync::CalDavClient::shownAddress(elsewhere.otherUrl())), -1, {}},
        {"plain http to another computer", {u"http://nas.invalid/dav"_s, user}, password, Where::Alone,
         u"http://nas.invalid:80 is not encrypted, so the password would be readable on the network; give "
         "--allow-http to connect all the same."_s, -1, {}},
        {"no Secret Service: no calendar made either", {url, user, u"--sync-collection"_s, u"Errands"_s}, password,
         Where::NoSecretService, u"No Secret Service is reachable, so the password was not saved."_s, -1, {}},
    };
    QStringList printed;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const bool bare = row.where == Where::NoSecretService, handedOver = row.where == Where::HandedOver;
        QStringList arguments = row.arguments;
        if (const QStringList earlier = arguments.last().split(u' '); earlier.size() == 2)
            arguments.last() = earlier[0] == u"path"_s ? QUrl(printed.value(earlier[1].toInt())).path()
                                                        : printed.value(earlier[1].toInt());
        // The running app keeps its settings in a home of its own: what it saved shows whose work it was.
        const Run run = taskarello(bare ? environment(nobody, u"unix:path=/none"_s) : environment(home.path()),
                                   QStringList{u"--sync-account"_s} + arguments, row.stdinLine,
                                   handedOver ? runningHome.path() : QString());
        EXPECT_EQ(run.ok, row.error.isEmpty()) << run.err;
        EXPECT_EQ(run.ok ? run.err : run.out, QString());
        printed.append(run.ok ? run.out : QString());
        if (!row.error.isEmpty()) {
            EXPECT_EQ(run.err, row.error);
            continue;
        }
        const QString settingsFile = (handedOver ? runningHome.path() : home.path()) + conf;
        const QSettings settings(settingsFile, QSettings::IniFormat);
        EXPECT_TRUE(run.out.startsWith(url)) << run.out;
        EXPECT_EQ(settings.value(u"sync/calendar"_s).toString(), run.out);
        EXPECT_EQ(settings.value(u"sync/calendarName"_s).toString(), row.savedName);
        EXPECT_FALSE(VelmoraTest::readAll(settingsFile).contains(password.toUtf8())) << "no password in the settings";
        EXPECT_EQ(printed.indexOf(run.out), row.sameAs < 0 ? printed.size() - 1 : row.sameAs);
    }

    // Another process of the session handing the running app an account and its password: refused.
    {
        const Running running(runningHome.path());
        QDBusMessage run = QDBusMessage::createMethodCall(QString::fromLatin1(ApplicationBus::appId), ApplicationBus::objectPath(),
                                                          u"org.taskarello.Taskarello.Commands"_s, u"Run"_s);
        run << u"sync-account"_s << QStringList{url, user, password, QString(), QString()};
        const QDBusMessage reply = bus().connect(u"client"_s).call(run, QDBus::Block, 30000);
        EXPECT_EQ(reply.arguments(), (QVariantList{false, u"An account is not set up over the bus, where its password "
                                                          "would travel: connect it in Taskarello's window."_s}));
    }
    EXPECT_FALSE(QSettings(runningHome.path() + conf, QSettings::IniFormat).contains(u"sync/calendar"_s))
        << "the running app kept no account";
    // The account set up alone, taken to the running app's home for its --sync below.
    ASSERT_TRUE(VelmoraTest::writeAll(runningHome.path() + conf, VelmoraTest::readAll(home.path() + conf)));

    // The run that could not keep the password made nothing on the server: Chores and Groceries only.
    Sync::CalDavClient client;
    client.setCredentials(server.url(), user, password);
    EXPECT_EQ(await<Sync::Discovery>([&](auto done) { client.discover(server.url(), done); }).calendars.size(), 2);

    {
        ChoreStore store;
        const QString file = home.filePath(u"data/Taskarello/Taskarello/chores.sqlite"_s);
        ASSERT_EQ(store.open(file), ChoreStore::OpenResult::Opened);
        ChoreFields fields = ChoreFields::defaults();
        fields.title = u"Sent from the command line"_s;
        ASSERT_NE(ChoreChanges(store).add(fields), nullptr);
    }
    // The running app's last run was killed between creating its settings' lock and naming itself in it.
    ASSERT_TRUE(VelmoraTest::writeAll(runningHome.path() + conf + u".lock"_s, {}));
    // Handed over, the run is the running app's, whatever this process's home.
    const struct {
        const char *what;
        QString home, runningHome;
        QString out, err;
    } syncs[] = {
        {"no account", nobody, {}, {}, u"No sync account is set up: connect one first with --sync-account."_s},
        {"the chore goes up", home.path(), {}, u"Synced: 1 sent, 0 received."_s, {}},
        {"nothing left to send", home.path(), {}, u"Synced: 0 sent, 0 received."_s, {}},
        {"through the running app", nobody, runningHome.path(), u"Synced: 0 sent, 0 received."_s, {}},
    };
    for (const auto &row : syncs) {
        const Run run = taskarello(environment(row.home), {u"--sync"_s}, {}, row.runningHome);
        EXPECT_EQ(run.ok, row.err.isEmpty()) << row.what;
        EXPECT_EQ(run.out, row.out) << row.what;
        EXPECT_EQ(run.err, row.err) << row.what;
    }
}

// A household's one calendar: alice's on one Radicale, which its rights file shares with bob. He
// gives its address (outside his own calendar home), takes in her chore and finishes it, and she
// sees it finished. Until it is shared to be changed, or on another server, he is refused out loud,
// and so is his change once it may only be read.
TEST_F(SecretServiceTest, TwoAccountsShareOneCalendar)
{
    DavServer server(DavServer::Kind::Radicale);
    server.addUser("alice");
    server.addUser("bob");
    // The owners' rules Radicale has by default, after the shared calendar's: the first match counts.
    const auto rights = [](const QString &users, const QString &collection, const QString &permissions) {
        return (u"[shared]\nuser: %1\ncollection: %2\npermissions: %3\n\n"
                "[root]\nuser: .+\ncollection:\npermissions: R\n\n[principal]\nuser: .+\ncollection: {user}\n"
                "permissions: RW\n\n[calendars]\nuser: .+\ncollection: {user}/[^/]+\npermissions: rw\n"_s)
            .arg(users, collection, permissions)
            .toUtf8();
    };
    ASSERT_TRUE(server.setRights(rights(u"nobody"_s, u"none"_s, {})));
    ASSERT_TRUE(server.start()) << server.error();
    VelmoraTest::HostileServer elsewhere(u"base"_s);
    ASSERT_TRUE(elsewhere.start());
    const QString url = server.url().toString(), password = QString::fromLatin1(DavServer::password);
    QTemporaryDir alice, bob;
    const auto run = [&](const QTemporaryDir &home, const QStringList &arguments) {
        return taskarello(environment(home.path()), arguments, password);
    };
    const auto synced = [&](const QTemporaryDir &home) { return run(home, {u"--sync"_s}).out; };
    const auto withStore = [](const QTemporaryDir &home, const std::function<void(ChoreStore &)> &use) {
        const QString file = home.filePath(u"data/Taskarello/Taskarello/chores.sqlite"_s);
        QDir().mkpath(QFileInfo(file).path());
        ChoreStore store;
        ASSERT_EQ(store.open(file), ChoreStore::OpenResult::Opened);
        use(store);
    };

    const Run made = run(alice, {u"--sync-account"_s, url, u"alice"_s});
    ASSERT_TRUE(made.ok) << made.err;
    const QString calendar = made.out, shared = QUrl(made.out).path().mid(1).chopped(1);
    withStore(alice, [](ChoreStore &store) {
        ChoreFields fields = ChoreFields::defaults();
        fields.title = u"Water the plants"_s;
        ASSERT_NE(ChoreChanges(store).add(fields), nullptr);
    });
    EXPECT_EQ(synced(alice), u"Synced: 1 sent, 0 received."_s);

    const struct {
        const char *what;
        QString users, permissions, collection;
        QString error; // none: connected to alice's calendar
    } rows[] = {
        {"not shared", u"alice"_s, u"rw"_s, calendar,
         u"The server does not let this account read the calendar at /%1/; ask its owner to share it with you."_s.arg(
             shared)},
        {"shared to read only", u"bob"_s, u"r"_s, calendar,
         u"“Chores” is shared with you to read only, so chores finished here could not reach it; choose a calendar "
         "you may change."_s},
        {"a calendar on another server", u"alice|bob"_s, u"rw"_s, elsewhere.url(u"/alice/chores/"_s).toString(),
         u"The calendar %1 is not on the account's server %2; the password was not sent there."_s.arg(
             Sync::CalDavClient::shownAddress(elsewhere.url()), Sync::CalDavClient::shownAddress(server.url()))},
        {"shared to change, by its path", u"alice|bob"_s, u"rw"_s, QUrl(calendar).path(), {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(server.setRights(rights(row.users, shared, row.permissions)));
        const Run connected = run(bob, {u"--sync-account"_s, url, u"bob"_s, u"--sync-collection"_s, row.collection});
        EXPECT_EQ(connected.ok, row.error.isEmpty());
        EXPECT_EQ(connected.ok ? connected.out : connected.err, row.error.isEmpty() ? calendar : row.error);
    }
    EXPECT_TRUE(elsewhere.received().isEmpty()) << "nothing went to the other server";

    EXPECT_EQ(synced(bob), u"Synced: 0 sent, 1 received."_s);
    withStore(bob, [](ChoreStore &store) {
        ASSERT_EQ(store.chores().size(), 1u);
        EXPECT_EQ(store.chores().front()->title(), u"Water the plants"_s);
        EXPECT_TRUE(ChoreChanges(store).finish(store.chores().front()));
    });
    // The right to change it taken away meanwhile: the refused change is told, and kept for later.
    ASSERT_TRUE(server.setRights(rights(u"bob"_s, shared, u"r"_s)));
    EXPECT_EQ(run(bob, {u"--sync"_s}).err, u"The server did not let this account change the calendar; it may be "
                                           "shared with you to read only."_s);
    ASSERT_TRUE(server.setRights(rights(u"alice|bob"_s, shared, u"rw"_s)));
    EXPECT_EQ(synced(bob), u"Synced: 1 sent, 0 received."_s);
    EXPECT_EQ(synced(alice), u"Synced: 0 sent, 1 received."_s);
    withStore(alice, [](ChoreStore &store) {
        int finished = 0;
        store.forEachStored([&](qint64, const ChoreFields &f) {
            finished += f.endDate.has_value();
            return true;
        });
        EXPECT_EQ(finished, 1);
    });

    // A chore taking turns among the household, finished on the device of whoever did it (or, on
    // a shared computer, "finished by" another): the turn passes from whose it was.
    const auto dishes = [](ChoreStore &store) {
        Chore *found = nullptr;
        for (Chore *chore : store.chores())
            found = !chore->isFinished() && chore->repeats() ? chore : found;
        return found;
    };
    const QStringList order{u"Alice"_s, u"Bob"_s, u"Sam"_s};
    withStore(alice, [&](ChoreStore &store) {
        ChoreFields fields = ChoreFields::defaults();
        fields.title = u"Dishes"_s;
        ASSERT_NE(ChoreChanges(store).add(fields, Recurrence{u"FREQ=DAILY"_s, false, {}, {}}, {u"Alice"_s, order, {}}), nullptr);
    });
    EXPECT_EQ(synced(alice), u"Synced: 1 sent, 0 received."_s);
    EXPECT_EQ(synced(bob), u"Synced: 0 sent, 1 received."_s);
    const auto finishOn = [&](const QTemporaryDir &device, const QString &me, const QString &by) {
        withStore(device, [&](ChoreStore &store) {
            ChoreChanges changes(store);
            changes.setMember(me);
            ASSERT_TRUE(by == me ? changes.finish(dishes(store)) : changes.finishBy(dishes(store), by));
        });
    };
    const struct {
        const char *what;
        const QTemporaryDir &device, &other;
        QString me, by, next;
    } finishes[] = {
        {"alice on her turn", alice, bob, u"Alice"_s, u"Alice"_s, u"Bob"_s},
        {"bob on his", bob, alice, u"Bob"_s, u"Bob"_s, u"Sam"_s},
        {"Sam on alice's computer, on his turn", alice, bob, u"Alice"_s, u"Sam"_s, u"Alice"_s},
        {"bob out of turn", bob, alice, u"Bob"_s, u"Bob"_s, u"Bob"_s},
    };
    for (const auto &f : finishes) {
        SCOPED_TRACE(f.what);
        finishOn(f.device, f.me, f.by);
        EXPECT_EQ(synced(f.device), u"Synced: 2 sent, 0 received."_s) << "the copy and the series";
        EXPECT_EQ(synced(f.other), u"Synced: 0 sent, 2 received."_s);
        withStore(f.other, [&](ChoreStore &store) { EXPECT_EQ(dishes(store)->assignee(), f.next); });
    }
    // Both finish Bob's turn offline: both copies stay, each with its finisher; the series and the
    // turn move on once.
    QDateTime due;
    withStore(alice, [&](ChoreStore &store) { due = dishes(store)->dueDate(); });
    finishOn(alice, u"Alice"_s, u"Alice"_s);
    finishOn(bob, u"Bob"_s, u"Bob"_s);
    EXPECT_TRUE(run(alice, {u"--sync"_s}).ok);
    EXPECT_TRUE(run(bob, {u"--sync"_s}).ok);
    EXPECT_TRUE(run(alice, {u"--sync"_s}).ok);
    const QDate today = QDate::currentDate();
    for (const QTemporaryDir *device : {&alice, &bob}) {
        withStore(*device, [&](ChoreStore &store) {
            EXPECT_EQ(dishes(store)->assignee(), u"Sam"_s);
            EXPECT_EQ(dishes(store)->turns(), order);
            EXPECT_EQ(dishes(store)->dueDate(), due.addDays(1));
            EXPECT_EQ(store.finishedByMember(today.addDays(-1), today.addDays(1), QTimeZone::systemTimeZone()),
                      (QList<QPair<QString, qint64>>{{u"Bob"_s, 3}, {u"Alice"_s, 2}, {QString(), 1}, {u"Sam"_s, 1}}));
        });
    }

    // Another app renames it through python-caldav and keeps our properties; one that writes a
    // broken name has it cleaned and counted, and the sync goes through.
    const auto edit = [&](const QStringList &arguments) {
        QProcess client;
        client.start(u"/usr/bin/python3"_s, QStringList{QFINDTESTDATA("caldav_edit.py"), calendar, u"bob"_s, password} + arguments);
        return client.waitForFinished(30000) && client.exitCode() == 0;
    };
    ASSERT_TRUE(edit({u"Dishes"_s, u"Dishes and pans"_s})) << "python3-caldav installed (scripts/deps.sh)";
    EXPECT_EQ(synced(alice), u"Synced: 0 sent, 1 received."_s);
    withStore(alice, [&](ChoreStore &store) {
        EXPECT_EQ(dishes(store)->title(), u"Dishes and pans"_s);
        EXPECT_EQ(dishes(store)->people(), (ChorePeople{u"Sam"_s, order, {}}));
    });
    ASSERT_TRUE(edit({u"Dishes and pans"_s, u"Dishes"_s, u"Sam\n"_s + QString(100, u'x')}));
    EXPECT_EQ(synced(alice), u"Synced: 0 sent, 1 received. 1 member name from the server cleaned."_s);
    withStore(alice, [&](ChoreStore &store) { EXPECT_EQ(dishes(store)->assignee(), u"Alice"_s) << "not among the turns"; });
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
    // Sent on to another server: the user sees the address, and only a yes sends the password there.
    const auto withPassword = [](VelmoraTest::HostileServer &to, const QString &port) {
        const auto received = to.received();
        return std::count_if(received.begin(), received.end(), [&](const auto &r) { return r.port == port && r.auth; });
    };
    VelmoraTest::HostileServer elsewhere(QStringLiteral("redirect-well-known")), markup(QStringLiteral("markup-name"));
    ASSERT_TRUE(elsewhere.start() && markup.start());
    fill(elsewhere.url().toString(), QString::fromLatin1(DavServer::password));
    EXPECT_TRUE(showsText("syncQuestion", QStringLiteral("The server sends you on to another address. Connect there? "
                                                         "Your password will be sent to it.")));
    EXPECT_EQ(w.app->syncAccount()->questionAddress(), Sync::CalDavClient::shownAddress(elsewhere.otherUrl()));
    EXPECT_EQ(withPassword(elsewhere, QStringLiteral("other")), 0);
    w.click(QStringLiteral("confirmAddressButton"));
    EXPECT_NE(w.waitShown(QStringLiteral("calendarChoice")), nullptr);
    EXPECT_GT(withPassword(elsewhere, QStringLiteral("other")), 0);
    w.click(QStringLiteral("backButton"));
    // A calendar named with markup is shown as it is typed: the image it names is never fetched.
    fill(markup.url().toString(), QString::fromLatin1(DavServer::password));
    EXPECT_NE(w.waitShown(QStringLiteral("calendarChoice")), nullptr);
    // The first choice has the focus, so Tab walks the choices before Back.
    EXPECT_TRUE(waitFor([&] { return w.window->activeFocusItem() == w.shown(QStringLiteral("calendarChoice")); }));
    w.settle();
    QTest::qWait(300);
    for (const auto &r : markup.received())
        EXPECT_NE(r.path, QStringLiteral("/pixel.png"));
    w.click(QStringLiteral("backButton"));

    fill(server.url().toString(), QStringLiteral("wrong"));
    EXPECT_TRUE(showsText("syncMessage", QStringLiteral("The server refused the user name or password.")));
    EXPECT_EQ(w.app->syncAccount()->stage(), Sync::SyncAccount::NotSetUp);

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
    EXPECT_EQ(w.text(u"rowNote"_s), u"Not encrypted"_s) << "plain http, said apart from the address it could be cut with";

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

    // A second start's address over the connected account: the user is asked, then fills in the rest
    // of the form while the account syncs on; Back keeps it.
    w.app->syncAccount()->offer(u"https://other.example/dav"_s, u"bob"_s);
    EXPECT_TRUE(showsText("syncQuestion", u"Replace the connected account? Your chores will sync with the account at "
                                          "this address instead, once you give its password."_s));
    w.settle();
    w.click(QStringLiteral("confirmAddressButton"));
    ASSERT_NE(w.waitShown(QStringLiteral("serverField")), nullptr);
    EXPECT_EQ(w.text(QStringLiteral("serverField")) + w.text(QStringLiteral("userField")), u"https://other.example/davbob"_s);
    EXPECT_EQ(w.app->syncEngine()->target()->calendar, calendar);
    w.click(QStringLiteral("backButton"));
    EXPECT_NE(w.waitShown(QStringLiteral("syncStatus")), nullptr);

    // Disconnecting leaves nothing behind: no account in the settings, no password in the keyring.
    QVariantMap account;
    for (const char *setting : {"sync/server", "sync/user", "sync/calendar"})
        account.insert(QString::fromLatin1(setting), QSettings().value(QString::fromLatin1(setting)));
    w.click(QStringLiteral("disconnectButton"));
    // Said before it is done: what becomes of the chores here and on the server.
    EXPECT_TRUE(showsText("alertMessage", u"Your chores stay on this computer and in the calendar on the server; they "
                                          "are no longer synced, and the password is removed from the keyring."_s));
    w.click(QStringLiteral("confirmButton"));
    EXPECT_NE(w.waitShown(QStringLiteral("serverField")), nullptr);
    EXPECT_FALSE(w.app->syncEngine()->target().has_value());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("sync/calendar")));
    EXPECT_EQ(await<Secret>([&](auto done) { keyring.read(key, done); }).kind, Secret::Kind::NotFound);
    // Connected again, the calendar made before is offered, and no second one of its name.
    fill(server.url().toString(), QString::fromLatin1(DavServer::password));
    ASSERT_NE(w.waitShown(QStringLiteral("calendarChoice")), nullptr);
    EXPECT_EQ(w.shown(QStringLiteral("newCalendar")), nullptr);
    // The example of a calendar's address fits its field, cut in its middle.
    const QQuickItem *address = w.shown(u"calendarAddressField"_s);
    const QString example = address->property("placeholderText").toString();
    EXPECT_TRUE(example.startsWith(u"https://"_s) && example.endsWith(u"/alice/chores/"_s)) << example.toStdString();
    EXPECT_LE(QFontMetricsF(address->property("font").value<QFont>()).horizontalAdvance(example),
              address->width() - address->property("leftPadding").toReal() - address->property("rightPadding").toReal());
    // A calendar given by its address on another server is refused before anything goes there.
    w.shown(u"calendarAddressField"_s)->setProperty("text", u"http://127.0.0.2:1/alice/chores/"_s);
    w.click(u"useCalendarAddress"_s);
    EXPECT_TRUE(showsText("syncMessage", u"The calendar http://127.0.0.2:1 is not on the account's server %1; the "
                                         "password was not sent there."_s.arg(Sync::CalDavClient::shownAddress(server.url()))));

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

// A locked keyring's prompt answered at once, just before and well after the app's wait runs out,
// with Unlock or Cancel (a stand-in Secret Service on the bus answers the prompt when told), then
// gnome-keyring again: the account waits as long as the prompt stays open, says so, and takes
// whatever answer comes; no answer is lost or crashes the app, however late.
TEST_F(SecretServiceTest, ALockedKeyringIsWaitedForAsLongAsItsPromptStaysOpen)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(u"config"_s));
    QSettings().setValue(u"sync/server"_s, u"https://dav.example/"_s);
    QSettings().setValue(u"sync/user"_s, u"alice"_s);
    QSettings().setValue(u"sync/calendar"_s, u"https://dav.example/alice/chores/"_s);
    ChoreStore store;
    ASSERT_EQ(store.open(dir.filePath(u"chores.sqlite"_s)), ChoreStore::OpenResult::Opened);
    ChoreChanges changes(store);
    Sync::SyncEngine engine(changes);
    constexpr int timeoutMs = 1500;
    const QString waiting = u"Waiting for the keyring to be unlocked"_s, locked =
        u"The keyring stayed locked, so the password cannot be read."_s;
    const struct {
        const char *answer; // "real": gnome-keyring, unlocked
        int afterMs;
        QString status;
        QString password; // handed to the engine
    } rows[] = {
        {"unlock", 0, u"Not synced yet"_s, u"unlocked late"_s},
        {"cancel", 0, locked, {}},
        {"unlock", timeoutMs * 6 / 10, u"Not synced yet"_s, u"unlocked late"_s},
        {"cancel", timeoutMs * 6 / 10, locked, {}},
        {"unlock", timeoutMs * 3, u"Not synced yet"_s, u"unlocked late"_s},
        {"cancel", timeoutMs * 3, locked, {}},
        {"real", 0, u"Not synced yet"_s, u"kept"_s},
    };
    // libsecret keeps its session with the Secret Service it met first for the life of the process;
    // dropped at each change of service, as a new start of the app would meet it.
    const auto swapped = [](const QString &program, const QStringList &arguments) {
        secrets->stop();
        secrets->start(program, arguments);
        const auto disconnect = reinterpret_cast<void (*)()>(QLibrary::resolve(u"secret-1"_s, 0, "secret_service_disconnect"));
        ASSERT_NE(disconnect, nullptr);
        disconnect();
    };
    swapped(u"/usr/bin/python3"_s, {QFINDTESTDATA("late_keyring.py")});
    QDBusConnection test = bus().connect(u"keyring-test"_s);
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.answer) + " after " + std::to_string(row.afterMs) + " ms");
        PasswordStore keyring(u"Taskarello"_s);
        keyring.setTimeout(std::chrono::milliseconds(timeoutMs));
        if (qstrcmp(row.answer, "real") == 0) {
            swapped(u"gnome-keyring-daemon"_s, {u"--foreground"_s, u"--unlock"_s, u"--components=secrets"_s});
            const Secret written = await<Secret>([&](auto done) { keyring.write(u"alice@https://dav.example/"_s, row.password, done); });
            ASSERT_TRUE(written.ok()) << qPrintable(written.message);
        } else {
            const QDBusMessage set = test.call(QDBusMessage::createMethodCall(u"org.freedesktop.secrets"_s, u"/org/freedesktop/secrets"_s,
                u"org.taskarello.Test.Keyring"_s, u"Set"_s) << QString::fromLatin1(row.answer) << row.afterMs);
            ASSERT_EQ(set.type(), QDBusMessage::ReplyMessage) << qPrintable(set.errorMessage());
        }
        engine.setTarget(std::nullopt);
        Sync::SyncAccount account(engine, keyring, true);
        QStringList statuses{account.status()}, expected{statuses};
        if (row.afterMs > timeoutMs)
            expected << waiting;
        if (expected.constLast() != row.status)
            expected << row.status;
        QObject::connect(&account, &Sync::SyncAccount::statusChanged, [&] {
            if (statuses.value(statuses.size() - 1) != account.status())
                statuses.append(account.status());
            EXPECT_FALSE(account.status() == waiting && (account.isFailing() || engine.target()));
        });
        account.start();
        EXPECT_TRUE(waitFor([&] { return statuses.constLast() == row.status && row.password.isEmpty() != bool(engine.target()); },
                            timeoutMs * 5));
        // Sync waits meanwhile: no account for the engine until the keyring gave the password.
        EXPECT_EQ(statuses, expected);
        EXPECT_EQ(engine.target() ? engine.target()->password : QString(), row.password);
    }
}

// What the user types as the server's address, made the URL that is asked and saved, and the
// address shown: a user name or a host in look-alike letters cannot pass for another server.
TEST(SyncAddress, TypedAddressesBecomeServerUrls)
{
    const struct {
        const char *typed;
        const char *url; // empty: refused
        bool exposesPassword = false;
        const char *shown = nullptr;
    } rows[] = {
        {"https://cloud.example.org@evil.example/", "https://evil.example/", false, "https://evil.example:443"},
        {"http://127.0.0.1@127.0.0.1:18272/dav/", "http://127.0.0.1:18272/dav/", false, "http://127.0.0.1:18272"},
        {"https://bücher.example/dav", "https://xn--bcher-kva.example/dav", false, "https://xn--bcher-kva.example:443"},
        {"http://[::1]:5232/", "http://[::1]:5232/", false, "http://[::1]:5232"},
        {"cloud.example.org/remote.php/dav", "https://cloud.example.org/remote.php/dav"},
        {"  http://127.0.0.1:5232/ ", "http://127.0.0.1:5232/"},
        {"http://LocalHost:5232", "http://localhost:5232"},
        {"http://nas.lan/dav", "http://nas.lan/dav", true},
        {"http://127.0.0.1.nip.io/", "http://127.0.0.1.nip.io/", true},
        {"localhost:5232", "https://localhost:5232"},
        {"HTTPS://Cloud.Example.org/Dav", "https://cloud.example.org/Dav"},
        {"https://alice:secret@cloud.example.org/dav", "https://cloud.example.org/dav"},
        {"ftp://cloud.example.org/", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const auto &row : rows) {
        const QUrl url = Sync::SyncAccount::serverUrl(QString::fromUtf8(row.typed));
        EXPECT_EQ(url.toString(), QString::fromUtf8(row.url));
        EXPECT_EQ(!url.isEmpty() && Sync::SyncAccount::exposesPassword(url), row.exposesPassword) << row.typed;
        if (row.shown) {
            EXPECT_EQ(Sync::CalDavClient::shownAddress(url), QString::fromUtf8(row.shown));
        }
    }
}

// The status line and the line under it: which state wins, and the edges of each unit.
TEST(SyncStatus, StatusLinesTellTheLastRun)
{
    // Removed from the application with the object.
    const std::unique_ptr<QTranslator> english(
        installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English)));
    ASSERT_NE(english, nullptr);
    const QDateTime now(QDate(2026, 3, 29), QTime(12, 0), Qt::UTC);
    using LastRun = Sync::SyncAccount::LastRun;
    const auto ago = [&](qint64 seconds, const QString &error = {}) { return LastRun{now.addSecs(-seconds), error}; };
    const struct {
        bool connected;
        bool running;
        QString problem;
        std::optional<LastRun> last;
        QString status;
    } rows[] = {
        {false, true, u"x"_s, ago(10), u"Not set up"_s},
        {true, true, u"No Secret Service"_s, ago(10, u"Refused."_s), u"Syncing…"_s},
        {true, false, u"No Secret Service"_s, ago(10, u"Refused."_s), u"No Secret Service"_s},
        {true, false, {}, std::nullopt, u"Not synced yet"_s},
        {true, false, {}, ago(5000, u"Refused."_s), u"Refused."_s},
        {true, false, {}, ago(59), u"Synced just now"_s},
        {true, false, {}, ago(-3600), u"Synced just now"_s},
        {true, false, {}, ago(60), u"Synced 1 minute ago"_s},
        {true, false, {}, ago(3599), u"Synced 59 minutes ago"_s},
        {true, false, {}, ago(3600), u"Synced 1 hour ago"_s},
        {true, false, {}, ago(86399), u"Synced 23 hours ago"_s},
        {true, false, {}, ago(86400), u"Synced 1 day ago"_s},
        {true, false, {}, ago(400LL * 86400), u"Synced 400 days ago"_s},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Sync::SyncAccount::statusText(row.connected, row.running, row.problem, row.last, now), row.status);

    // Each count of a run's report reaches its own words.
    const auto report = [](int withoutDue, int otherItems, int unreadable, int conflicts, int outside, int overLimit) {
        Sync::SyncReport r;
        r.withoutDue = withoutDue, r.otherItems = otherItems, r.unreadable = unreadable;
        r.sameFieldConflicts = conflicts, r.outside = outside, r.overLimit = overLimit;
        return std::optional(r);
    };
    const struct {
        std::optional<Sync::SyncReport> report;
        QString details;
    } counts[] = {
        {std::nullopt, {}},
        {report(0, 0, 0, 0, 0, 0), {}},
        {report(1, 0, 0, 0, 0, 0), u"1 task without a due day not shown"_s},
        {report(2, 1, 0, 0, 0, 0), u"2 tasks without a due day not shown · 1 other item not shown"_s},
        {report(0, 3, 1, 0, 0, 0), u"3 other items not shown · 1 task could not be read"_s},
        {report(0, 0, 0, 4, 0, 0), u"4 fields changed on two devices: the later changes kept"_s},
        {report(0, 0, 0, 0, 2, 1),
         u"2 items outside the calendar ignored · 1 task not taken in: the app holds at most 20,000 chores"_s},
    };
    for (const auto &row : counts) {
        const auto last = row.report ? std::optional(LastRun::of(*row.report, now)) : std::nullopt;
        EXPECT_EQ(Sync::SyncAccount::detailsText(last), row.details);
    }
}

} // namespace
