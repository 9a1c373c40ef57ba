// SPDX-License-Identifier: GPL-3.0-or-later
// What a blind player hears: the game, started as a player starts it, beside
// Orca itself (tests/a11y/with-orca), played with real keys and checked
// against the lines of Orca's debug log that say what it spoke. The game
// runs in a process of its own, as it does for a player: the screen reader
// waits on the game's answers and the game on the screen reader's.
#include "common/keyboard_path.h"
#include "common/recording_game.h"
#include "ear_board.h"
#include "levels/builtin.h"
#include "levels/selection.h"
#include "model/colours.h"
#include "model/moves.h"
#include "play/play.h"
#include "play/spoken_board.h"
#include "solver/compaction.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

#include <sched.h>

using namespace stellhof;

namespace {

void Key(const QString& name)
{
    QProcess xdotool;
    xdotool.start("xdotool", {"key", name});
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        qFatal("xdotool key %s failed", qPrintable(name));
}

// The name of the window the window manager has made active, empty while
// there is none.
QString ActiveWindowName()
{
    QProcess xdotool;
    xdotool.start("xdotool", {"getactivewindow", "getwindowname"});
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        return {};
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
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
        static const QRegularExpression layoutOnly(R"(\[[a-z ]+: '([^']+)'\] believed to be layout only: True)");
        static const QRegularExpression relations(R"(^relations='(.*)'$)");
        static const QRegularExpression labelledBy(R"(labelled-by: \[[a-z ]+: '([^']+)'\])");
        for (const QByteArray& line : more.left(end).split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            if (const QRegularExpressionMatch m = speech.match(text); m.hasMatch()) {
                said << m.captured(1).trimmed();
            } else if (const QRegularExpressionMatch n = layoutOnly.match(text); n.hasMatch()) {
                Unsaid_ << n.captured(1);
            } else if (const QRegularExpressionMatch r = relations.match(text); r.hasMatch()) {
                Labels_.clear();
                for (auto it = labelledBy.globalMatch(r.captured(1)); it.hasNext();)
                    Labels_ << it.next().captured(1);
            } else if (text.endsWith("SPEECH GENERATOR: _generate_accessible_label: []")) {
                Unsaid_ << Labels_;
            }
        }
        return said;
    }

    // What Orca's log says it left out since the last call: the names of
    // objects it took for mere layout (so not said as the focus's context),
    // and labels it found no words for though the object it described (the
    // last one whose relations it wrote down) names them. Debian 13's Orca
    // keeps both by an object's hash for up to a minute, and has given the
    // board and the level list, and the group boxes, what a gone object of
    // the same hash had earned.
    QStringList Unsaid() { return std::exchange(Unsaid_, {}); }
    // Whether word is one of those: a name, or a label but for its colon.
    bool LeftOut(const QString& word) const { return IsLeftOut(Unsaid_, word); }
    static bool IsLeftOut(const QStringList& unsaid, const QString& word)
    {
        return std::any_of(unsaid.begin(), unsaid.end(),
                           [&](const QString& u) { return u == word || (u.endsWith(':') && u.chopped(1) == word); });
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
            return std::all_of(words.begin(), words.end(),
                               [&](const QString& w) { return all.contains(w) || LeftOut(w); });
        };
        while (since.elapsed() < atMostMs && !heard()) {
            QTest::qWait(20);
            said << Take();
        }
        return said << Settled(BurstEndMs, BurstEndMs);
    }

    // Waits until Orca has written nothing for idleMs: it logs each event
    // it takes, so by then it has taken what the game sent so far (a
    // loaded machine had it still at the game's start-up when the test's
    // first key came).
    void Idle(int idleMs = 1000, int atMostMs = 30000) const
    {
        QElapsedTimer since;
        since.start();
        QElapsedTimer idle;
        idle.start();
        qint64 size = QFileInfo(Path_).size();
        while (since.elapsed() < atMostMs && idle.elapsed() < idleMs) {
            QTest::qWait(50);
            if (const qint64 now = QFileInfo(Path_).size(); now != size) {
                size = now;
                idle.restart();
            }
        }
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
    QStringList Unsaid_;
    QStringList Labels_; // of the object whose relations Orca wrote last
};

QString Joined(const QStringList& said) { return "'" + said.join("' '") + "'"; }

// Whether an utterance holds part where a phrase of it begins: at its
// start or after punctuation ("Spalten 2 bis 4, Zeile 6" in "grüner
// Lastwagen, Spalten 2 bis 4, Zeile 6"), up to a word's end; not where it
// ends a longer name (a menu "Aufgabe" said before its item "Neue Aufgabe").
bool HoldsPhrase(const QString& utterance, const QString& part)
{
    const auto bounded = [&](qsizetype at, bool before) {
        if (at < 0 || at >= utterance.size())
            return true;
        const QChar c = utterance[at];
        return before ? c == ' ' && at > 0 && QString(",.;:").contains(utterance[at - 1])
                      : QString(" ,.;:").contains(c);
    };
    for (qsizetype at = utterance.indexOf(part); at >= 0; at = utterance.indexOf(part, at + 1))
        if (bounded(at - 1, true) && bounded(at + part.size(), false))
            return true;
    return false;
}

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

