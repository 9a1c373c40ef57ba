// SPDX-License-Identifier: GPL-3.0-or-later
// What a blind player hears: the game, started as a player starts it, beside
// Orca itself (tests/a11y/with-orca), played with real keys and checked
// against the lines of Orca's debug log that say what it spoke. The game
// runs in a process of its own, as it does for a player: the screen reader
// waits on the game's answers and the game on the screen reader's.
#include "common/keyboard_path.h"
#include "common/recording_game.h"
#include "levels/builtin.h"
#include "levels/selection.h"
#include "model/moves.h"
#include "play/play.h"
#include "play/spoken_board.h"
#include "solver/compaction.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace stellhof;

namespace {

void Key(const QString& name)
{
    QProcess xdotool;
    xdotool.start("xdotool", {"key", name});
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        qFatal("xdotool key %s failed", qPrintable(name));
}

// How long Orca keeps quiet once it has said a key's words before the test
// takes them as all it says for that key.
constexpr int BurstEndMs = 80;

// Orca's debug log, read from where the last read ended.
class OrcaLog {
public:
    explicit OrcaLog(QString path) : Path_(std::move(path)) {}

    // What Orca has said since the last call, one entry an utterance.
    QStringList Take()
    {
        QStringList said;
        QFile file(Path_);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(Offset_))
            return said;
        const QByteArray more = file.readAll();
        const qsizetype end = more.lastIndexOf('\n') + 1; // a line still being written waits
        Offset_ += end;
        static const QRegularExpression speech(R"(SPEECH OUTPUT: '(.*?)'\s*(\{.*\})?\s*$)");
        for (const QByteArray& line : more.left(end).split('\n'))
            if (const QRegularExpressionMatch m = speech.match(QString::fromUtf8(line).trimmed()); m.hasMatch())
                said << m.captured(1).trimmed();
        return said;
    }

    // Waits until Orca has spoken and then kept quiet for a while, and says
    // what it spoke; empty when it kept quiet throughout. The waits are long
    // because Orca can be seconds behind on a loaded machine: after a
    // message box closes, Debian 13's Orca asks the game for hundreds of the
    // box's gone objects before it speaks again.
    QStringList Settled(int quietMs = 500, int silentMs = 15000)
    {
        QStringList said;
        QElapsedTimer since;
        since.start();
        QElapsedTimer quiet;
        quiet.start();
        while (since.elapsed() < 30000) {
            QTest::qWait(50);
            const QStringList more = Take();
            if (!more.isEmpty()) {
                said << more;
                quiet.restart();
            } else if (quiet.elapsed() >= (said.isEmpty() ? silentMs : quietMs)) {
                break;
            }
        }
        return said;
    }

    // Waits until Orca has said each of words, then until it keeps quiet
    // a moment, and says what it spoke. Orca writes what it says for one
    // event within milliseconds; what comes later still reaches the next
    // key's words, whose checks see it.
    QStringList Until(const QStringList& words, int atMostMs = 30000)
    {
        QStringList said;
        QElapsedTimer since;
        since.start();
        const auto heard = [&] {
            const QString all = said.join(' ');
            return std::all_of(words.begin(), words.end(), [&](const QString& w) { return all.contains(w); });
        };
        while (since.elapsed() < atMostMs && !heard()) {
            QTest::qWait(20);
            said << Take();
        }
        return said << Settled(BurstEndMs, BurstEndMs);
    }

    // The log's last lines, to see what Orca did when it said nothing.
    QString Tail(int lines) const
    {
        QFile file(Path_);
        if (!file.open(QIODevice::ReadOnly))
            return "(no log)";
        const QList<QByteArray> all = file.readAll().split('\n');
        QStringList tail;
        for (qsizetype i = std::max<qsizetype>(0, all.size() - lines); i < all.size(); ++i)
            tail << QString::fromUtf8(all[i]);
        return tail.join('\n');
    }

private:
    QString Path_;
    qint64 Offset_ = 0;
};

QString Joined(const QStringList& said) { return "'" + said.join("' '") + "'"; }

// The rules of play beside the game, fed the same keys, so that the test
// knows which words each key should bring for a level it did not write out.
using Mirror = test::RecordingWindow;

