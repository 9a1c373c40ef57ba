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
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTimer>

#include <random>

namespace stellhof {

namespace {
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
    ProgressDelay_ = new QTimer(this);
    ProgressDelay_->setSingleShot(true);
    ProgressDelay_->setInterval(ProgressDelayMs);
    NumberDraws_.seed(std::random_device{}());
}

void TFparken::WirePuzzleMenu()
{
    for (std::size_t g = 0; g < PuzzleGroups.size(); ++g)
        connect(NewPuzzleActions[g], &QAction::triggered, this, [this, g] { NewPuzzleClick(static_cast<int>(g)); });
    connect(PuzzleByNumberAction, &QAction::triggered, this, &TFparken::PuzzleByNumberClick);
    connect(NextPuzzleAction, &QAction::triggered, this, &TFparken::NextJamBtnClick);
    connect(RestartAction, &QAction::triggered, this, &TFparken::RestartthisjamClick);
    connect(Maker_, &TPuzzleMaker::made, this, &TFparken::NewPuzzleMade);
    connect(Maker_, &TPuzzleMaker::progressed, this, &TFparken::NewPuzzleProgressed);
    connect(ProgressDelay_, &QTimer::timeout, this, &TFparken::ShowNewPuzzleProgress);
}

int TFparken::CurrentPuzzleGroup() const
{
    const int group = Cases.empty() || CaseNo < 1
                          ? -1
                          : PuzzleGroupByName(GroupName(Cases[static_cast<std::size_t>(CaseNo - 1)].CaseName));
    return group < 0 ? 0 : group;
}

void TFparken::NewPuzzleClick(int group)
{
    // A number not played in this run; its puzzle is checked again when made.
    std::uniform_int_distribution<std::uint64_t> draw(1, MostPuzzleNumber);
    std::uint64_t number = 0;
    do
        number = draw(NumberDraws_);
    while (!NumbersMade_.insert({group, number}).second);
    StartNewPuzzle(group, number, false);
}

void TFparken::PuzzleByNumberClick()
{
    TPuzzleNumberDialog dialog(
        CurrentPuzzleGroup(), [this](const QString& words) { Announce(words.toStdString()); }, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    NumbersMade_.insert({dialog.Group(), dialog.Number()});
    StartNewPuzzle(dialog.Group(), dialog.Number(), true);
}

void TFparken::EnableNewPuzzles()
{
    // A new puzzle takes a place after the level text's cases, or the
    // oldest new one's.
    const bool room = Cases.size() < MaxCases || !NewCaseSlots_.empty();
    NewPuzzleMenu->setEnabled(room);
    PuzzleByNumberAction->setEnabled(room);
}

void TFparken::StartNewPuzzle(int group, std::uint64_t number, bool byNumber)
{
    if (!PuzzleByNumberAction->isEnabled())
        return;
    StopNewPuzzle();
    ByNumber_ = byNumber;
    Maker_->Start(group, number);
    ProgressDelay_->start();
}

void TFparken::StopNewPuzzle()
{
    Maker_->Stop();
    ProgressDelay_->stop();
    if (Progress_)
        Progress_->hide();
}

void TFparken::ShowNewPuzzleProgress()
{
    if (!Maker_->Running())
        return;
    if (!Progress_) {
        Progress_ = new QProgressDialog(this);
        Progress_->setWindowTitle("Neue Aufgabe");
        Progress_->setCancelButtonText("Abbrechen");
        Progress_->setRange(0, 0); // no end known: the climb stops when it reaches the band
        Progress_->setAutoClose(false);
        Progress_->setAutoReset(false);
        Progress_->setMinimumDuration(0);
        Progress_->setWindowModality(Qt::NonModal);
        Progress_->installEventFilter(this); // ProgressKey
        connect(Progress_, &QProgressDialog::canceled, this, &TFparken::StopNewPuzzle);
    }
    NewPuzzleProgressed({});
    Progress_->show();
}

void TFparken::NewPuzzleProgressed(const GeneratorProgress& progress)
{
    if (!Progress_)
        return;
    const std::string group(PuzzleGroups[static_cast<std::size_t>(Maker_->Group())].Name);
    std::string text = "Neue Aufgabe " + group + " wird gesucht";
    if (progress.BestMoves > 0)
        text += ", bisher bis zu " + std::to_string(progress.BestMoves) + " Züge";
    // A report comes after every vehicle set; a screen reader hears the
    // label again only when the best moves change it.
    if (const QString label = FromUtf8(text); label != Progress_->labelText())
        Progress_->setLabelText(label);
}

void TFparken::NewPuzzleMade(const MadePuzzle& puzzle)
{
    ProgressDelay_->stop();
    const bool firstTime = LayoutsMade_.insert(puzzle.Layout).second;
    if (!ByNumber_ && !firstTime) {
        // Another number made a puzzle of this run once more: one more try.
        NewPuzzleClick(Maker_->Group());
        return;
    }
    if (Progress_)
        Progress_->hide();
    TCaseList made = ParseLevelText(puzzle.LevelText);
    if (made.empty())
        return;
    ArrivalWords_ = "Neue Aufgabe " + made[0].CaseName;
    const std::int32_t n = ListNewCase(std::move(made.Items.front()));
    ExitTold_ = false;
    CaseNo = n;
    LoadCase(n);
    // The keyboard on the new board, the window active again after the
    // progress or the number's dialog.
    activateWindow();
    if (PB1->hasFocus())
        TellExitOnArrival();
    else
        PB1->setFocus(Qt::OtherFocusReason);
}

std::int32_t TFparken::ListNewCase(TCase&& made)
{
    // The new puzzles take the places after the level text's cases; once
    // the list is full, the oldest new one gives its place.
    std::size_t at = Cases.size();
    if (at < MaxCases) {
        Cases.Items.push_back(std::move(made));
        NewCaseSlots_.push_back(at);
    } else {
        at = NewCaseSlots_.front();
        NewCaseSlots_.erase(NewCaseSlots_.begin());
        NewCaseSlots_.push_back(at);
        Cases.Items[at] = std::move(made);
    }
    {
        const QSignalBlocker block(C1);
        C1->clear();
    }
    FillLevelLists();
    return static_cast<std::int32_t>(at + 1);
}

bool TFparken::ProgressKey(QObject* watched, QEvent* event)
{
    // Esc ends the game here as everywhere in the window; the progress's
    // own Esc shortcut, its cancel, is asked first (ShortcutOverride) and
    // gets no say.
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (watched != Progress_ || !key || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    StopNewPuzzle();
    S3Click();
    return true;
}

} // namespace stellhof
