// SPDX-License-Identifier: GPL-3.0-or-later
// TFparken: the menu's commands for new puzzles, their generation on the
// puzzle maker's thread, its progress, and the new puzzles of a run in the
// level lists.
#include "app/ustellhof.h"

#include "levels/parser.h"
#include "levels/puzzle_maker.h"
#include "levels/puzzle_number_dialog.h"
#include "levels/selection.h"
#include "view/paintbox.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <random>

namespace stellhof {

namespace {

// The progress's words while a puzzle of the group is sought.
std::string ProgressLabel(int group, int bestMoves)
{
    std::string text =
        "Neue Aufgabe " + std::string(PuzzleGroups[static_cast<std::size_t>(group)].Name) + " wird gesucht";
    if (bestMoves > 0)
        text += ", bisher bis zu " + std::to_string(bestMoves) + " Züge";
    return text;
}

// More moves than any group's puzzle needs, in as many digits as are shown.
constexpr int LongestMoves = 999;

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
} // namespace

void TFparken::CreatePuzzleMenu()
{
    PuzzleMenu = new QMenu("&Aufgabe", this);
    menuBar()->insertMenu(M3, PuzzleMenu);
    NewPuzzleMenu = PuzzleMenu->addMenu("Neue &Aufgabe");
    for (std::size_t g = 0; g < PuzzleGroups.size(); ++g) {
        QAction* action = NewPuzzleMenu->addAction(FromUtf8(PuzzleGroups[g].Name));
        // Alt and a digit: the board reads rows with the digits alone and
        // columns with Control and a digit.
        action->setShortcut(QKeySequence(Qt::AltModifier | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(g))));
        NewPuzzleActions[g] = action;
    }
    PuzzleByNumberAction = PuzzleMenu->addAction("Aufgabe nach &Nummer …");
    PuzzleByNumberAction->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_G));
    PuzzleMenu->addSeparator();
    NextPuzzleAction = PuzzleMenu->addAction("Nä&chste Aufgabe");
    NextPuzzleAction->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_N));
    RestartAction = PuzzleMenu->addAction("Aufgabe von &vorn");
    RestartAction->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_R));

    Maker_ = new TPuzzleMaker(this);
    Progress_ = new QProgressDialog(this);
    Progress_->setWindowTitle("Neue Aufgabe");
    Progress_->setCancelButtonText("Abbrechen");
    Progress_->setRange(0, 0); // no end known: the climb stops when it reaches the band
    Progress_->setAutoClose(false);
    Progress_->setAutoReset(false);
    Progress_->setWindowModality(Qt::NonModal);
    // Shown by ProgressDelay_ alone: reset stops the timer of its own with
    // which the dialog would show itself a few seconds after it was made.
    Progress_->reset();
    Progress_->hide();
    Progress_->installEventFilter(this); // ProgressKey
    ProgressDelay_ = new QTimer(this);
    ProgressDelay_->setSingleShot(true);
    ProgressDelay_->setInterval(ProgressDelayMs);
    ProgressSpeech_ = new QTimer(this);
    ProgressSpeech_->setSingleShot(true);
    NumberDraws_.seed(std::random_device{}());
}

int TFparken::CurrentPuzzleGroup() const
{
    const int group =
        CaseNo < 1 || static_cast<std::size_t>(CaseNo) > Shelf_.size() ? -1 : Shelf_.PuzzleGroupOf(CaseNo);
    return group < 0 ? 0 : group;
}

void TFparken::NewPuzzleClick(int group)
{
    // A number not played in this run; its puzzle is checked again when made.
    std::uniform_int_distribution<std::uint64_t> draw(1, MostPuzzleNumber);
    const std::uint64_t number = Shelf_.DrawNumber(group, [&] { return draw(NumberDraws_); });
    StartNewPuzzle(group, number, false);
}

