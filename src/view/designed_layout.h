// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QWidget;

namespace stellhof {

// The window's controls as designed at zoom 1, and their places, fonts and
// style sheets at any other zoom. A control is recorded once it is made
// and styled; later moves and sizes are given in designed pixels too, so
// that no control is ever placed in the zoomed pixels by hand.
class TDesignedLayout {
public:
    enum class Fit {
        Box,      // the designed box, zoomed
        Whole,    // the designed box, zoomed, and never smaller than all its designed pixels zoomed (the board)
        ToText,   // a label sized to its text: as large as the text needs where that is more
        Rows,     // a list (with a TRowDelegate) as high as its designed rows at their zoomed height
        Unplaced, // its font, style sheet and rows only; placed by its owner (C1's drop-down list)
    };

    TDesignedLayout() = default;
    // Root's children are shifted to centre the layout; their children move with them.
    explicit TDesignedLayout(const QWidget* root) : Root_(root) {}

    // Takes w's geometry, explicitly set font and style sheet as designed.
    void Add(QWidget* w, Fit fit = Fit::Box);

    // Moves or sizes w in designed pixels and places it at the zoom.
    void SetDesigned(QWidget* w, const QRect& designed);
    QRect Designed(const QWidget* w) const;
    // Places w again, its text having changed.
    void Refit(QWidget* w);

    // Every control at zoom, with the root's children shifted by origin
    // (in the root's pixels).
    void Apply(qreal zoom, QPoint origin);
    qreal Zoom() const { return Zoom_; }
    QPoint Origin() const { return Origin_; }

private:
    struct Entry {
        QWidget* Widget;
        Fit How;
        QRect Box;
        int FontPixels; // 0: inherited
        QString StyleSheet;
        QString AppliedSheet;
    };
    template <typename Entries> static auto& FindIn(Entries& entries, const QWidget* w);
    Entry& Find(const QWidget* w);
    const Entry& Find(const QWidget* w) const;
    void Place(const Entry& e) const;
    int ListHeight(const Entry& e) const;
    static QSize TextRoom(const QWidget& w, int height);

    const QWidget* Root_ = nullptr;
    std::vector<Entry> Entries_;
    qreal Zoom_ = 1.0;
    QPoint Origin_;
};

} // namespace stellhof