const char* KeyName(std::uint8_t dir)
{
    switch (dir) {
    case DirLeft: return "Left";
    case DirRight: return "Right";
    case DirUp: return "Up";
    default: return "Down";
    }
}

// One key and the words Orca must speak for it, each somewhere in what it
// says for that key.
struct Heard {
    QString Key;
    QStringList Words;
};

} // namespace

class OrcaTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("STELLHOF_ORCA_LOG"), "run under tests/a11y/with-orca");
        Orca_ = std::make_unique<OrcaLog>(qEnvironmentVariable("STELLHOF_ORCA_LOG"));
        // Orca has just started; the game comes once it has settled, as a
        // player's screen reader has long been running when a game starts.
        Orca_->Settled(2000, 2000);
        Game_.setProcessChannelMode(QProcess::ForwardedChannels);
        Game_.start(STELLHOF_GAME, QStringList{});
        QVERIFY(Game_.waitForStarted());
        // The game's window is heard; whether Orca also reads the group box
        // that has the focus depends on how soon it sees the window, so the
        // tests begin with a key of their own.
        // A loaded build machine has been seen to take long: up to a minute.
        const QStringList said = Orca_->Until({"Stellhof"}, 60000);
        if (!said.join(' ').contains("Stellhof")) {
            StopGame(); // cleanup runs only after a test function
            qWarning().noquote() << "the end of Orca's log:\n" << Orca_->Tail(60);
        }
        QVERIFY2(said.join(' ').contains("Stellhof"), qPrintable(Joined(said)));
        Orca_->Settled(500, 2000);
    }

    void cleanup() { StopGame(); }

    // Anfänger-1 from the group box to the message at the end, every key
    // of it heard: the exit and the keys on arrival, each vehicle the
    // keyboard reaches, taking, each step, refused steps and their reasons,
    // putting down with the counters, and the end.
    void aBlindPlayerSolvesTheFirstLevel()
    {
        Expect({
            {"Tab", {"Spiel", "Anfänger-1"}},
            {"Tab", {"rotes Auto, Ziel, Spalten 2 und 3, Zeile 3", "Ausfahrt rechts in Zeile 3", "Pfeiltasten wählen"}},
            {"Down", {"grüner Lastwagen, Spalten 3 bis 5, Zeile 6"}},
            {"Down", {"kein Fahrzeug nach unten"}},
            {"space", {"grüner Lastwagen genommen"}},
            {"Up", {"fährt nur waagerecht"}},
            {"Left", {"Spalten 2 bis 4, Zeile 6"}},
            {"Left", {"Spalten 1 bis 3, Zeile 6"}},
            {"Left", {"Rand"}},
            {"Return", {"abgestellt, Autos: 1, Bewegungen: 2"}},
            {"Up", {"rotes Auto, Ziel, Spalten 2 und 3, Zeile 3"}},
            {"Right", {"blauer Lastwagen, Spalte 4, Zeilen 2 bis 4"}},
            {"Down", {"dunkelblaues Auto, Spalten 4 und 5, Zeile 5"}},
            {"space", {"dunkelblaues Auto genommen"}},
            {"Right", {"Spalten 5 und 6, Zeile 5"}},
            {"Right", {"Rand"}},
            {"space", {"abgestellt, Autos: 2, Bewegungen: 3"}},
            {"Up", {"blauer Lastwagen, Spalte 4, Zeilen 2 bis 4"}},
            {"space", {"blauer Lastwagen genommen"}},
            {"Down", {"Spalte 4, Zeilen 3 bis 5"}},
            {"Down", {"Spalte 4, Zeilen 4 bis 6"}},
            {"Down", {"Rand"}},
            {"space", {"abgestellt, Autos: 3, Bewegungen: 5"}},
            {"Up", {"rotes Auto, Ziel, Spalten 2 und 3, Zeile 3"}},
            {"space", {"rotes Auto genommen"}},
            {"Right", {"Spalten 3 und 4, Zeile 3"}},
            {"Right", {"Spalten 4 und 5, Zeile 3"}},
            {"Right", {"Spalten 5 und 6, Zeile 3, gelöst, Autos: 4, Bewegungen: 8", "Die Aufgabe wurde gelöst!"}},
            // The message closes, the board has the keys again, and the
            // list of moves names each vehicle as the board does, from its
            // first entry on.
            {"Return", {"Spielfeld"}},
            {"Tab", {"Spielzüge", "grüner Lastwagen, Spalten 3 bis 5, Zeile 6, 2 Felder nach links"}},
            {"Down", {"dunkelblaues Auto, Spalten 4 und 5, Zeile 5, 1 Feld nach rechts"}},
            {"Down", {"blauer Lastwagen, Spalte 4, Zeilen 2 bis 4, 2 Felder nach unten"}},
        });
    }

    // An undo says which vehicle went back and where it stands now; the
    // last one turns "Zug zurücknehmen" off, and the focus goes on to "Zug
    // vorschlagen", which Orca says, not nowhere.
    void theLastUndoIsSpokenAndHandsTheFocusOn()
    {
        Expect({{"Tab", {"Spiel"}},
                {"Tab", {"rotes Auto"}},
                {"Down", {"grüner Lastwagen"}},
                {"space", {"grüner Lastwagen genommen"}},
                {"Left", {"Spalten 2 bis 4, Zeile 6"}},
                {"Return", {"abgestellt, Autos: 1, Bewegungen: 1"}},
                {"Tab", {"Spielzüge"}},
                {"Tab", {"Anleitung"}},
                {"Tab", {"Zug zurücknehmen"}}});
        if (QTest::currentTestFailed())
            return;
        Key("space");
        const QStringList said = Orca_->Until(
            {"zurückgenommen: grüner Lastwagen, Spalten 3 bis 5, Zeile 6, Autos: 0, Bewegungen: 0", "Zug vorschlagen"});
        QVERIFY2(said.join(' ').contains("zurückgenommen: grüner Lastwagen, Spalten 3 bis 5, Zeile 6"),
                 qPrintable(Joined(said)));
        QVERIFY2(said.join(' ').contains("Zug vorschlagen"),
                 qPrintable("no focus on the next button: " + Joined(said)));
    }

    // The group box says its name and its value, and a group chosen by
    // keys is heard once; the instructions are read line by line and say
    // which keys play.
    void theLevelChoiceAndTheInstructionsAreSpoken()
    {
        Expect({{"Tab", {"Spiel", "Anfänger-1"}},
                {"shift+Tab", {"Spielstufe", "Anfänger"}},
                {"Down", {"Schüler"}},
                {"Up", {"Anfänger"}},
                {"Tab", {"Spiel", "Anfänger-1"}},
                {"Tab", {"Spielfeld"}},
                {"Tab", {"Spielzüge"}},
                {"Tab", {"Anleitung", "Das rote Auto soll zur", "Pfeiltasten"}},
                {"Down", {"Ausfahrt."}},
                {"Down", {"Die Autos können mit der"}}});
    }

    // "Zug vorschlagen" says its move; "Aufgabe lösen!" says each move of
    // the solution once and ends with the message. The buttons are reached
    // with Tab from the board: the list of moves, the instructions, and
    // (undo is off before the first move) the hint.
    void theHintAndThePlaybackAreSpoken()
    {
        Expect({{"Tab", {"Spiel"}},
                {"Tab", {"rotes Auto"}},
                {"Tab", {"Spielzüge"}},
                {"Tab", {"Anleitung"}},
                {"Tab", {"Zug vorschlagen"}},
                {"space", {"Vorschlag: grüner Lastwagen, Spalten 3 bis 5, Zeile 6, 2 Felder nach links"}},
                {"Tab", {"Aufgabe lösen!"}}});
        if (QTest::currentTestFailed())
            return;
        Key("space");
        const QStringList said = Orca_->Until({"Die Aufgabe wurde gelöst!"}, 20000);
        for (const char* move : {"grüner Lastwagen, Spalten 3 bis 5, Zeile 6, 2 Felder nach links",
                                 "dunkelblaues Auto, Spalten 4 und 5, Zeile 5, 1 Feld nach rechts",
                                 "blauer Lastwagen, Spalte 4, Zeilen 2 bis 4, 2 Felder nach unten",
                                 "rotes Auto, Spalten 2 und 3, Zeile 3, 3 Felder nach rechts"})
            QVERIFY2(said.count(move) + said.count(QString(move) + '.') == 1,
                     qPrintable(QString(move) + " once in " + Joined(said)));
        QVERIFY2(said.join(' ').contains("Spalten 5 und 6, Zeile 3, gelöst, Autos: 4, Bewegungen: 8"),
                 qPrintable(Joined(said)));
        QVERIFY2(said.join(' ').contains("Die Aufgabe wurde gelöst!"), qPrintable(Joined(said)));
    }

    // Anfänger-5, whose exit is at the top, solved with the keys alone, and
    // so is one level of every other group (its quickest): each key of a
    // shortest solution brings the words the rules give it, never silence.
    void everyGroupIsSolvedByEar()
    {
        Mirror mirror;
        // Each later group's first level and the row of its quickest one.
        struct Pick {
            std::size_t First;
            std::size_t Row;
        };
        std::vector<Pick> picks;
        std::size_t bestSteps = 0;
        for (std::size_t n = 1; n <= mirror.Cases.size(); ++n) {
            const std::string group = GroupName(mirror.Cases[n - 1].CaseName);
            if (n > 1 && group == GroupName(mirror.Cases[n - 2].CaseName)) {
                if (picks.empty())
                    continue; // the first group: Anfänger-5 stands for it
                const auto steps = static_cast<std::size_t>(SolveCase(mirror.Cases[n - 1]).Stats.Steps);
                if (steps < bestSteps) {
                    bestSteps = steps;
                    picks.back().Row = n - picks.back().First;
                }
            } else if (n > 1) {
                picks.push_back({n, 0});
                bestSteps = static_cast<std::size_t>(SolveCase(mirror.Cases[n - 1]).Stats.Steps);
            }
        }
        // From the group box: the level list, Down four times, the board.
        Expect({{"Tab", {"Spiel"}}, {"Down", {}}, {"Down", {}}, {"Down", {}}, {"Down", {"Anfänger-5"}}});
        mirror.Load(5);
        Expect({{"Tab", {"Ausfahrt oben in Spalte 1"}}});
        SolveByEar(mirror, 5);
        if (QTest::currentTestFailed())
            return;
        for (const Pick& pick : picks) {
            // Back to the group box, the next group, its level in the list,
            // and on to the board.
            const std::size_t n = pick.First + pick.Row;
            const QString name = QString::fromStdString(mirror.Cases[n - 1].CaseName);
            // Back at the group box its label is not always heard: Debian
            // 13's Orca keeps labels by the hash of its objects and, after
            // the message boxes' objects came and went, once gave the box
            // an empty one ('Anfänger Kombinationsfeld Anfänger.'). The
            // label is checked on a fresh game, in
            // theLevelChoiceAndTheInstructionsAreSpoken.
            Expect({{"shift+Tab", {}},
                    {"shift+Tab", {"Kombinationsfeld"}},
                    {"Down", {name.section('-', 0, 0)}},
                    {"Tab", {name.section('-', 0, 0) + "-1"}}});
            if (QTest::currentTestFailed())
                return;
            for (std::size_t row = 0; row < pick.Row && !QTest::currentTestFailed(); ++row)
                Expect({{"Down", {}}});
            mirror.Load(n);
            Expect({{"Tab", {QString::fromStdString(ExitWords(mirror.Board()))}}});
            if (QTest::currentTestFailed())
                return;
            SolveByEar(mirror, n);
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    void StopGame()
    {
        if (Game_.state() == QProcess::NotRunning)
            return;
        // Closed as a player closes it, with Esc (a message box takes one
        // of them): a game killed under Orca leaves Orca waiting on its
        // questions to the gone game for the D-Bus timeout, and the next
        // game went unheard for 20 seconds on a loaded machine.
        for (int i = 0; i < 3 && Game_.state() != QProcess::NotRunning; ++i) {
            Key("Escape");
            Game_.waitForFinished(3000);
        }
        if (Game_.state() == QProcess::NotRunning)
            return;
        Game_.terminate();
        if (!Game_.waitForFinished(5000))
            Game_.kill();
        Game_.waitForFinished();
    }

    // Presses each key and checks what Orca said for it: every word given,
    // something at all, and nothing twice in a row.
    void Expect(const std::vector<Heard>& keys)
    {
        for (const Heard& key : keys) {
            Key(key.Key);
            // Where the words are known, as soon as they are heard.
            const QStringList said = key.Words.isEmpty() ? Orca_->Settled() : Orca_->Until(key.Words);
            QVERIFY2(!said.isEmpty(), qPrintable(key.Key + ": Orca said nothing"));
            const QString all = said.join(' ');
            for (const QString& words : key.Words)
                QVERIFY2(all.contains(words),
                         qPrintable(QString("%1: no '%2' in %3").arg(key.Key, words, Joined(said))));
            // Nothing in English: Orca's role and state words in German
            // ("Liste", "Kombinationsfeld", "ausgewählt"), never its own.
            static const QRegularExpression english(
                R"(\b(list|list item|button|push button|combo box|selected|checked|menu bar|frame|label|text)\b)");
            QVERIFY2(!english.match(all).hasMatch(),
                     qPrintable(QString("%1: English in %2").arg(key.Key, Joined(said))));
            // Nothing of a list entry's raw text: its tab, its numbered vehicle.
            static const QRegularExpression raw(R"(\t|\b(Auto|Lastwagen) +\d)");
            QVERIFY2(!raw.match(all).hasMatch(), qPrintable(QString("%1: raw text in %2").arg(key.Key, Joined(said))));
            // Nothing twice, not even within a longer utterance ("Spalten 2
            // bis 4, Zeile 6" beside the vehicle's new name).
            for (int i = 0; i < said.size(); ++i)
                for (int j = 0; j < said.size(); ++j) {
                    const QString part = said[j].endsWith('.') ? said[j].chopped(1) : said[j];
                    QVERIFY2(i == j || part.isEmpty() || !said[i].contains(part),
                             qPrintable(QString("%1: said twice: %2").arg(key.Key, Joined(said))));
                }
        }
    }

    // Plays a shortest solution from the board's target car with the keys,
    // each key checked against what the mirror of the rules says for it.
    void SolveByEar(Mirror& mirror, std::size_t n)
    {
        const SolveReport report = SolveCase(mirror.Cases[n - 1]);
        QVERIFY(report.Found);
        for (const std::string& text : report.Moves) {
            const Move move = Move::Parse(text);
            const std::int32_t k = move.Vehicle();
            const std::int32_t cells = move.Cells();
            const std::uint8_t dir = move.Dir();
            for (const std::uint8_t way : test::KeysTo(mirror.Board(), mirror.KeyVehicle(), k)) {
                mirror.KeyToNearest(way);
                Expect({{KeyName(way), {QString::fromStdString(VehicleName(mirror.Board(), mirror.KeyVehicle()))}}});
            }
            QCOMPARE(mirror.KeyVehicle(), k);
            if (QTest::currentTestFailed())
                return;
            Step(mirror, "space", [&] { mirror.KeyTakeOrPutDown(); });
            for (std::int32_t i = 0; i < cells; ++i)
                Step(mirror, KeyName(dir), [&] { mirror.KeyDrive(dir); });
            if (!mirror.Board().Solved)
                Step(mirror, "space", [&] { mirror.KeyTakeOrPutDown(); });
        }
        QVERIFY(mirror.Board().Solved);
        // The message box closes with Return, and the board has the keys again.
        Expect({{"Return", {"Spielfeld"}}});
    }

    template <typename Press> void Step(Mirror& mirror, const QString& key, Press press)
    {
        mirror.Announced.clear();
        mirror.Messages.clear();
        press();
        QStringList words;
        for (const std::string& w : mirror.Announced)
            words << QString::fromStdString(w);
        for (const std::string& w : mirror.Messages)
            words << QString::fromStdString(w);
        Expect({{key, words}});
    }

    QProcess Game_;
    std::unique_ptr<OrcaLog> Orca_;
};

QTEST_GUILESS_MAIN(OrcaTest)
#include "orca_test.moc"