void TFparken::PuzzleByNumberClick()
{
    TPuzzleNumberDialog dialog(
        CurrentPuzzleGroup(), [this](const QString& words) { Announce(words.toStdString()); }, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A number on the list already is played there again.
    if (const std::int32_t listed = Shelf_.CaseOfNumber(dialog.Group(), dialog.Number()); listed > 0) {
        StopNewPuzzle();
        ShowNewCase(listed);
        return;
    }
    Shelf_.NoteNumber(dialog.Group(), dialog.Number());
    StartNewPuzzle(dialog.Group(), dialog.Number(), true);
}

void TFparken::EnableNewPuzzles()
{
    const bool room = Shelf_.HasRoom();
    NewPuzzleMenu->setEnabled(room);
    PuzzleByNumberAction->setEnabled(room);
}

void TFparken::StartNewPuzzle(int group, std::uint64_t number, bool byNumber)
{
    if (!Shelf_.HasRoom())
        return;
    StopNewPuzzle();
    TPuzzleMaker::Request request{group, number, {}, {}};
    if (!byNumber) {
        // A puzzle of the run or a built-in one passes to the next number;
        // a number asked for is that number's puzzle.
        request.Known = Shelf_.LayoutsMade();
        request.NumbersMade = Shelf_.NumbersMade(group);
    }
    Maker_->Start(std::move(request));
    // The label of the new request; its reports come in before the window
    // shows, and the generator's best moves may not change after that.
    NewPuzzleProgressed({});
    ProgressDelay_->start();
}

void TFparken::SetPuzzleMaking(TPuzzleMaker::MakeFunction make, int mostTries, std::chrono::milliseconds mostWait)
{
    Maker_->SetMakeFunction(std::move(make));
    Maker_->SetBounds(mostTries, mostWait);
}

void TFparken::StopNewPuzzle()
{
    Maker_->Stop();
    ProgressDelay_->stop();
    ProgressSpeech_->stop();
    Progress_->hide();
}

void TFparken::ShowNewPuzzleProgress()
{
    if (!Maker_->Running())
        return;
    // As wide from the start as its longest label needs: it then does not
    // grow to one side as the best moves rise. Centred on the window, its
    // frame taken as the window's (Qt's own placing of a dialog leaves it
    // a frame's height above the middle).
    const QFontMetrics metrics(Progress_->font());
    const int longest = metrics.horizontalAdvance(FromUtf8(ProgressLabel(Maker_->Group(), LongestMoves)));
    const int grow = std::max(0, longest - metrics.horizontalAdvance(Progress_->labelText()));
    Progress_->resize(Progress_->sizeHint() + QSize(grow, 0));
    QRect placed(QPoint(), Progress_->size() + frameGeometry().size() - size());
    placed.moveCenter(frameGeometry().center());
    Progress_->move(placed.topLeft());
    Progress_->show();
    // The label is read with the window; later words are told.
    ProgressSaid_ = Progress_->labelText();
    ProgressSaidAt_.start();
}

void TFparken::SpeakNewPuzzleProgress()
{
    if (!Progress_->isVisible() || Progress_->labelText() == ProgressSaid_)
        return;
    ProgressSaid_ = Progress_->labelText();
    ProgressSaidAt_.start();
    Announce(ProgressSaid_.toStdString());
}

void TFparken::NewPuzzleProgressed(const GeneratorProgress& progress)
{
    const std::string text = ProgressLabel(Maker_->Group(), progress.BestMoves);
    // A report comes after every vehicle set; a screen reader hears the
    // label again only when the best moves change it.
    if (const QString label = FromUtf8(text); label != Progress_->labelText())
        Progress_->setLabelText(label);
    // A screen reader does not speak a label's change: the new words are
    // said, at most once every ProgressSpeechMs, the latest of them.
    if (Progress_->isVisible() && Progress_->labelText() != ProgressSaid_ && !ProgressSpeech_->isActive())
        ProgressSpeech_->start(
            static_cast<int>(std::clamp<qint64>(ProgressSpeechMs - ProgressSaidAt_.elapsed(), 0, ProgressSpeechMs)));
}

void TFparken::NewPuzzleMade(const MadePuzzle& puzzle, std::uint64_t number)
{
    ProgressDelay_->stop();
    TCaseList made = ParseLevelText(puzzle.LevelText);
    const std::int32_t n = made.empty() ? 0 : Shelf_.Add(std::move(made.Items.front()), Maker_->Group(), number);
    if (n < 1) {
        Progress_->hide();
        return;
    }
    FillLevelLists();
    ShowNewCase(n); // which hides the progress once the new board stands
}

void TFparken::NewPuzzleFailed(int tries, bool timedOut)
{
    ProgressDelay_->stop();
    Progress_->hide();
    const std::string group(PuzzleGroups[static_cast<std::size_t>(Maker_->Group())].Name);
    const std::string words =
        "Keine neue Aufgabe " + group + " gefunden: " +
        (timedOut ? std::string("die Suche dauerte zu lange.")
                  : std::to_string(tries) + " Nummern nacheinander ergaben nur Aufgaben, die es schon gibt.");
    Announce(words);
    ShowMessage(words);
}

void TFparken::ShowNewCase(std::int32_t n)
{
    CaseNo = n;
    LoadCase(n, "Neue Aufgabe");
    // The keyboard on the new board, the window active again after the
    // progress or the number's dialog; the arrival is told a moment later.
    activateWindow();
    if (!PB1->hasFocus())
        PB1->setFocus(Qt::OtherFocusReason);
}

bool TFparken::ProgressKey(QObject* watched, QEvent* event)
{
    // Esc stops the search, as "Abbrechen" does, and the game goes on:
    // a player who presses it to stop waiting keeps the run's puzzles. The
    // progress's own Esc shortcut, its cancel, is asked first
    // (ShortcutOverride): it is answered here once.
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (watched != Progress_ || !key || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    event->accept(); // the key is the progress's: no shortcut of it
    CancelNewPuzzle();
    return true;
}

void TFparken::CancelNewPuzzle()
{
    // Said once, though both the key's override and its press come here.
    const bool running = Maker_->Running() || Progress_->isVisible();
    StopNewPuzzle();
    if (!running)
        return;
    // Back on the board, where the game goes on; said once the window's
    // activation, which a screen reader speaks over what it says, is past.
    activateWindow();
    if (!PB1->hasFocus())
        PB1->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(ArrivalDelayMs, this, [this] { Announce("abgebrochen"); });
}

} // namespace stellhof