// The built-in level of that name; it is there.
const TCase* LevelNamed(const Mirror& mirror, const std::string& name)
{
    for (std::size_t n = 1; n <= mirror.Cases.size(); ++n)
        if (mirror.Cases[n - 1].CaseName == name)
            return &mirror.Cases[n - 1];
    qFatal("no level %s", name.c_str());
}

// One key and the words Orca must speak for it, each somewhere in what it
// says for that key.
// Whether a key's words may hold the same words twice.
enum class Repeats { Refused, Allowed };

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
        // Orca has just started, or is still taking the events of the game
        // before; the game comes once it has settled, as a player's screen
        // reader has long been running when a game starts.
        Orca_->Settled(2000, 2000);
        Orca_->Idle(1000, 60000);
        // What Orca said or left out before this game (the log is read from
        // its start) counts for nothing of it: an earlier message box, an
        // alert named "Stellhof" that Orca took for mere layout, let the
        // window's name go unheard at once.
        Orca_->Take();
        Orca_->Unsaid();
        Game_.setProcessChannelMode(QProcess::ForwardedChannels);
        Game_.start(STELLHOF_GAME, QStringList{});
        QVERIFY(Game_.waitForStarted());
        // The game's window is heard; whether Orca also reads the group box
        // that has the focus depends on how soon it sees the window, so the
        // tests begin with a key of their own.
        // A loaded build machine has been seen to take long: up to a minute.
        const QStringList said = Orca_->Until({"Stellhof"}, 120000);
        if (!said.join(' ').contains("Stellhof")) {
            StopGame(); // cleanup runs only after a test function
            qWarning().noquote() << "the end of Orca's log:\n" << Orca_->Tail(60);
        }
        QVERIFY2(said.join(' ').contains("Stellhof"), qPrintable(Joined(said)));
        // The first key waits for the window to be active and for Orca to
        // have taken all of the start-up: on a loaded machine the group
        // box's focus was heard only after the first key had opened the
        // menu ('Aufgabe Menü' 'Alt+A', then 'Spielstufe Anfänger
        // Kombinationsfeld'), and the menu's item never.
        QVERIFY2(QTest::qWaitFor([] { return ActiveWindowName() == "Stellhof"; }, 60000),
                 qPrintable("the window manager made '" + ActiveWindowName() + "' active, not the game's window"));
        Orca_->Settled(500, 2000);
        Orca_->Idle();
        Orca_->Take(); // what it said while it took the rest
    }

    void cleanup() { StopGame(); }

    // The group box says its name and its value, and a group chosen by
    // keys is heard once; the instructions are read line by line and say
    // which keys play. First, before any message box has come and gone:
    // Debian 13's Orca keeps labels by the hash of its objects and has been
    // heard to give the group box an empty one after that (in the Debian 13
    // quick start once, 'Anfänger Kombinationsfeld Anfänger.').
    void theLevelChoiceAndTheInstructionsAreSpoken()
    {
        Expect({{"Tab", {"Spiel", "Anfänger-1"}},
                {"shift+Tab", {"Spielstufe", "Anfänger"}},
                {"Down", {"Schüler"}},
                {"Up", {"Anfänger"}},
                {"Tab", {"Spiel", "Anfänger-1"}},
                {"Tab", {"Spielfeld"}},
                {"Tab", {"Spielzüge"}},
                {"Tab", {"Anleitung", "Das rote Auto mit dem Pfeil", "Pfeiltasten"}},
                {"Down", {"soll zur Ausfahrt."}},
                {"Down", {"Die Autos können mit der"}}});
    }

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
            // The message closes, and the keys are back on the red car
            // (the board's name is not asked for: see CloseTheMessage).
            {"Return", {"rotes Auto, Ziel, Spalten 5 und 6, Zeile 3"}},
            // A step on the solved board brings the message again, and says why.
            {"space", {"rotes Auto genommen"}},
            {"Left",
             {"schon gelöst, jeder Zug zeigt die Meldung wieder, bis eine neue Aufgabe gewählt ist, Autos: 5, "
              "Bewegungen: 9",
              "Die Aufgabe wurde gelöst!"}},
            // The message closes, the board has the keys again, and the
            // list of moves names each vehicle as the board does, from its
            // first entry on.
            {"Return", {"rotes Auto, Ziel, Spalten 4 und 5, Zeile 3"}},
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

    // A new puzzle asked for by its number: the menu's command, the dialog's
    // fields, the progress while the generator climbs (Experte number 2
    // takes longer than the moment before the progress shows), and the new
    // puzzle's name and fewest moves when the board has the keys again.
    void aNewPuzzleByNumberIsHeard()
    {
        Expect({{"alt+a", {"Neue Aufgabe"}}, {"Down", {"Aufgabe nach Nummer"}}});
        if (QTest::currentTestFailed())
            return;
        // The menu closes and the dialog opens: on a loaded machine the
        // focus is heard passing through the window's group box, and the
        // dialog's name comes again when it arrives. Heard once the focus
        // is in it: the group, which comes before the number.
        const QStringList opened = Hear("Return", {"Aufgabe nach Nummer", "Spielstufe"}, Repeats::Allowed);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(opened.join(' ').lastIndexOf("Spielstufe") > opened.join(' ').lastIndexOf("Aufgabe nach Nummer"),
                 qPrintable(Joined(opened)));
        // Experte-4 takes seconds to make, long enough for its progress to
        // be heard before the board.
        Expect({{"End", {"Experte"}},
                {"Tab", {"Nummer"}},
                {"4", {}}, // Orca says the selection went, not the digit
                {"Return", {"Neue Aufgabe Experte wird gesucht"}}});
        if (QTest::currentTestFailed())
            return;
        const QStringList said = Orca_->Until({"Neue Aufgabe Experte-Nr.4", "Kürzeste Lösung: 40 Züge"}, 60000);
        QVERIFY2(said.join(' ').contains("Neue Aufgabe Experte-Nr.4. Ausfahrt rechts in Zeile 3. Kürzeste Lösung: "
                                         "40 Züge"),
                 qPrintable(Joined(said)));
        QVERIFY2(said.join(' ').count("rotes Auto, Ziel, ") == 1, qPrintable(Joined(said)));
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
        if (QTest::currentTestFailed())
            return;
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
            Expect({{"Tab", {QString::fromStdString(ExitWords(mirror.Game.Board()))}}});
            if (QTest::currentTestFailed())
                return;
            SolveByEar(mirror, n);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The arrows go only to vehicles that lie that way: on Lehrling-3 the
    // pink car on the bottom edge has nothing below it (Down went to the
    // white car three columns right); on Lehrling-2 Up from the olive truck
    // goes to the truck above it, not to the yellow car beside it, and Down
    // from the green truck to the car below it, not to the red car beside.
    // The reading keys and the hint from the board, on Lehrling-2.
    void theBoardIsWalkedReadAndHintedByEar()
    {
        Expect(
            {{"Down", {"Schüler"}},
             {"Down", {"Lehrling"}},
             {"Tab", {"Lehrling-1"}},
             {"Down", {"Lehrling-2"}},
             {"Down", {"Lehrling-3"}},
             {"Tab", {"rotes Auto, Ziel, Spalten 2 und 3, Zeile 3"}},
             {"Right", {"türkisfarbenes Auto, Spalte 4, Zeilen 3 und 4"}},
             {"Down", {"pinkfarbenes Auto, Spalten 4 und 5, Zeile 5"}},
             {"Down", {"weißes Auto, Spalten 4 und 5, Zeile 6"}},
             {"Left", {"hellbraunes Auto, Spalte 3, Zeilen 5 und 6"}},
             {"Left", {"pinkfarbenes Auto, Spalte 1, Zeilen 5 und 6"}},
             {"Down", {"kein Fahrzeug nach unten"}},
             {"shift+Tab", {"Lehrling-3"}},
             {"Up", {"Lehrling-2"}},
             {"Tab", {"rotes Auto, Ziel, Spalten 3 und 4, Zeile 3"}},
             {"Right", {"olivfarbener Lastwagen, Spalte 5, Zeilen 2 bis 4"}},
             {"Up", {"hellbrauner Lastwagen, Spalten 3 bis 5, Zeile 1"}},
             {"Left", {"grüner Lastwagen, Spalte 2, Zeilen 1 bis 3"}},
             {"Down", {"olivfarbenes Auto, Spalten 3 und 4, Zeile 4"}},
             {"z", {"Zeile 4: frei, frei, olivfarbenes Auto Spalten 3 und 4, olivfarbener Lastwagen Spalte 5, frei"}},
             {"s",
              {"Spalte 3: hellbrauner Lastwagen Zeile 1, frei, rotes Auto Zeile 3, olivfarbenes Auto Zeile 4, "
               "hellbraunes Auto Zeilen 5 und 6"}},
             {"3",
              {"Zeile 3: frei, grüner Lastwagen Spalte 2, rotes Auto Spalten 3 und 4, olivfarbener Lastwagen "
               "Spalte 5, gelbes Auto Spalte 6, Ausfahrt"}},
             {"ctrl+6", {"Spalte 6: frei, gelbes Auto Zeilen 2 und 3, frei, dunkelblauer Lastwagen Zeile 5, frei"}},
             {"b",
              {"nach links 2 Felder frei bis zum Rand; nach rechts blockiert vom olivfarbenen Lastwagen, "
               "Spalte 5, Zeilen 2 bis 4"}},
             {"a",
              {"Weg zur Ausfahrt: 2 Felder, blockiert vom olivfarbenen Lastwagen, Spalte 5, Zeilen 2 bis 4; "
               "vom gelben Auto, Spalte 6, Zeilen 2 und 3"}},
             // The hint: the keyboard goes to the green truck, which Orca
             // names, and the move's way is said; asked again there, the
             // whole move. Nothing moved: the truck has its way down free.
             {"v", {"grüner Lastwagen, Spalte 2, Zeilen 1 bis 3", "Vorschlag: 1 Feld nach unten"}},
             {"v", {"Vorschlag: grüner Lastwagen, Spalte 2, Zeilen 1 bis 3, 1 Feld nach unten"}},
             {"b", {"nach oben am Rand; nach unten 3 Felder frei bis zum Rand"}},
             // The level again with the counters; the keyboard back to the
             // red car, and there, where it is; every vehicle, the red
             // car first.
             {"i",
              {"Lehrling-2. Ausfahrt rechts in Zeile 3. Kürzeste Lösung: ",
               "Autos: 0, Bewegungen: 0. grüner Lastwagen, Spalte 2, Zeilen 1 bis 3"}},
             {"r", {"rotes Auto, Ziel, Spalten 3 und 4, Zeile 3"}},
             {"r", {"rotes Auto, Ziel, Spalten 3 und 4, Zeile 3"}},
             {"f",
              {"8 Fahrzeuge: rotes Auto, Ziel, Spalten 3 und 4, Zeile 3, waagerecht; grüner Lastwagen, Spalte 2, "
               "Zeilen 1 bis 3, senkrecht; hellbrauner Lastwagen, Spalten 3 bis 5, Zeile 1, waagerecht; "
               "olivfarbener Lastwagen, Spalte 5, Zeilen 2 bis 4, senkrecht; gelbes Auto, Spalte 6, Zeilen 2 "
               "und 3, senkrecht; olivfarbenes Auto, Spalten 3 und 4, Zeile 4, waagerecht; hellbraunes Auto, "
               "Spalte 3, Zeilen 5 und 6, senkrecht; dunkelblauer Lastwagen, Spalten 4 bis 6, Zeile 5, "
               "waagerecht"}}});
    }

    // Vehicles of one colour and kind are told apart by their places: the
    // playback of Schüler-9, with three green cars, names each move's
    // vehicle with where it stands.
    void repeatedVehiclesAreToldApartInThePlayback()
    {
        Expect({{"Down", {"Schüler"}}, {"Tab", {"Schüler-1"}}});
        for (int i = 2; i <= 9 && !QTest::currentTestFailed(); ++i)
            Expect({{"Down", {QString("Schüler-%1").arg(i)}}});
        Expect({{"Tab", {"rotes Auto"}},
                {"Tab", {"Spielzüge"}},
                {"Tab", {"Anleitung"}},
                {"Tab", {"Zug vorschlagen"}},
                {"Tab", {"Aufgabe lösen!"}}});
        if (QTest::currentTestFailed())
            return;
        Key("space");
        const QStringList said = Orca_->Until({"Die Aufgabe wurde gelöst!"}, 60000);
        QVERIFY2(said.join(' ').contains("Die Aufgabe wurde gelöst!"), qPrintable(Joined(said)));
        static const QRegularExpression move(
            R"((Auto|Lastwagen)(, Spalten? [^,]*, Zeilen? [^,]*)?, \d+ Felde?r? nach)");
        int moves = 0;
        int greenCars = 0;
        for (const QString& words : said)
            if (const QRegularExpressionMatch m = move.match(words); m.hasMatch()) {
                ++moves;
                greenCars += words.startsWith("grünes Auto") ? 1 : 0;
                QVERIFY2(!m.captured(2).isEmpty(), qPrintable("a move without its place: " + words));
            }
        QVERIFY2(greenCars >= 2, qPrintable(Joined(said)));
        // Each move of the solution said once.
        const Mirror mirror;
        QCOMPARE(static_cast<std::size_t>(moves), SolveCase(*LevelNamed(mirror, "Schüler-9")).Moves.size());
    }

    // A blind player on Meister-1: reads the board row by row and column by
    // column with the reading keys, rebuilds it from those words alone (and
    // the red car named on arrival), finds it equal to the level, and
    // solves it with the moves a search finds on the rebuilt board, each
    // vehicle reached by the arrows the README's rule calls for and
    // checked by the name Orca says, in no more keys on the board than
    // twice what the moves need.
    void aBlindPlayerReadsAndSolvesAMeisterLevel()
    {
        Expect({{"Down", {"Schüler"}}, {"Down", {"Lehrling"}}, {"Down", {"Meister"}}, {"Tab", {"Meister-1"}}});
        if (QTest::currentTestFailed())
            return;
        const QStringList arrival = Hear("Tab", {"Ziel"});
        if (QTest::currentTestFailed())
            return;
        const std::optional<test::EarVehicle> target = test::VehicleHeard(arrival.join(' '));
        QVERIFY2(target && target->Target, qPrintable(Joined(arrival)));

        // Reading: six rows and six columns.
        test::EarBoard heard;
        int readingKeys = 0;
        for (int n = 1; n <= 6; ++n)
            for (const QString& key : {QString::number(n), "ctrl+" + QString::number(n)}) {
                const QStringList said = Hear(key, {key.startsWith("ctrl") ? "Spalte" : "Zeile"});
                if (QTest::currentTestFailed())
                    return;
                ++readingKeys;
                QVERIFY2(std::any_of(said.begin(), said.end(), [&](const QString& w) { return heard.Read(w); }),
                         qPrintable(key + ": no line in " + Joined(said)));
            }
        QVERIFY(heard.AllHeard());
        QVERIFY(!heard.Conflicting());
        QVERIFY(heard.ExitSide().has_value());
        const std::vector<std::vector<test::EarVehicle>> layouts = heard.Layouts({*target});
        QCOMPARE(layouts.size(), std::size_t{1});
        std::vector<test::EarVehicle> board = layouts.front();
        for (test::EarVehicle& v : board)
            v.Target = v.Col == target->Col && v.Row == target->Row;

        QVERIFY(IsLevel(board, *heard.ExitSide(), heard.ExitLine(), "Meister-1"));
        int boardKeys = 0;
        int needed = 0;
        const std::size_t moves = PlayHeardBoard(board, *heard.ExitSide(), boardKeys, needed);
        if (QTest::currentTestFailed())
            return;
        qInfo("Meister-1 by ear: %d reading keys, %lld moves, %d keys on the board for %d that the moves need",
              readingKeys, static_cast<long long>(moves), boardKeys, needed);
        QVERIFY2(boardKeys <= 2 * needed, qPrintable(QString("%1 keys for %2").arg(boardKeys).arg(needed)));
    }

    // Every arrival of a level heard once, after the lists have settled:
    // its name, its exit, its fewest moves and the red car with the
    // keyboard in its new place, never a vehicle of the level before, and
    // F's first vehicle the red car named. From a level of the level text
    // Ctrl+N brings its next case; ten new puzzles by Alt+1 to Alt+5; from
    // a new puzzle Ctrl+N makes the next new one of its group; Ctrl+R
    // starts it again.
    void everyArrivalIsHeard()
    {
        Expect({{"Tab", {"Spiel"}}, {"Tab", {"rotes Auto"}}});
        if (QTest::currentTestFailed())
            return;
        int keys = 2;
        int arrivals = 0;
        int heardOnce = 0;
        const auto arrive = [&](const QString& key, const QString& heading) {
            ++arrivals;
            keys += 2; // the key and F
            if (HearArrival(key, heading))
                ++heardOnce;
        };
        arrive("ctrl+n", "Anfänger-2");
        const QStringList groups{"Anfänger", "Schüler", "Lehrling", "Meister", "Experte"};
        for (int i = 0; i < 10 && !QTest::currentTestFailed(); ++i)
            arrive(QString("alt+%1").arg(i % 5 + 1), "Neue Aufgabe " + groups[i % 5] + "-Nr.");
        if (!QTest::currentTestFailed())
            arrive("ctrl+n", "Neue Aufgabe Experte-Nr.");
        if (!QTest::currentTestFailed())
            arrive("ctrl+r", "Von vorn: Experte-Nr.");
        qInfo("arrivals by ear: %d heard once of %d, %d keys (each arrival's key and F)", heardOnce, arrivals, keys);
        QCOMPARE(heardOnce, arrivals);
    }

    // Esc while a new puzzle is searched stops the search and says so, as
    // "Abbrechen" does, and the game goes on; the progress's words are
    // heard as its best moves grow. Esc on the board still ends the game.
    void escapeStopsTheSearchNotTheGame()
    {
        Expect({{"Tab", {"Spiel"}}, {"Tab", {"rotes Auto"}}});
        if (QTest::currentTestFailed())
            return;
        // The search must outlast the player's keys: the generator shares the
        // machine's processors, so on one processor Experte number 7 climbs
        // for half a minute (on fifteen, a few seconds, and the puzzle came
        // before the Esc). The dialog: its group first, then its number.
        QVERIFY2(KeepTheGameOnOneProcessor(), "the game's processors not set");
        Hear("ctrl+g", {"Aufgabe nach Nummer", "Spielstufe"}, Repeats::Allowed);
        if (QTest::currentTestFailed())
            return;
        Expect(
            {{"End", {"Experte"}}, {"Tab", {"Nummer"}}, {"7", {}}, {"Return", {"Neue Aufgabe Experte wird gesucht"}}});
        if (QTest::currentTestFailed())
            return;
        const QStringList progress = Orca_->Until({"Neue Aufgabe Experte wird gesucht, bisher bis zu "}, 60000);
        QVERIFY2(progress.join(' ').contains("bisher bis zu "), qPrintable(Joined(progress)));
        Expect({{"Escape", {"abgebrochen"}}});
        if (QTest::currentTestFailed())
            return;
        // The same level, the board with the keys.
        Expect({{"i", {"Anfänger-1. Ausfahrt rechts in Zeile 3", "Autos: 0, Bewegungen: 0"}}});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(Game_.state() == QProcess::Running);
        Key("Escape");
        QVERIFY2(Game_.waitForFinished(10000), "Esc on the board did not end the game");
    }

    // A blind player who builds the board from F alone (and the exit from
    // the arrival's words): Meister-10, whose two grey trucks touch, and a
    // new Experte puzzle, each solved by the moves a search finds on the
    // board rebuilt.
    void aBlindPlayerBuildsBoardsFromTheirVehicles()
    {
        Expect({{"Down", {"Schüler"}}, {"Down", {"Lehrling"}}, {"Down", {"Meister"}}, {"Tab", {"Meister-1"}}});
        for (int i = 2; i <= 10 && !QTest::currentTestFailed(); ++i)
            Expect({{"Down", {QString("Meister-%1").arg(i)}}});
        if (QTest::currentTestFailed())
            return;
        const QStringList arrival = Hear("Tab", {"Meister-10. Ausfahrt", "Ziel"});
        if (QTest::currentTestFailed())
            return;
        SolveFromFleet(arrival, "Meister-10");
        if (QTest::currentTestFailed())
            return;
        // A made puzzle by its number, the same on every run: one drawn
        // afresh each run is a board the test has never seen.
        Hear("ctrl+g", {"Aufgabe nach Nummer", "Spielstufe"}, Repeats::Allowed);
        if (QTest::currentTestFailed())
            return;
        Expect({{"End", {"Experte"}}, {"Tab", {"Nummer"}}, {"4", {}}});
        if (QTest::currentTestFailed())
            return;
        const QStringList made =
            Hear("Return", {"Neue Aufgabe Experte-Nr.4", "Kürzeste Lösung"}, Repeats::Allowed, 120000);
        if (QTest::currentTestFailed())
            return;
        SolveFromFleet(made, "");
    }

private:
    // The game's threads on the first processor this test may use: the
    // threads a search starts inherit it from the game's main thread.
    bool KeepTheGameOnOneProcessor() const
    {
        cpu_set_t mine;
        CPU_ZERO(&mine);
        if (sched_getaffinity(0, sizeof mine, &mine) != 0)
            return false;
        int first = 0;
        while (first < CPU_SETSIZE && !CPU_ISSET(first, &mine))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        return sched_setaffinity(static_cast<pid_t>(Game_.processId()), sizeof one, &one) == 0;
    }

    // Whether the board heard is the built-in level of that name.
    bool IsLevel(const std::vector<test::EarVehicle>& board, std::uint8_t exitSide, int exitLine, const char* name)
    {
        const Mirror mirror;
        const TCase* level = LevelNamed(mirror, name);
        [&] {
            QCOMPARE(static_cast<int>(board.size()), level->VehicleCount);
            for (int k = 1; k <= level->VehicleCount; ++k) {
                const Tvehicle& v = level->Vehicle(k);
                const QString kind =
                    QString::fromUtf8(ColourStem(v.Color).data(), qsizetype(ColourStem(v.Color).size())) +
                    (v.Size <= 2 ? "es Auto" : "er Lastwagen");
                const test::EarVehicle want{kind, k == level->Target, v.Col, v.Row, IsHorizontal(v.Dir), v.Size};
                QVERIFY2(std::find(board.begin(), board.end(), want) != board.end(),
                         qPrintable(QString("not heard: %1, %2").arg(kind, want.Place())));
            }
            QCOMPARE(exitSide, level->ExitDir);
            QCOMPARE(exitLine, IsHorizontal(level->ExitDir) ? level->GoalRow : level->GoalCol);
        }();
        return !QTest::currentTestFailed();
    }

    // A level's arrival after key: heard once (its heading, name, exit and
    // fewest moves, the red car with the keyboard named once), and F's
    // first vehicle is the red car named. False where it was not so.
    bool HearArrival(const QString& key, const QString& heading)
    {
        // Alt and a digit is heard now and then passing through the menu
        // bar ('Aufgabe.', a word of the progress's title): the arrival's
        // own words are checked once each below.
        const QStringList said = Hear(key, {heading, "Kürzeste Lösung: "}, Repeats::Allowed, 120000);
        if (QTest::currentTestFailed())
            return false;
        const QString all = said.join(' ');
        // Where the progress window came and went, Debian 13's Orca reads
        // the board's description as the focus comes back ("6 mal 6 Felder,
        // Ausfahrt rechts in Zeile 3"): the arrival's words are counted
        // outside it.
        QStringList arrivalOnly = said;
        arrivalOnly.removeIf([](const QString& line) { return line.contains("6 mal 6 Felder"); });
        const QString told = arrivalOnly.join(' ');
        static const QRegularExpression words(R"(\. Ausfahrt (links|rechts|oben|unten) in (Zeile|Spalte) [1-6]\. )"
                                              R"(Kürzeste Lösung: \d+ Züge?)");
        [&] {
            for (const QString& once : {heading, QString("Ausfahrt "), QString("Kürzeste Lösung: ")})
                QVERIFY2(told.count(once) == 1, qPrintable(key + ": " + once + " not once: " + Joined(said)));
            const qsizetype at = all.indexOf(heading);
            QVERIFY2(words.match(all, at).hasMatch(), qPrintable(key + ": no exit or moves in " + Joined(said)));
            QVERIFY2(all.count("rotes Auto, Ziel, ") == 1, qPrintable(key + ": the red car not once: " + Joined(said)));
            const std::optional<test::EarVehicle> red = test::VehicleHeard(all.mid(all.indexOf("rotes Auto, Ziel, ")));
            QVERIFY2(red && red->Target, qPrintable(Joined(said)));
            const QStringList fleet = Hear("f", {"Fahrzeuge: rotes Auto, Ziel"});
            if (QTest::currentTestFailed())
                return;
            const std::vector<test::EarVehicle> vehicles = test::FleetHeard(fleet.join(' '));
            QVERIFY2(!vehicles.empty(), qPrintable(Joined(fleet)));
            QVERIFY2(vehicles.front() == *red,
                     qPrintable(key + ": the red car named " + red->Place() + ", F says " + vehicles.front().Place()));
        }();
        return !QTest::currentTestFailed();
    }

    // Builds the board from F's words and the exit from arrival's, and
    // solves it by the moves a search finds on what was built; where name
    // is a level of the level text, the board built is checked against it.
    void SolveFromFleet(const QStringList& arrival, const char* name)
    {
        const std::optional<std::pair<std::uint8_t, int>> exit = test::ExitHeard(arrival.join(' '));
        QVERIFY2(exit, qPrintable(Joined(arrival)));
        const QStringList fleet = Hear("f", {"Fahrzeuge: "});
        if (QTest::currentTestFailed())
            return;
        const std::vector<test::EarVehicle> board = test::FleetHeard(fleet.join(' '));
        QVERIFY2(!board.empty() && board.front().Target, qPrintable(Joined(fleet)));
        QVERIFY2(test::Fits(board), qPrintable("vehicles heard overlap: " + Joined(fleet)));
        if (*name != '\0' && !IsLevel(board, exit->first, exit->second, name))
            return;
        int boardKeys = 0;
        int needed = 0;
        const std::size_t moves = PlayHeardBoard(board, exit->first, boardKeys, needed);
        if (QTest::currentTestFailed())
            return;
        static const QRegularExpression made(R"(Neue Aufgabe (\S+-Nr\.\d+))");
        const QString level = *name != '\0' ? QString(name) : made.match(arrival.join(' ')).captured(1);
        qInfo("%s by ear from F: 1 reading key, %lld moves, %d keys on the board for %d that the moves need",
              qPrintable(level), static_cast<long long>(moves), boardKeys, needed);
        QVERIFY2(boardKeys <= 2 * needed, qPrintable(QString("%1 keys for %2").arg(boardKeys).arg(needed)));
    }

    // Searches the board heard (its vehicles in the order heard, so that
    // a move's letter names one of them) and plays the moves found with
    // the keys: each move's vehicle reached by arrows, checked by the name
    // Orca says, taken, driven and put down; the message closed at the
    // end. Answers the moves; counts the keys pressed and those the moves
    // need.
    std::size_t PlayHeardBoard(std::vector<test::EarVehicle> board, std::uint8_t exitSide, int& boardKeys, int& needed)
    {
        const char exitLetter = "lrud"[exitSide];
        std::vector<std::string> text{"Case,Gehört"};
        for (const test::EarVehicle& v : board)
            text.push_back(QString("%1,%2,%3,%4,%5%6")
                               .arg(v.Col)
                               .arg(v.Row)
                               .arg(v.Horizontal ? 'r' : 'd')
                               .arg(v.Size)
                               .arg(v.Target ? "red" : "blue")
                               .arg(v.Target ? QString(",") + exitLetter : QString())
                               .toStdString());
        TCaseList rebuilt;
        rebuilt.LoadCases(text);
        [&] { QCOMPARE(rebuilt.size(), std::size_t{1}); }();
        if (QTest::currentTestFailed())
            return 0;
        const SolveReport plan = SolveCase(rebuilt[0]);
        [&] { QVERIFY(plan.Found); }();
        if (QTest::currentTestFailed())
            return 0;

        // The keyboard starts on the red car.
        std::size_t at = 0;
        while (!board[at].Target)
            ++at;
        for (std::size_t i = 0; i < plan.Moves.size(); ++i) {
            const Move move = Move::Parse(plan.Moves[i]);
            const auto k = static_cast<std::size_t>(move.Vehicle() - 1);
            const bool last = i + 1 == plan.Moves.size();
            needed += move.Cells() + (last ? 1 : 2);
            for (int tries = 0; at != k; ++tries) {
                [&] {
                    QVERIFY2(tries < 20,
                             qPrintable("the arrows do not lead from " + board[at].Kind + ", " + board[at].Place() +
                                        " to " + board[k].Kind + ", " + board[k].Place()));
                    const std::optional<std::uint8_t> arrow = test::FirstArrowTowards(board, at, k);
                    QVERIFY2(arrow, qPrintable("no arrows lead to " + board[k].Kind + ", " + board[k].Place()));
                    const QStringList said = Hear(KeyName(*arrow), {});
                    ++boardKeys;
                    if (QTest::currentTestFailed())
                        return;
                    const std::optional<test::EarVehicle> now = test::VehicleHeard(said.join(' '));
                    QVERIFY2(now, qPrintable(QString(KeyName(*arrow)) + ": no vehicle in " + Joined(said)));
                    const auto found = std::find_if(board.begin(), board.end(), [&](const test::EarVehicle& v) {
                        return v.Kind == now->Kind && v.Col == now->Col && v.Row == now->Row;
                    });
                    QVERIFY2(found != board.end(), qPrintable("not on the board: " + Joined(said)));
                    const std::vector<std::size_t> allowed = test::ArrowTargets(board, at, *arrow);
                    const auto index = static_cast<std::size_t>(found - board.begin());
                    QVERIFY2(std::find(allowed.begin(), allowed.end(), index) != allowed.end(),
                             qPrintable(QString("%1 from %2: %3, which the rule does not name")
                                            .arg(KeyName(*arrow), board[at].Place(), Joined(said))));
                    at = index;
                }();
                if (QTest::currentTestFailed())
                    return 0;
            }
            Expect({{"space", {board[k].Kind + " genommen"}}});
            ++boardKeys;
            test::EarVehicle& v = board[k];
            for (int step = 0; step < move.Cells() && !QTest::currentTestFailed(); ++step) {
                const Cell by = StepOf(move.Dir());
                v.Col += by.Col;
                v.Row += by.Row;
                Expect({{KeyName(move.Dir()), {v.Place()}}});
                ++boardKeys;
            }
            if (!last) {
                Expect({{"space", {"abgestellt"}}});
                ++boardKeys;
            }
            if (QTest::currentTestFailed())
                return 0;
        }
        // The last step solved it; the message closes with Return.
        const auto red = std::find_if(board.begin(), board.end(), [](const test::EarVehicle& v) { return v.Target; });
        CloseTheMessage("rotes Auto, Ziel, " + red->Place());
        return plan.Moves.size();
    }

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
            Hear(key.Key, key.Words);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Presses key, checks what Orca said for it as Expect does, and
    // answers it.
    QStringList Hear(const QString& key, const QStringList& words, Repeats repeats = Repeats::Refused,
                     int atMostMs = 30000)
    {
        Orca_->Unsaid();
        Key(key);
        // Where the words are known, as soon as they are heard.
        const QStringList said = words.isEmpty() ? Orca_->Settled() : Orca_->Until(words, atMostMs);
        const QString all = said.join(' ');
        // A context's name or a label is missed only where Orca's log says
        // it left it out.
        const QStringList unsaid = Orca_->Unsaid();
        const auto leftOut = [&](const QString& w) { return OrcaLog::IsLeftOut(unsaid, w); };
        for (const QString& w : words)
            if (!all.contains(w) && leftOut(w))
                qInfo("%s: '%s' not said, which Orca's log says it left out", qPrintable(key), qPrintable(w));
        const auto check = [&]() {
            QVERIFY2(!said.isEmpty(), qPrintable(key + ": Orca said nothing"));
            for (const QString& w : words)
                QVERIFY2(all.contains(w) || leftOut(w),
                         qPrintable(QString("%1: no '%2' in %3").arg(key, w, Joined(said))));
            // Nothing in English: Orca's role and state words in German
            // ("Liste", "Kombinationsfeld", "ausgewählt"), never its own.
            static const QRegularExpression english(
                R"(\b(list|list item|button|push button|combo box|selected|checked|menu bar|frame|label|text)\b)");
            QVERIFY2(!english.match(all).hasMatch(), qPrintable(QString("%1: English in %2").arg(key, Joined(said))));
            // Nothing of a list entry's raw text: its tab, its numbered vehicle.
            static const QRegularExpression raw(R"(\t|\b(Auto|Lastwagen) +\d)");
            QVERIFY2(!raw.match(all).hasMatch(), qPrintable(QString("%1: raw text in %2").arg(key, Joined(said))));
            // A label's mnemonic marks its letter on the screen, not in words.
            QVERIFY2(!all.contains('&'), qPrintable(QString("%1: a mnemonic's '&' in %2").arg(key, Joined(said))));
            if (repeats == Repeats::Allowed)
                return;
            // Nothing twice, not even within a longer utterance ("Spalten 2
            // bis 4, Zeile 6" beside the vehicle's new name).
            for (int i = 0; i < said.size(); ++i)
                for (int j = 0; j < said.size(); ++j) {
                    const QString part = said[j].endsWith('.') ? said[j].chopped(1) : said[j];
                    QVERIFY2(i == j || part.isEmpty() || !HoldsPhrase(said[i], part),
                             qPrintable(QString("%1: said twice: %2").arg(key, Joined(said))));
                }
        };
        check();
        return said;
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
            for (const std::uint8_t way : test::KeysTo(mirror.Game.Board(), mirror.Game.KeyVehicle(), k)) {
                mirror.Game.KeyToNearest(way);
                Expect({{KeyName(way),
                         {QString::fromStdString(VehicleName(mirror.Game.Board(), mirror.Game.KeyVehicle()))}}});
            }
            QCOMPARE(mirror.Game.KeyVehicle(), k);
            if (QTest::currentTestFailed())
                return;
            Step(mirror, "space", [&] { mirror.Game.KeyTakeOrPutDown(); });
            for (std::int32_t i = 0; i < cells; ++i)
                Step(mirror, KeyName(dir), [&] { mirror.Game.KeyDrive(dir); });
            if (!mirror.Game.Board().Solved)
                Step(mirror, "space", [&] { mirror.Game.KeyTakeOrPutDown(); });
        }
        QVERIFY(mirror.Game.Board().Solved);
        CloseTheMessage(QString::fromStdString(VehicleName(mirror.Game.Board(), mirror.Game.KeyVehicle())));
    }

    // The message box closes with Return, and the board has the keys again,
    // at the vehicle they were on: Orca names that vehicle. Not always the
    // board: Debian 13's Orca keeps what it learnt of an object (its label,
    // whether it only lays out others) by the object's hash for up to a
    // minute, and has named the board by the label of an object gone with a
    // game before ("Spielstufe Liste mit 10 Einträgen") or left it out as a
    // mere layout ("Stellhof", then the vehicle).
    void CloseTheMessage(const QString& vehicle) { Hear("Return", {vehicle}); }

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
